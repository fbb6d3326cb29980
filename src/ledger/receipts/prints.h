#pragma once
// What the receipt form prints and lists, without windows: the receipt (or
// payment voucher) of an entry with its address block and words, the entries of
// a number range, the WhatsApp and PDF file names, the advice's deduction
// accounts, the receipt list `tmp` of a period or a number range (layout
// reclist, shared with the lot print) and the two-sided list (reclist2).
#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/receipts/records.h"
#include "table/area.h"
#include "table/session.h"
#include "table/value.h"

namespace vemo::ledger::receipts {

// One entry as the layout recprn receives it.
struct receipt_print {
  receipt r;
  std::string pty;    // the party's account name, trimmed
  std::string tomob;  // its mobile, trimmed
  std::string rupees;  // the words of rec_amt - rec_reb
  std::array<std::string, 6> ad;  // the address block, lines of 35
};

// The account's columns the address block reads.
struct payer_account {
  bool found = false;
  std::string type, sub, name, add1, add2, add3, town, state, mobile;
};
payer_account account_of(table::session& s, const std::string& code);

// Six lines of 35 from the top, empty sources skipped: a debtor or creditor's
// title, a blank and name, then its address, town and state; any other account
// (or none) the typed payer, else the account's title and name, then the typed
// address.
std::array<std::string, 6> address_block(const receipt& r, const payer_account& a);

receipt_print print_of(table::session& s, const receipt& r);

// The rows of rec_mst of the kind numbered `from` to `to` in number order, numbers
// without an entry passed over; none when `from` is above `to`.
std::vector<uint32_t> range_rows(table::area& rec_mst, const std::string& kind, long long from,
                                 long long to);

// The variables of the layout: the entry's rec_mst columns by name, PTY, RUPEES
// and the block as AD_1 to AD_6.
std::map<std::string, table::value> print_variables(const receipt_print& p);
// The one-row cursor `tmp` (c = "1") that makes the layout print once.
table::area& print_driver(table::session& s);

// \xlsfile\R15.pdf, and the start of the WhatsApp file name ("R15": the file is
// R15-<party>.pdf).
std::string receipt_pdf(const std::string& kind, long long no);
std::string whatsapp_prefix(const receipt& r);

// The deduction accounts of the payment advice (ded_ac1, ded_ac2 of setup).
std::pair<std::string, std::string> deduction_accounts(table::session& s);
void store_deduction_accounts(table::session& s, const std::string& ac1, const std::string& ac2);

// The receipt list cursor `tmp` made anew (date, rno, mrno, pty, town, camt,
// chqamt, chqno, nart, rebate).
table::area& list_cursor(table::session& s);

enum class list_by { date, number, manual };
struct list_request {
  std::string kind = "R";
  list_by by = list_by::date;
  base::date fdt, tdt;
  long long from = 0, to = 0;
};
// Fills `tmp` over rec_mst in recno order; returns the rows written.
size_t fill_list(table::session& s, table::area& tmp, const list_request& q);

// The two-sided list cursor `tmp` filled over the period: the n-th payment beside
// the n-th receipt, amounts without the rebate deducted.
table::area& fill_two_sided(table::session& s, base::date fdt, base::date tdt);

// Checks of the list forms, "" when the value passes.
std::string list_type_refusal(const std::string& type);
std::string list_date_refusal(base::date d, base::date org_fdt, base::date org_end);
std::string list_range_refusal(base::date fdt, base::date tdt);
std::string list_numbers_refusal(long long from, long long to);

inline constexpr const char* rp_only = "R- Receipt  P-Payment";
inline constexpr const char* out_of_year = "Date is Out of Financial Year";
inline constexpr const char* invalid_range = "Invalid Date Range";
inline constexpr const char* enter_start = "Enter Starting R.No.";
inline constexpr const char* enter_end = "Enter Ending R.No.";
inline constexpr const char* invalid_numbers = "Invalid Receipt Range";
inline constexpr const char* preview_title = "Vemo+ Report Preview";

}  // namespace vemo::ledger::receipts
