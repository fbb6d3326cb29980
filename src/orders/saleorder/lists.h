#pragma once
// The sale order list (`solist`) without windows: the period of the orders, the
// request of the sales list routine (gst/list/sales_list.h) over somst and sodata
// with the orders' figures, and the order of a list row.
#include <string>
#include <utility>

#include "base/date.h"
#include "gst/list/sales_list.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::orders::saleorder {

inline constexpr const char* order_row_not_found = "Order Not Found";

// The dates of the lowest- and the highest-numbered order (empty without orders).
std::pair<base::date, base::date> order_period(table::area& somst);

// The list of the kind's orders from `from` to `to` by `option` (the sale type
// `sltype` for list_option::sale_type), with item rows when `detail`, in
// ascending number order when `ascending`, for one party when `party` is set.
gst::list_request order_list(const base::date& from, const base::date& to, gst::list_option option,
                             const std::string& sltype, bool detail, bool ascending,
                             const std::string& party = {});

// somst put on the order of salelst's current row; false on an item row or for a
// number that is not stored.
bool go_order(table::session& s, const table::area& salelst);

}  // namespace vemo::orders::saleorder
