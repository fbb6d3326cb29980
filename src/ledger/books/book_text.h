#pragma once
// What the cash books write and read alike: amounts in their columns, centred
// and dated headings, and the cash account's legs read by tag acdtn.
#include <functional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"

namespace vemo::ledger::books {

// 12 wide with two decimals, blank when zero; an amount beyond the picture is
// written in full, widening its field.
std::string amount12(const base::decimal& x);
// `text` right-aligned in `width`, or whole when longer.
std::string right(std::string_view text, int width);
// As PADC: `text` centred in `width` (cut when longer).
std::string centre(std::string_view text, int width);
// "31 March 2025".
std::string long_date(const base::date& d);
// Page number as three digits: "007".
std::string page3(int page);

// Calls fn(date, debit, amount) for each leg of account `code` in tag acdtn's
// order, from the first, for as long as fn returns true. One run of the tag.
void for_each_leg(table::area& vou_trn, std::string_view code,
                  const std::function<bool(const base::date&, bool, const base::decimal&)>& fn);

}  // namespace vemo::ledger::books
