#pragma once
// The stock display of voucher entry, without windows: the lines of the
// `mr_trn` rows of the voucher on which `vou_mst` stands (same date, number and
// type), each item code, "| ", item name trimmed and padded to 30, " | ",
// quantity (10, 3 decimals), " | ", rate (10, 2), " | ", amount (12, 2). It
// reads items, mr_trn and vou_mst (opened shared when not open), leaves mr_trn
// in the order mrtdtnotp and items in the order item_code, with no filter.
#include <string>
#include <vector>

#include "table/session.h"

namespace vemo::stock {

inline constexpr const char* stock_detail = "Stock Detail";

std::vector<std::string> stock_lines(table::session& s);

}  // namespace vemo::stock
