#pragma once
// The rules of the GST purchase entry form `gstpur` without widgets: the eleven
// purchase types with their captions and supplier checks, the checks of the
// header boxes, the serials and numbers a new document proposes, the document of
// a serial by the tag `impno`, its lines into `purtmp` by `idccdt`, and the
// search of `findpur`. Rows are found by tags; nothing scans `purdata`,
// `vou_trn` or `mr_trn`.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::purchase {

struct purchase_type {
  const char* code;
  const char* caption;
  bool reverse_open;  // the "Reverse Chg." box opens (else "N", locked)
};
// The eleven types in the order of the category list "GST Purchase Category".
const std::vector<purchase_type>& purchase_types();
const purchase_type* type_of(const std::string& code);

// The refusal of the supplier check of a type (empty: admissible), with the
// supplier's GSTIN and the company's.
std::string supplier_refusal(const std::string& code, const std::string& gstin,
                             const std::string& org_gstin);
// The type Add proposes: the supplier's `pltype`, else "PSR" for a GSTIN of the
// company's state and "PCR" otherwise.
std::string proposed_type(const std::string& pltype, const std::string& gstin,
                          const std::string& org_gstin);

// Messages of the header boxes.
inline constexpr const char* out_of_year = "Date is Out of Financial Year";
inline constexpr const char* period_lock = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* after_today = "Invoice Date Greater Than Current Computer Date";
inline constexpr const char* bill_after_entry = "Vocher date Never Less Then Bill  Date";
inline constexpr const char* enter_invoice_no = "Enter Invoice No.";
inline constexpr const char* party_nature = "Party Nature Must be S.Debtors or S.Creditors";
inline constexpr const char* enter_reverse = "Enter Y- for yes Or N-No Charges";
inline constexpr const char* enter_bill_cash = "Enter B-Bill or C-Cash";
inline constexpr const char* enter_itc = "Enter Y- for yes Or N-No Charges For In-Eligible ITC";
inline constexpr const char* enter_oth_col = "Enter Y- for yes Or N-No For Other Posting Head ";
inline constexpr const char* enter_bill_no = "Enter Bill No.";
inline constexpr const char* enter_heads = "Enter All Account Head";
inline constexpr const char* invoice_not_found = "Invoice Not Found";

// The entry date: outside the year or in the "PV" lock period of `lock` is
// refused (the message); a date after `today` is a warning only.
struct date_verdict {
  std::string refusal, warning;
};
date_verdict entry_date_check(table::session& s, const runtime::context& ctx, base::date d,
                              base::date today);
bool period_locked(table::session& s, base::date d);
// Y, N or blank; B or C.
bool yes_no_blank(const std::string& v);

// The party's nature admits it: cash, sundry debtors or sundry creditors.
bool party_nature_ok(const std::string& am_type);

// The row of `purmst` holding serial `pno` of kind `vr`, or 0.
uint32_t find_purchase(table::area& pm, long pno, const std::string& vr);
// The highest serial over every kind (0 for none).
long highest_serial(table::area& pm);
// The reverse-charge number of a row (text or number column).
long revno_of(const table::area& pm);
// The highest reverse-charge number over every row + 1.
long next_revno(table::area& pm);
// An order's number: the highest numeric bill number of the kind "O" + 1, in at
// most five digits.
std::string next_order_number(table::area& pm);
// A document of kind `vr` with the party and the trimmed bill number, other than
// serial `skip` (0: none).
bool entered_already(table::area& pm, const std::string& vr, const std::string& party,
                     const std::string& bno, long skip = 0);

// The lines of the document `pm` stands on (its serial, kind and party) into
// `purtmp`, with the item's name (short name first when `quela`), code, HSN and
// short name and the line net amount.
void load_lines(table::session& s, table::area& pm, table::area& purtmp, bool quela);

// The document `pm` stands on, as the form shows it: its header (blank values past
// the last row), its party's row in `actmst` (0 for none) and, with `lines`, its
// lines in `purtmp` (emptied either way).
struct purchase_view {
  table::row header;
  uint32_t party = 0;
  ledger::shown_row shown;  // the stored row shown, for a modify's or delete's check
};
purchase_view view_purchase(table::session& s, table::area& pm, table::area* purtmp, bool lines,
                            bool quela);
// The line rows (idccdt) of the purchase of serial `pno` and kind `vr`, the
// supplier `party` and date `day` of its header: the rows it owns besides it.
std::vector<uint32_t> purchase_lines(table::area& purdata, const std::string& party,
                                     base::date day, long long pno, const std::string& vr);

// The last rates of an item: `lastrate` emptied and filled with every purchase
// line of the item (tag `idicdt`, any supplier and kind), newest first: date, the
// bill number and the first 25 characters of the supplier's name (or kind,
// "-", the number in 5 and the name), quantity, rate, MRP, TD% and CD%.
void fill_last_rates(table::session& s, table::area& lastrate, const std::string& icode);
table::structure lastrate_layout();

// The distinct non-empty details used earlier for an item, in the order first
// met: from its stock rows (`mrt_idesc` by `mrticdt`) when the company keeps
// stock, else from its purchase lines (`id_idesc` by `idicdt`).
std::vector<std::string> earlier_details(table::session& s, const std::string& icode, bool stock);

// The purchase voucher of the document `pm` stands on: the first leg of type
// "PV" in table order with its serial and kind (tag `sbillno`); 0 and an empty
// date when it has none.
struct voucher_ref {
  long number = 0;
  base::date day;
  std::string type;
};
voucher_ref purchase_voucher(table::session& s, table::area& pm);

// findpur: the rows of kind `vr` whose trimmed bill number contains the text, in
// stored order; and the row whose bill number equals it (0 when none).
std::vector<uint32_t> bills_containing(table::area& pm, const std::string& vr,
                                       const std::string& text);
uint32_t bill_equal(table::area& pm, const std::string& vr, const std::string& text);

}  // namespace vemo::gst::purchase
