#pragma once
// Re-indexing of a year folder: every tag of its tables (year_tags.h) rebuilt from
// nothing in the tables' compound index files, rows marked deleted packed away, a
// few clean-ups of the data on the way (the cash and receipt markers of the voucher
// lines are mended while vou_trn is held exclusively, before its tags are built),
// then the account totals recomputed (balupdt.h).
//
// Tables are found through the session's search path; each is opened exclusively,
// so a table that another user holds open stops the run with the table engine's
// message (table_error), as does a missing table that is always processed. Tables
// done before the failure stay done; the failing one stays readable, at worst
// without its index until the next run. A tag whose key names a column that the
// table lacks is left out and said on the message line. The run leaves every table
// closed and the session's exact setting on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/schema/year_tags.h"
#include "table/file.h"
#include "table/order.h"
#include "table/session.h"

namespace vemo::data {

// The transient message line.
using progress = std::function<void(std::string_view)>;

// Rebuilds `table_path`'s tags: drops its compound index, then builds `tags` into
// a new one (none: the table is left without an index). The table must not be open.
void rebuild_tags(table::filesystem& fs, const std::string& table_path,
                  const std::vector<table::tag_def>& tags);

// Builds the tags of the session's table `name` anew as the run defines them (the
// template's tags for a table the run leaves alone), without the run's packing
// and clean-ups: for a table whose index a stopped or cut writer may have left
// with pages missing. Nothing is done to a table without known tags. The table
// must not be open.
void rebuild_table_tags(table::session& s, std::string_view name, table::filesystem& fs);

// The series switch of the folder: mul_sr of printset's first row, when both exist.
bool series_switch(table::session& s);

// The whole run. `fs` holds the session's tables (disk() in the program).
void indexing(table::session& s, const progress& show = {}, table::filesystem& fs = table::disk());

// Opens a table and the tags of its compound index (shared unless `exclusive`).
table::area& use_indexed(table::session& s, std::string_view name, std::string_view alias = {},
                         bool exclusive = false, table::filesystem& fs = table::disk());

}  // namespace vemo::data
