#pragma once
// What the stock grids do to the cursor `stk` without windows: the rows in view
// in an order, numbered 1, 2, 3 into sno, with their totals; the name filter
// (capitals and small letters alike); the lists of GST rates and HSN codes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::stock::reports {

struct stock_totals {
  base::decimal opqty, purqty, saleqty, stkqty, stkval;
};

struct grid_rows {
  std::vector<uint32_t> rows;  // record numbers in the order
  stock_totals totals;
};

// The rows of `stk` in the order `tag` that `keep` takes (all without it),
// numbered into sno in that order, and their totals. Leaves `stk` in that order
// on the first row in view.
grid_rows number_rows(table::area& stk, std::string_view tag,
                      const std::function<bool(const table::area&)>& keep = {});

// Whether iname holds `text`, capitals and small letters alike.
bool name_holds(const table::area& stk, std::string_view text);

// The rows of `rows` that name_holds(text) keeps; sno and totals untouched.
std::vector<uint32_t> name_filter(table::area& stk, const std::vector<uint32_t>& rows,
                                  std::string_view text);

// "List of GST% ", in its order.
const std::vector<std::string>& gst_rates();
// "HSN CODE List  ": the distinct hsnnm of all rows, sorted.
std::vector<std::string> hsn_codes(table::area& stk);

// The name of the group `code` in grp_mst (trimmed); nullopt when it is not there.
std::optional<std::string> group_name_of(table::session& s, std::string_view code);

// Leaving a group's items in a group-wise list: back to the groups (the report
// options set for them) and true; false when the list is not inside a group.
bool back_to_groups(runtime::context& ctx);

}  // namespace vemo::stock::reports
