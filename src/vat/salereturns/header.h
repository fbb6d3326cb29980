#pragma once
// The header rules of the VAT sale return entry, without windows: the number
// and date Add proposes, and what the number, date, bill/cash and party
// fields check when they are left (messages through the messages interface;
// false keeps the focus). The party steps take the account actmst stands on.
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::vat {

// One above the highest number of every return and note of srmst, of any kind.
long proposed_return_number(table::session& s);
// Today, or org_end when today is later.
base::date proposed_return_date(const runtime::context& ctx, base::date today);

// Number (add): 0, or a number of the form's own kind already stored, is refused.
bool return_number_ok(table::session& s, runtime::messages& msg, std::string_view kind, long num);
// Date: outside the open year, or inside the first "SV" lock, is refused.
bool return_date_ok(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                    base::date d);
// Modify of a return dated inside the "SV" lock: refused with its message.
bool return_modify_ok(table::session& s, runtime::messages& msg, base::date d);
// Bill/cash: "B" or "C".
bool return_bill_cash_ok(runtime::messages& msg, std::string_view bc);

// What the party fields show once a party is taken.
struct return_party {
  std::string code, name, add1, add2, town, tin;
  base::decimal balance;
  bool locked = true;  // false for the cash account: its fields are typed
};
// The party rules of kind S (a TIN of the home state, not a TOT number) and L
// (a warning for a home-state VAT number), the fields shown (the cash
// account's name typed or "CASH SALE", its address from `stored`, the return
// being modified) and, when adding, the credit limit (the balance stored in
// actmst and the party refused). actmst keeps its row.
bool return_party_ok(table::session& s, runtime::context& ctx, runtime::messages& msg,
                     std::string_view kind, bool adding, std::string_view typed_name,
                     const table::row& stored, return_party& out);

}  // namespace vemo::vat
