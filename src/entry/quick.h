#pragma once
// What the quick entries share, without windows: the account look-up by short
// name, code and pick list; the narration rules of a row (standard narration,
// number shortcuts, the next number from "0") with each entry's differences as
// rules; and the vouchers a quick cash or quick journal row makes, written
// through the posting interface after the period lock of each date is checked.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "entry/voucher_entry.h"  // enter_narration, locked_period
#include "entry/vouproc.h"        // tax_row
#include "ledger/voucher.h"
#include "table/session.h"

namespace vemo::entry {

inline constexpr const char* quick_out_of_year = "Date is out of Financial Year";
inline constexpr const char* quick_not_a_date =
    "Not a Date: Type it as ddmmyy, ddmmyyyy or dd/mm/yyyy";
inline constexpr const char* self_account = "Self Account Transaction Not Allowed";
inline constexpr const char* cash_not_allowed = "Cash in Hand Account Not Allowed";
inline constexpr const char* no_head_account = "Enter A/c Head";
inline constexpr const char* row_without_account = "Enter A/c for Row No. ";

// How one quick entry applies the narration rules.
struct narration_rules {
  bool standard = true;        // stdnar codes expand
  bool bill_shortcut = false;  // short numbers become "BILL NO. " (sale-purchase, transfer)
  enum class duplicates { none, cheque, kept } dup = duplicates::none;
};

// What the rules keep from row to row.
struct narration_state {
  std::string last;            // the last accepted narration
  std::string pending_cheque;  // duplicates::cheque: six digits to check
  std::string kept;            // duplicates::kept: the text of the last shortcut
};

struct narration_outcome {
  std::string text;             // the cell's new text
  bool stay = false;            // the cell keeps the focus (a shortcut to confirm, a refusal)
  std::string refusal;          // a message to show, or empty
  std::string check_duplicates; // run chkdup with this text, or empty
};

// The rules on a Particulars/Narration cell left with `typed`. `stdnar` may be
// null (no standard narrations).
narration_outcome apply_narration(table::area* stdnar, const narration_rules& rules,
                                  narration_state& st, std::string_view typed);

// "0": the last narration with its number raised by one ("CM NO. 123" gives
// "CM NO. 124", "BILL NO. 45/2" gives "BILL NO. 46", nothing gives " 1").
std::string next_narration(std::string_view last);

// A row of quick cash or quick journal: its account (quick cash: none, the
// head account's counter leg is cash), narration, date and figures.
struct quick_row {
  std::string code;
  std::string narr;
  base::date date;
  base::decimal dr, cr;
};

// The first refusal of the rows before anything is written, or empty: no head
// account; a row with a figure but no account (journal); a date in a locked
// period. `journal`: rows carry their own account.
std::string quick_refusal(table::session& s, const std::string& head,
                          const std::vector<quick_row>& rows, bool journal);

// Writes each row with a figure as a voucher of its own and returns their keys.
// Quick cash: "CV", the head account on the row's side against cash. Quick
// journal: the row's account on its side against the head account, "CV" when
// the head is the cash account `cash`, else "JV".
std::vector<ledger::voucher_key> save_quick(ledger::postings& p, const std::string& head,
                                            const std::string& cash,
                                            const std::vector<quick_row>& rows, bool journal);

// --- quick sale-purchase

inline constexpr const char* dc_refusal = "D or C (Debit or Credit)";
inline constexpr const char* tc_refusal = "T or C (Transfer or Cash)";

// The tax row of a sale or purchase account, as voucher entry reads it.
std::optional<tax_row> tax_row_of(table::session& s, const std::string& code);

// The figures of the calculation dialog.
struct sp_figures {
  base::decimal gross, taxable, tax, surchg;
  std::array<base::decimal, 4> extra{};
  base::decimal net() const;
};
// Leaving "Gross Amount": the taxable value backed out of it.
void taxable_from_gross(const std::optional<tax_row>& t, sp_figures& f);
// Leaving "Taxable": the tax and surcharge, the surcharge taking what is left of
// the gross amount when both are not 0.
void tax_from_taxable(const std::optional<tax_row>& t, sp_figures& f);

// A row of the quick sale-purchase entry.
struct sp_row {
  std::string code, code2, dc = "D", tc = "T", narr;
  base::date date;
  base::decimal amt, txbamt, vatamt, surchg;
  std::string surac, vatcode;
  std::array<base::decimal, 4> extra{};
};
// The voucher of a row: "JV" for a transfer, "CV" for cash; the sale or
// purchase, tax, surcharge and extra lines on the side opposite the party's,
// a negative extra on the party's side, and the party (or cash) line.
ledger::voucher sp_voucher(const sp_row& r, const std::array<std::string, 4>& extra_codes,
                           const std::string& cash);
// The first refusal before anything is written, or empty. Rows with a net
// amount of 0 or without a date are not saved and not checked.
std::string sp_refusal(table::session& s, const std::vector<sp_row>& rows);
std::vector<ledger::voucher_key> save_sp(ledger::postings& p, const std::vector<sp_row>& rows,
                                         const std::array<std::string, 4>& extra_codes,
                                         const std::string& cash);

}  // namespace vemo::entry
