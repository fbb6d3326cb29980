#pragma once
// The names opened from every level, from the start-up menus up: the voucher
// and the account statement. Declared in the lowest subsystem, so that the
// callers and the subsystem that registers one (entry: voucher; ledger: actdet)
// share one declaration and one argument type; each brings it into its own
// names.h.
#include <string>

#include "base/date.h"
#include "platform/name.h"

namespace vemo::data::names {

using platform::name;

// The account statement of an account over a period; the account list passes
// none (an empty code and dates), leaving the account in actcd.
struct account_period {
  std::string code;
  base::date from, to;
};
inline constexpr name<account_period> actdet{"actdet"};

// A voucher by its number, date and type; menus pass none (number 0).
struct voucher_key {
  long number = 0;
  base::date day;
  std::string type;
};
inline constexpr name<voucher_key> voucher{"voucher"};

}  // namespace vemo::data::names
