#pragma once
// The item-wise party-wise sale workbook `itmpty`: the period's sale lines
// (every kind and series) summed per party and item in one pass, cancelled
// lines left out of the sums but their parties and items kept; parties and
// items unknown to actmst or items dropped. The matrix (parties by the first
// 35 characters of their names, then codes; items by the first 50 of theirs)
// goes into a copy of the template myxls.xlsx, sheet "Stockpty": the heading in
// A1 to A3, party names in row 5 from column B (no end column), item names in
// column A from row 6, quantities as text (3 decimals in 12, empty at zero),
// "TOTAL  QTY" and the party totals two rows under the last item, that row
// coloured like the template's actstyle!A6 from column A to the last party's
// column, BZ at least.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct itmpty_matrix {
  struct party {
    std::string code, name, town;
  };
  struct ware {
    std::string code, name;
  };
  std::vector<party> parties;
  std::vector<ware> items;
  // qty[p][i]: the quantity of items[i] sold to parties[p].
  std::vector<std::vector<base::decimal>> qty;
};

// From the open billdata, actmst and items.
itmpty_matrix itmpty_report(table::session& s, base::date from, base::date to);

// The template myxls.xlsx of the layouts folder.
std::string itmpty_template();

// The matrix written into a copy of `template_file` saved as `out`. Throws
// base::failure naming a missing template or a copy that cannot be written.
void itmpty_workbook(const itmpty_matrix& m, const runtime::context& ctx, base::date from,
                     base::date to, const std::string& template_file, const std::string& out);

}  // namespace vemo::salesreports::sale
