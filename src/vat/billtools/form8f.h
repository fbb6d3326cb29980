#pragma once
// The Form 8F details of a document: the driver, the driver's licence, the
// goods and their quantity (im_driver, im_drvlic, im_desc, im_totqty), read
// from and written into the header row the caller stands on: srmst for a sale
// return (kinds S and L), billmst for a bill. A header table whose layout
// lacks a column keeps nothing of that box.
#include <string>

#include "base/decimal.h"
#include "table/area.h"

namespace vemo::vat::billtools {

struct form8f_boxes {
  std::string driver, drvlic, goods;
  base::decimal qty;
};

// The header table of a document of kind `kind`.
std::string form8f_table(const std::string& kind);

// The boxes of the current row; blank at eof.
form8f_boxes form8f_read(const table::area& header);

// Writes the boxes into the current row (of a table of `s` under its name) through
// the document posting; "Save the Bill First" at eof.
void form8f_write(table::session& s, table::area& header, const form8f_boxes& b);

}  // namespace vemo::vat::billtools
