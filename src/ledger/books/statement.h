#pragma once
// The statement of account `act_stat`, without windows: View fills the cursor
// `ledger` with the account's legs over a period under its opening balance (the
// one balance routine, ledger/balance.h, book-closing legs counted), optionally
// with the item lines of each sale, sale-side note, purchase and purchase-side
// note under its leg, in the display order dtnum1 (date, type, bill number as
// text, bill number, voucher number; equal keys in the order added; each item
// row directly below its leg), with the running balance worked down that order.
//
// Item rows: "SL" billdata and "SR" srdata by idvrnum (kind, series when
// printset.mul_sr is "Y", number); "PV" purdata of the account by idccdt, matched
// by id_pno; "PR" and "DN" prdata by idvrnum, of the account only. Nothing is
// written to any table.
//
// ledger: date D, dc C(2), desc C(100), dr N(16,2), cr N(16,2), netbal N(16,2),
// type C(2), num N(6), bno N(16), date1 D, bno1 C(16). The amounts are wider
// than the 12 characters shown, so that one above nine digits is held in full.
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* account_blocked = "Account is Block";
inline constexpr const char* invalid_date = "Invalid Date ";
inline constexpr const char* prior_op_letter = "Include Previous Opening  Y or N";

struct statement_request {
  std::string code;
  base::date from, to;
  bool opening = true;  // "Prior Op." "Y"
  bool items = true;    // item lines shown
};

struct statement_totals {
  base::decimal tot_dr, tot_cr;  // the opening on its side plus the period's sums
  base::decimal closing;         // debit positive
  std::string balance;           // closing as balance_text's amount, "- NIL -" at zero
  std::string side;              // " DR", " CR" or empty
};

// The empty cursor `ledger` (made anew).
table::area& create_ledger(table::session& s);

// View: `ledger` emptied and filled, at its first row; one blank row when the
// account has nothing to show. actmst is left on the account.
statement_totals build_statement(table::session& s, const statement_request& r);

// The period the screen opens with: org_fdt to today, org_end when today is
// later, org_tdt when it lies after org_end.
std::pair<base::date, base::date> opening_period(const runtime::year_vars& y, base::date today);

// Whether `user` may open an account with `am_block`: only "ADMINISTRATOR" opens a
// blocked one; otherwise the refusal's text.
std::optional<std::string> account_refusal(std::string_view user, std::string_view am_block);
// Direct Entry follows the add right.
inline bool direct_entry_allowed(const runtime::user_vars& u) { return u.org_new == "Y"; }

// "A/C Name": trimmed name, ",", trimmed town, "(Tin: ", trimmed tin, " )"; for an
// account with a GSTIN "(GSTIN: ", the GSTIN, " )", as the main form shows the company's.
std::string account_caption(std::string_view name, std::string_view town, std::string_view tin,
                            std::string_view gstin = {});

}  // namespace vemo::ledger::books
