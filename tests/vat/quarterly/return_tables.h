#pragma once
// The quarterly return's own tables beside a posting book's (those it lacks, from
// the template) and the financial year beginning in `y`.
#include <filesystem>
#include <string>
#include <vector>

#include "support/book.h"

namespace vemo::testing {

inline void return_tables(book& b, int y) {
  for (const book_table& t : std::vector<book_table>{{"com_trn", {}, {}, true},
                                                     {"lockvat", {}, {}, true},
                                                     {"lockcom", {}, {}, true},
                                                     {"challan"},
                                                     {"setup"},
                                                     {"vat15", {}, {"quarter"}}})
    if (!std::filesystem::exists(b.year / (t.name + ".dbf"))) b.tables({t});
  if (!std::filesystem::exists(b.year / "stamp.dbf"))
    b.settings_table("stamp", {{"vatqtr", 'C', 1}});
  b.ctx.year.org_fy = std::to_string(y) + "-" + std::to_string(y + 1);
  b.ctx.year.org_fdt = base::date(y, 4, 1);
  b.ctx.year.org_tdt = b.ctx.year.org_end = base::date(y + 1, 3, 31);
}

}  // namespace vemo::testing
