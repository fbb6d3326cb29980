#pragma once
// The rules of the VAT purchase entry form `purchase` without widgets: the checks
// of the header boxes as they are left, the date a new purchase proposes, the
// purchase of a serial and its lines into `purtmp`, navigation in the order of
// party code, kind and number, the item of a typed code, the earlier purchases of
// an item, and the list `purlist` in `salelst`. Rows are found by tags: the
// purchase by `impno`, its lines by `idacnum`, the list by `imdate`, earlier
// purchases by `idicdt`.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat::purchases {

inline constexpr const char* enter_invoice_no = "Enter Invoice No.";
inline constexpr const char* enter_bill_cash = "Enter B-Bill or C-Cash";
inline constexpr const char* bill_after_entry = "Vocher date Never Less Then Bill  Date";
inline constexpr const char* state_tin_on_pis =
    "This Person HAve State Tin No Please Choose ' PST ' OPTION";
inline constexpr const char* other_tin_on_pst =
    "This Person Does Not Have Punjab State Tin No. Choose PIS  Purchase type";
inline constexpr const char* sure_to_exit = "Sure to Exit ";
inline constexpr const char* sure_to_erase = "Are You Sure to Erase Invoice ";
inline constexpr const char* sure_to_delete_row = "Are You Sure to Delete row ";

// The surcharge rate `pur_schg` of the purchase setup's row (0 without one).
base::decimal surcharge_rate(table::session& s);

// The voucher date: "Date is Out of Financial Year" outside the open year, "This
// Priod Date is Lock Ask to Administrator" inside the locked "PV" period; empty
// when taken.
std::string date_refusal(table::session& s, const runtime::context& ctx, base::date d);
// A new purchase's voucher date: today, or the year's last date when today is later.
base::date new_purchase_date(const runtime::context& ctx, base::date today);
// The supplier's bill date after the voucher date is refused.
inline bool bill_date_ok(base::date pbdt, base::date date) { return pbdt.empty() || pbdt <= date; }
// "B" or "C".
inline bool bill_cash_ok(const std::string& bc) { return bc == "B" || bc == "C"; }
// The TIN warnings of the party box (they inform only); empty when none.
std::string tin_warning(const std::string& sltype, const std::string& party_tin,
                        const std::string& org_tin);
// A purchase of any kind with the invoice number and party, other than serial
// `skip` (0: none), by `imccode`.
bool invoice_entered(table::area& pm, const std::string& party, long long num, long skip = 0);

// Party box: the account of the typed text, by the first four characters of the
// short name (`am_bank`; not for an empty text or "0001"), else by the code
// left-padded with zeros; 0 when neither (the account pick list then opens).
uint32_t party_of_text(table::session& s, const std::string& typed);

// The row of `purmst` holding serial `pno` of kind `vr`, or 0.
uint32_t purchase_of_serial(table::area& pm, long pno, const std::string& vr);
// Navigation in the order of party code, kind and number (tag `imccnum`), over the
// purchases of kind `vr`: the first, the last, and the one after or before `from`
// (staying on `from` at the ends). 0 when the kind has none.
enum class move { first, last, next, prior };
uint32_t navigate(table::area& pm, const std::string& vr, move m, uint32_t from = 0);

// The debit notes (rows of kind "D" and type "PST", "PIS" or "TPD") in the order of
// kind and number (tag `imvrnum`), as navigate() moves over purchases; GST notes
// of the same table are skipped.
uint32_t navigate_returns(table::area& pr, move m, uint32_t from = 0);
// The debit note of number `num` by `imvrnum`, or 0.
uint32_t return_of_number(table::area& pr, long long num);

// The line rows of the purchase (`purchase`, in purdata) or debit note (in
// prdata) `pm` stands on, in its line table `lines`: by its party, kind and
// number (`idacnum`), a purchase's also by serial. The rows it owns besides its
// header, in key order.
std::vector<uint32_t> document_lines(table::area& pm, table::area& lines, bool purchase);
// The purchase or debit note `pm` stands on as its form shows it: its row, and
// its lines in the table `lines` (ledger::shown_row::owned).
ledger::shown_row shown_document(table::session& s, table::area& pm, const std::string& lines);

// The stored lines of the purchase `pm` stands on (its party, kind and number by
// `idacnum`, checked by serial) into `purtmp`, emptied first, each with the item's
// current name (blank when gone) and `tmpicode`. Returns the lines loaded.
int load_lines(table::session& s, table::area& pm, table::area& purtmp);
// The same from the line table `lines` ("prdata": a debit note's lines, by party,
// kind and number).
int load_lines(table::session& s, table::area& pm, table::area& purtmp, const std::string& lines);

// Item box: the item of the typed text, in order: the first by short name that
// begins with the text, the code left-padded with zeros to 4, the first short
// name beginning with the text padded with blanks to 4. 0 when none (the item
// pick list then opens; at its top for an empty text).
uint32_t item_of_text(table::session& s, const std::string& typed);

// `lastrate` (date, desc C(100), qty, rate) emptied and filled with every earlier
// purchase line of the item by `idicdt`, in key order: the kind, "-", the number in
// 5, " , ", the size, a blank and the supplier's name.
table::area& fill_last_rates(table::session& s, const std::string& icode);

// A debit note's `lastrate` (date, desc C(15), qty, rate): the lines of the item
// to the party in `prdata` (any kind) by `idacnum`, highest number first, each
// described as the kind, "-" and the number in 5.
table::area& fill_return_rates(table::session& s, const std::string& party,
                               const std::string& icode);

// purlist: `salelst` made afresh with the purchases of kind `vr` dated `from` to
// `to` (by `imdate`, newest first), of the party when given; its totals.
struct list_totals {
  int count = 0;
  base::decimal sale, tax, schg, netamt;
};
// prlist: the same over the debit notes of `prmst` (the return form's rows only),
// with the kind in `numvr` for All as for one party.
enum class list_doc { purchase, debit_note };
list_totals build_list(table::session& s, const runtime::context& ctx, const std::string& vr,
                       base::date from, base::date to, const std::string& party = "",
                       list_doc doc = list_doc::purchase);
// The first and last date of the kind's purchases (empty without any).
std::pair<base::date, base::date> list_period(table::session& s, const std::string& vr,
                                              list_doc doc = list_doc::purchase);

// findpr: true with prmst on debit note `num` (ctx.doc.num set); otherwise
// "Invoice Not Found", prmst on its last row in the order of kind and number and
// ctx.doc.num that row's number (0 when none). A number of 0 does nothing.
inline constexpr const char* invoice_not_found = "Invoice Not Found";
bool find_return(table::session& s, runtime::context& ctx, runtime::messages& msg, long long num);
// findpv: the purchases of kind `vr` with the supplier's bill number `num`, by
// `imvrnum`; and their bars for the pick list "List of Purchase":
// "party (30) | number (10) | dd/mm/yyyy".
std::vector<uint32_t> bills_of_number(table::area& pm, const std::string& vr, long long num);
std::string bill_bar(const table::area& pm);
inline constexpr const char* invalid_range = "Invalid Date Range";

}  // namespace vemo::vat::purchases
