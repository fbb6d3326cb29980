#pragma once
// newfile: the tables of the billing side that the template folder does not hold,
// and the columns they gained over time. It runs at every billing start (and once
// inside update1); on a current folder it only tests and writes nothing.
//
// The document tables are made from their sister (billmst, billdata, or purmst and
// purdata) with the sister's columns and none of its rows; the others are made by
// create-by-copy with their full column list. A table made here in a folder that
// the schema levels have already passed gets the columns of those levels at once
// (catch_up in ladder.h). The rice-mill tables are made only when `sheller` of
// setup is "Y".
#include <string>
#include <vector>

#include "data/schema/ladder.h"
#include "table/order.h"

namespace vemo::data {

void newfile(upgrade& u);

// The index tags built when a family table is made: header tags with numbers of
// width w, line tags likewise.
std::vector<table::tag_def> header_tags(int w);
std::vector<table::tag_def> line_tags(int w);

}  // namespace vemo::data
