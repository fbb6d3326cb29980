#pragma once
// The cells of a VAT sale bill line besides the recalculation: finding the item
// typed in the Code cell, filling the current line of `tmpbill` from it (rate
// list, rate-list discount, the sale type's or the item's tax, the party's
// terms), the completed-line rule, the unit letters, the rate cell's tax-
// inclusive rate and the quick codes. Qt-free; the bill form runs them from
// its grid's cells.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat {

using base::decimal;

// The item of the typed text, first hit wins: the short code (tag `item_short`),
// then the code padded on the left with zeros to four characters, then with
// blanks (tag `item_code`). `items` stands on it; nullopt when none, or for an
// empty text.
std::optional<uint32_t> find_bill_item(table::area& items, std::string_view typed);

// Positions `items` for the item list: by short code (`short_srch`) or by name,
// at the first item equal to or after the trimmed text (past the last when none
// follows), or on the first item for an empty text.
void position_for_list(table::area& items, std::string_view typed, bool by_short);

// Whether the Code cell's text is a quick code: "+", "++", "*" or "/".
bool quick_code(std::string_view typed);
// The Alt keys a quick code queues, as letters: "S", "SP", "SPP", "SS".
std::string quick_keys(std::string_view typed);

// What filling a line reads besides the line and its item.
struct fill_env {
  int lst = 0;  // rate list: 0 MRP, 1 to 5 item_rate .. item_rate5
  decimal lstdisc;
  std::string pcode;   // the header's party
  std::string agcode;  // the party's agent: the party rates' key under `kostel`
  bool kostel = false, mul_tax = false, plywood = false, miskor = false;
  // Sale type.
  decimal tax_rt, sur_per;
  bool own_account = false;  // `sale_ac` not blank
};

// Whether the line counts as new: its code differs from `tmpicode`.
bool line_is_new(const table::area& lines);

// Fills the current row of `lines` from the item `items` stands on: a "0" size
// text cleared in the item master; code, name, surcharge %, the rate-list
// discount on a line without one, the tax; on a new line also the size text,
// packing, MRP, weight, unit (and the trade modes' sizes and trade discount),
// the discount, the rate of the rate list and the party's terms.
void fill_bill_line(table::session& s, table::area& lines, table::area& items, const fill_env& e);

// The rate of rate list `lst` for an item at `list_rate` (0: the line keeps its
// rate): the list rate less ROUND(list rate x disc / 100, 2) when a rate-list
// discount is set.
std::optional<decimal> list_rate(const decimal& list_rate, const decimal& lstdisc,
                                 const decimal& disc);

// The unit cell: a single letter P, K, M, F, L, D, S, Q, T, B, C becomes its
// full form; any other unit stays as typed (trimmed).
std::string bill_unit(std::string_view typed);
// Whether a unit takes the item's second rate in Add ("BAGS", "CASE").
bool unit_takes_rate2(std::string_view unit);

// A negative rate read as tax-inclusive: ROUND(|rate| x 100 / (100 + t + t x s /
// 100), 0 with tax rounding, else 2); nullopt when that is 0.
std::optional<decimal> inclusive_rate(const decimal& rate, const decimal& t, const decimal& s,
                                      bool round_tax);

}  // namespace vemo::vat
