#pragma once
// The account record's rules over `actmst`: the code proposal, the search key,
// the opening-balance sign, the delete rule and the audit row of a save. No
// windows: the messages interface asks and tells.
//
// Code rule. Blank prefix: the largest numeric value of all codes (the number
// its leading digits form, 0 for a code beginning with a letter) plus one, in
// four digits ("0001" for an empty table). A prefix letter: the largest value
// of characters 2 to 4 among the codes beginning with that letter, plus one,
// after the letter in three digits ("A001"). Deleted rows do not count; the
// area's filter is ignored. After 9999 (the letter and 999) there is no code.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

inline constexpr const char* cash_code = "0001";

// The numeric value of a code: its leading digits (leading blanks skipped); 0
// when it begins with anything else.
long code_value(std::string_view code);

// The next code, or nullopt when the rule has none left. `prefix` is
// `act_alpha` of `setup2`; blank for four-digit codes. Reads every row and
// leaves the area after its last row, without a filter.
std::optional<std::string> propose_code(table::area& actmst, std::string_view prefix);

// The message of an exhausted code rule.
inline constexpr const char* codes_exhausted = "No further account code is free";

// `act_alpha` of `setup2` (opened when it is not open; blank when the table or
// the column is missing).
std::string act_alpha(table::session& s);

// The search key `am_ptynew`: the trimmed name without blanks, ".", "&", "\"
// and "/".
std::string search_key(std::string_view name);

// `am_obal` from the amount typed and its side: "C" stores minus the absolute
// value, any other side the absolute value.
base::decimal signed_amount(const base::decimal& amount, std::string_view side);

// Why the account on which `actmst` stands may not be deleted, checked in
// order: opening balance, the cash account, voucher lines naming it as account
// (tag `acdtn`), party (tag `acdtn1`) or supplier (a tag on `vou_supp`).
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

// The audit row of an account save, when `org_pvt` is "Y" and the year starts
// on 01/04/2023 or later; `audit` is opened when it is not open. True when
// written.
bool write_audit(table::session& s, const runtime::context& ctx, std::string_view code,
                 std::string_view name, bool added);

}  // namespace vemo::masters
