#pragma once
// The accounts of actmst in the order of tag act_name, each with its balance
// from the one balance routine (ledger/balance.h): one pass of the open vou_trn
// for all of them, the book-closing legs counted. actmst and vou_trn are
// opened shared when they are not open; neither is moved.
#include <functional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/balance.h"
#include "table/session.h"

namespace vemo::ledger::finals {

// Sundry Debtors and Sundry Creditors.
inline constexpr std::string_view debtors_nature = "1004", creditors_nature = "0602";

// An account as the lists read it: text as stored, right-trimmed.
struct listed_account {
  std::string code, name, town, state, type;
  base::decimal obal;
  bool party() const { return type == debtors_nature || type == creditors_nature; }
};

// Calls `fn` for each account by name that `wanted` lets through (every account
// when empty), with its balance over `p`.
void for_each_account(table::session& s, const period& p,
                      const std::function<bool(const listed_account&)>& wanted,
                      const std::function<void(const listed_account&, const period_balance&)>& fn);

// The debtors and creditors together, by name, with their balances to the end of `to`.
void for_each_party(table::session& s, base::date to,
                    const std::function<void(const listed_account&, const base::decimal&)>& fn);

}  // namespace vemo::ledger::finals
