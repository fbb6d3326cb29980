#pragma once
// The account record's rules over `actmst`: the opening-balance sign, the
// delete rule and the audit row of a save (the code rule and the search key are
// in account_code.h). No windows: the messages interface asks and tells.
#include <optional>
#include <string>
#include <string_view>

#include "data/account_code.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

inline constexpr const char* cash_code = "0001";

// `am_obal` from the amount typed and its side: "C" stores minus the absolute
// value, any other side the absolute value.
base::decimal signed_amount(const base::decimal& amount, std::string_view side);

// Why the account on which `actmst` stands may not be deleted, checked in
// order: opening balance, the cash account, voucher lines naming it as account
// (tag `acdtn`), party (tag `acdtn1`) or supplier (tag `supbill`).
// nullopt when nothing stops it. Opens `vou_trn` when it is not open; the
// areas keep their orders and rows.
struct refusal {
  std::string line1, line2;
};
std::optional<refusal> delete_refusal(table::session& s, table::area& actmst);

// Applies the delete rule to the current account: a refusal is shown through
// the message routine; otherwise "ARE YOU SURE TO DELETE" (No preselected) and
// Yes marks the row deleted. True when it was deleted.
bool delete_account(table::session& s, table::area& actmst, runtime::messages& msg);

// Whether a live row of `a` holds `key` at the start of `column`, found through
// the tag `tag` (or another tag keyed on the column; one is added when the
// table has none). The area keeps its order and row.
bool column_names(table::area& a, std::string_view column, std::string_view tag,
                  std::string_view key);

// The audit row of an account save, when `org_pvt` is "Y" and the year starts
// on 01/04/2023 or later; `audit` is opened when it is not open. True when
// written.
bool write_audit(table::session& s, const runtime::context& ctx, std::string_view code,
                 std::string_view name, bool added);

}  // namespace vemo::masters
