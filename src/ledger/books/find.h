#pragma once
// The statement's "Find" and "Account Statement Print Setting" without
// windows: the search of the cursor `ledger` in its current order, and the five
// print switches of `stamp`.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* find_caption = "Find";
inline constexpr const char* statset_caption = "Account Statement Print Setting";

struct ledger_search {
  base::date date;
  std::string text;  // leading and trailing blanks do not count
  base::decimal amount;
};

// The row `ledger` stands on after the search, which it also leaves current: the
// first of the date, else the first whose desc holds the text (upper and lower
// case distinct), else the first whose dr equals the amount or, without one, the
// first whose cr does; the row it stood on when nothing matches. One criterion
// counts, in that order.
uint32_t search_ledger(table::area& ledger, const ledger_search& q);

// stat_tin, stat_ph, stat_email, stat_vtyp, stat_add of `stamp`.
inline constexpr std::array<const char*, 5> print_switches = {"stat_tin", "stat_ph", "stat_email",
                                                               "stat_vtyp", "stat_add"};
// The switches ("Y" true), all false without a row.
std::array<bool, 5> read_print_switches(table::session& s);
// Writes the five columns of the one row of stamp ("Y" or "N") under its record
// lock; a row is appended when the table has none.
void write_print_switches(table::session& s, const std::array<bool, 5>& on);

}  // namespace vemo::ledger::books
