#pragma once
// An inward expense bill of `gstexp`: up to four expense lines (account, HSN or
// SAC, quantity, unit, GST rate, taxable value, GST) and, for the bill, the typed
// total, an additional cess, the ITC claim date and the ineligible flag. The bill
// is a record: gstexp's values by upper-case column name, as the form's fields
// gather them and scatter() reads them. Here are its rules without windows: the
// Valid of each field, the line's GST, the totals and the checks of Save; the
// table reads and the posting are in exppost.h.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"

namespace vemo::gst::expenses {

using base::date;
using base::decimal;

inline constexpr int line_count = 4;

// The column of line k (1 to 4) by upper-case name: "GX_EXPAC", "GX_EXPAC2", ...
std::string line_col(std::string_view base, int k);

// Values of the record, text without trailing blanks; empty or zero when absent.
std::string text_of(const table::row& bill, std::string_view col);
decimal number_of(const table::row& bill, std::string_view col);
date date_of(const table::row& bill, std::string_view col);

struct expense_line {
  std::string expac, expnm, hsn, unit;
  decimal qty, rate, taxable, gst;
};
expense_line line_of(const table::row& bill, int k);

// Moves `a` past its last row (eof, on the blank row).
void past_end(table::area& a);

// The layout of gstexp, for a year folder that has none.
table::structure gstexp_layout();

// The form's pick lists: the place-of-supply list (37 rows, "01-Jammu & Kashmir"
// .. "97-Other Territory") and the unit list (46 rows: a blank row, the units,
// "NA" last).
const std::vector<std::string>& pos_rows();
const std::vector<std::string>& unit_rows();
// The row of pos_rows() whose code is the first two characters of `text`.
std::optional<size_t> pos_row_of(std::string_view text);
// A row of the unit list as a line's unit: its first three characters.
std::string unit_of_row(std::string_view row);

// The rates a line may carry, and the message for any other.
bool rate_allowed(const decimal& rate);
inline constexpr const char* bad_rate = "Enter Tax Rate 0,5,12,18,28,0.25,3 ";

// Within the state when the place of supply begins with the company GSTIN's state.
bool within_state(std::string_view org_gstin, std::string_view pos);
// GST of a line: within the state 2 x ROUND(taxable x rate / 2 / 100, 2), else
// ROUND(taxable x rate / 100, 2).
decimal line_gst(const decimal& taxable, const decimal& rate, bool within);
// SGST of a GST within the state (CGST is the rest): ROUND(GST / 2, 2).
decimal sgst_of(const decimal& gst);

struct totals {
  decimal taxable;  // the four taxable values
  decimal gst;      // the four GST amounts + the additional cess
  decimal net() const { return taxable + gst; }
};
totals totals_of(const table::row& bill);

// --- field checks: the message of a refusal, empty when the field may be left

inline constexpr const char* date_out = "Date Out of Financial Year";
inline constexpr const char* no_invoice = "Enter Invoice Number ";
inline constexpr const char* no_invoice_date = "Enter Invoice Date ";
inline constexpr const char* invoice_after = "Voucher Date Can't be Less Then Invoice Date ";
inline constexpr const char* bad_bc = "Enter B-for Credit C-Cash Invoice ";
inline constexpr const char* no_gstin =
    "This Party Does Not Have GSTIN So Not Posted Here Use Voucher Feeding ";
inline constexpr const char* bill_entered = "This Bill No Already Entered ";
inline constexpr const char* no_net = "Enter Net Bill Amount ";
inline constexpr const char* no_hsn = "Enter HSN CODE ";
inline constexpr const char* party_account =
    "Expenses Account Must be other then S.Debtors  S.Creditors or Cash Balance";
inline constexpr const char* setup_account =
    "This Account Already Enter In GST SETUP Hence Choose Another Account Other Wise Double "
    "Figure Show in Return";
inline constexpr const char* trade_account = "Sale Purchase Account Not Accepted Here ";
inline constexpr const char* itc_before = "ITC Claim Date Never Less Then Invoice Date";
inline constexpr const char* bad_ineligible = "If In-Eligible ITC ";

// The voucher date proposed on Add: today within the year, else its last date.
date proposed_date(const runtime::context& ctx, date today);
std::string date_refusal(const runtime::context& ctx, date d);
// Leaving the invoice number: refused when empty; an empty invoice date takes the
// voucher date.
std::string invoice_left(table::row& bill);
std::string invoice_date_left(const table::row& bill);
std::string bc_refusal(std::string_view bc);
// An ITC claim date before the invoice date (the form empties the field).
std::string itc_date_refusal(const table::row& bill);
std::string ineligible_refusal(std::string_view flag);

// The account a field of the form names, as the account master holds it.
struct account {
  std::string code, name, gstin, type;
};
// The account of `code` (trimmed) by act_code; nullopt when none.
std::optional<account> account_of(table::area& actmst, std::string_view code);
// The account actmst stands on.
account current_account(const table::area& actmst);

// Taking a supplier: refused without a GSTIN; else its code, name and GSTIN fill
// the bill, and the place of supply when the GSTIN's state is in the list. While
// adding, the same invoice number of the same supplier in gstexp is refused.
std::string party_taken(table::row& bill, const account& a, table::area* gstexp, bool adding);
// Whether gstexp holds a bill of that invoice number (without surrounding blanks)
// and party, other than the row `except`.
bool entered_before(table::area& gstexp, std::string_view inv, std::string_view party,
                    uint32_t except = 0);
// Taking an expense account for line k: the refusals in their order; else its
// code and name fill the line, and lines 2 to 4 without a quantity get 1 "UNT".
std::string expense_taken(table::row& bill, int k, const account& a, table::area* vatsetup);

// --- Save's checks: the first refusal, empty when the bill may be posted;
// `gst_missing` is set when line 1 has a rate but no GST (told, not refused).
inline constexpr const char* gst_warning = "Enter GST AMOUNT";
inline constexpr const char* no_match =
    "Invoice Amount Not Match     Diff accepted within 1 rs only";
std::string save_refusal(const runtime::context& ctx, const table::row& bill, bool& gst_missing);

// The narration of every leg: "BILL NO. A-123 DT. 05/06/2024", "CM NO. A-123".
std::string narration(const table::row& bill);

// A new bill: the serial, the proposed date, "B", line 1 of quantity 1 "UNT",
// "N" for the ineligible flag.
table::row new_bill(long sno, date day);

}  // namespace vemo::gst::expenses
