#pragma once
// Opening balances of the accounts of a year: the list's totals and lines,
// the side rule of the edit dialog and the print cursor `tmpact`.
//
// `am_obal` is signed, debit positive. The list hides the rows whose name
// begins with a lower-case "a" (the create-new placeholder); the print takes
// every account with a balance, the placeholder too.
#include <optional>
#include <string>

#include "base/decimal.h"
#include "platform/report_render.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

inline constexpr const char* opening_side_refused = "Enter D-Debit C-Credit";

// True for a row the list shows: its name does not begin with a lower-case "a".
bool in_opening_list(const table::area& act);
// Puts `act` in name order and hides the rows the list does not show.
void filter_opening_list(table::area& act);

struct opening_totals {
  base::decimal debit;   // sum of the positive balances
  base::decimal credit;  // absolute sum of the negative balances
  base::decimal difference() const { return debit - credit; }
  // "DEBIT >CREDIT", "CREDIT >DEBIT" or "OPENING BAL.TAILED".
  std::string state() const;
};

// Totals over the visible rows of `act`; its current row stays.
opening_totals total_openings(table::area& act);

// One list line: name, " | ", town in 20, " | ", then the amount in STR(,12,2)
// under DEBIT or CREDIT and blanks under the other; a zero amount is blank.
std::string opening_line(const std::string& name, const std::string& town,
                         const base::decimal& obal);

// The balance and side stored for an amount and side typed in the dialog;
// nullopt when a non-zero amount has a side other than "D" or "C". The amount's
// own sign is not looked at: "D" stores it as it is, "C" negated.
struct opening_entry {
  base::decimal obal;
  std::string dc;  // "D", "C" or " "
};
std::optional<opening_entry> opening_from(const base::decimal& amount, const std::string& side);

// The print cursor `tmpact` (every column of `actmst`, rows with a balance, in
// name order) and the totals of the layout `opbal`.
struct opening_print {
  table::area* tmpact = nullptr;
  base::decimal ttdr;   // sum of the positive balances
  base::decimal ttcr;   // sum of the negative ones, kept negative
  base::decimal diff1;  // |ttdr| - |ttcr|
};
opening_print make_tmpact(table::session& s, table::area& act);

// The layout `opbal` of `layout_folder` run over `tmpact` with ttdr, ttcr and
// diff1. Throws std::runtime_error when the layout is missing.
platform::report_document opening_report(table::session& s, table::area& act,
                                         const std::string& layout_folder);

}  // namespace vemo::masters
