/*
 * Builds empty work cursors from fixed column lists, the two stock ones with index tags added
 * before they have rows. Both stock cursors take the alias stk, so making one replaces the other.
 * A reference to the first must not be used after that.
 */
#include "data/cursors.h"

#include <string>
#include <vector>

#include "data/schema/schema.h"

namespace vemo::data {

table::area& create_actdet(table::session& s) {
  return s.create_cursor(
      "actdet",
      layout({{"narr", 'C', 120}, {"vou_no", 'N', 6}, {"vou_date", 'D'}, {"vou_type", 'C', 2}}));
}

namespace {

// Each tag is named after the column that is its key, so a tag must be a column of the cursor. The
// last one becomes the current order, which is why iname ends both lists below; an empty list is
// not allowed, as back() needs an element.
table::area& with_tags(table::area& c, const std::vector<std::string>& tags) {
  for (const std::string& t : tags) {
    table::tag_def d;
    d.name = t;
    d.key = t;
    c.add_order(d);
  }
  c.set_order(tags.back());
  return c;
}

}  // namespace

table::area& create_stk_list(table::session& s) {
  return with_tags(s.create_cursor("stk", layout({{"sno", 'N', 5},
                                                  {"iname", 'C', 80},
                                                  {"rate", 'N', 12, 3},
                                                  {"stkqty", 'N', 13, 3},
                                                  {"stkval", 'N', 13, 2},
                                                  {"icode", 'C', 4},
                                                  {"tag", 'C', 1},
                                                  {"nick", 'C', 15},
                                                  {"grpnm", 'C', 50},
                                                  {"rack", 'C', 20},
                                                  {"unt", 'C', 3},
                                                  {"rem", 'C', 50},
                                                  {"hsnno", 'C', 10},
                                                  {"gst", 'N', 5, 2}})),
                   {"icode", "nick", "iname"});
}

// The columns differ from the stock list's: hsnnm and gstrt stand here, hsnno and gst there, and
// only the list has rack and grpnm. Code reading stk by column name must know which of the two
// made it.
table::area& create_stk_summary(table::session& s) {
  return with_tags(
      s.create_cursor(
          "stk", layout({{"sno", 'N', 5},          {"iname", 'C', 80},      {"unt", 'C', 3},
                         {"rate", 'N', 12, 3},     {"stkqty", 'N', 13, 3},  {"stkval", 'N', 13, 2},
                         {"icode", 'C', 4},        {"tag", 'C', 1},         {"nick", 'C', 15},
                         {"opqty", 'N', 12, 3},    {"purqty", 'N', 12, 3},  {"purval", 'N', 12, 2},
                         {"saleqty", 'N', 12, 3},  {"saleval", 'N', 12, 2}, {"purconv", 'N', 10, 3},
                         {"saleconv", 'N', 10, 3}, {"hsnnm", 'C', 12},      {"gstrt", 'N', 5, 2},
                         {"rem", 'C', 50},         {"itmgrp", 'C', 30}})),
      {"hsnnm", "nick", "iname"});
}

}  // namespace vemo::data
