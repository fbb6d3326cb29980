#pragma once
// The line rules of the counter memo's grid, without windows: the item a typed
// code names, and what a line takes from its item.
#include <string>
#include <string_view>

#include "orders/counter/ctrcalc.h"
#include "table/area.h"

namespace vemo::orders::counter {

// The Code cell left with Enter: the row of the item whose trimmed short name is
// the trimmed text, else of the item whose code is the text trimmed and padded
// with zeros to 4 ("12" finds 0012); 0 when none (or the text is empty), and the
// item pick list opens with the text.
uint32_t item_of_text(table::area& items, std::string_view typed);

// The line takes the item on which `items` stands: its code, unit and name; and,
// when the item is not the one whose rate the line holds (`old_code`: a new line
// or a changed item), its tax rate and its rate to 2 decimals. The amount is
// quantity x rate to 2 decimals.
void take_item(const table::area& items, memo_line& l, const std::string& old_code);

// Quantity x rate, to 2 decimals.
decimal line_amount(const memo_line& l);

// A code of "*" or "-" saves and prints the memo.
bool saves_memo(std::string_view typed);

}  // namespace vemo::orders::counter
