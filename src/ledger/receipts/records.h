#pragma once
// Receipt entries: a rec_mst row, its settlement rows in rec_det and its voucher
// legs (vou_rno = the entry number, vou_sptag "RR" or "RP"). What an entry writes
// is planned here and written by save.h through the one document posting; every
// row is found by a tag (recno, rno, rpcdt, vtsprno, vmdtypno, acdtn), never by a
// scan.
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/document.h"
#include "ledger/voucher.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::receipts {

// One entry as the form shows it and rec_mst holds it.
struct receipt {
  std::string kind = "R";  // rec_pay: "R" receipt, "P" payment
  long long no = 0;        // rec_no
  long long manual = 0;    // rec_num
  base::date day;          // rec_date
  std::string mode = "C";  // rec_type: "C" cash, "Q" cheque, "D" draft
  std::string party, bank, chqno, nart;
  base::decimal amt, reb;
  std::string rebac;
  std::string name, add1, add2, add3;  // the payer, for a party neither debtor nor creditor
};

// An amount set against a bill (a row of recbill, then of rec_det).
struct allocation {
  base::date rdate;      // shown only
  std::string abc, bno;  // series letter, bill number
  base::decimal amt;
  base::date pbdt;  // the bill's date
  std::string sr;   // the bill's sub-series
  long long lot = 0;  // r_lot of a stored row kept unchanged
};

// The origin tag of a kind's legs: "RR" or "RP".
std::string origin_tag(const std::string& kind);
// Whether the party's account nature is that of a debtor (1004) or creditor (0602).
bool debtor_or_creditor(const std::string& am_type);

// The narration of the main voucher's legs, or of the rebate voucher's.
std::string narration(const receipt& r, bool rebate);

// The vouchers of an entry, numbered `main_no` and `rebate_no` on its date (the
// keys' numbers are set by the caller when 0): the main voucher (none when the
// rebate is the whole amount), then the rebate voucher when there is a rebate.
// `cash` is org_cc. Legs carry vou_fdt and vou_user only when `fdt` is set.
std::vector<voucher> entry_vouchers(const receipt& r, const std::string& cash, base::date fdt = {},
                                    const std::string& user = {});

// The rec_mst row of an entry (all columns but rec_sr).
table::changes master_row(const receipt& r);
// An entry from the current row of rec_mst.
receipt from_row(const table::area& rec_mst);

// The tables an entry uses, opened shared when not open (rec_det's blank kinds
// become "R" at the first opening by the form; see mend_blank_kinds).
table::area& rec_mst(table::session& s, table::filesystem& fs = table::disk());
table::area& rec_det(table::session& s, table::filesystem& fs = table::disk());
// Sets every blank r_rp of rec_det to "R".
void mend_blank_kinds(table::session& s, table::filesystem& fs = table::disk());

// The rec_mst row of the entry of that kind and number; 0 when none.
uint32_t find_entry(table::area& rec_mst, const std::string& kind, long long no);
// The first entry of that kind with that manual number; 0 when none.
uint32_t find_manual(table::area& rec_mst, const std::string& kind, long long manual);
// Whether any entry of either kind has the manual number.
bool manual_used(table::area& rec_mst, long long manual);
// The highest entry number of the kind (0 when none), read from the end of recno.
long long highest_no(table::area& rec_mst, const std::string& kind);

// The entry's legs (vtsprno), its settlement rows (rno, checked by kind), and the
// keys of the vouchers its legs belong to.
std::vector<uint32_t> entry_legs(table::area& vou_trn, const std::string& kind, long long no);
std::vector<uint32_t> entry_rows(table::area& rec_det, const std::string& kind, long long no);
std::vector<voucher_key> voucher_keys(table::area& vou_trn, const std::vector<uint32_t>& legs);

// The entry at row `at` of rec_mst as a form shows it: its row, and its settlement
// rows as the rows it owns (shown_row::owned).
shown_row shown_entry(table::session& s, uint32_t at, table::filesystem& fs = table::disk());

// A settlement row's kind: blank counts as "R".
std::string row_kind(const table::area& rec_det);

// The sum of the year's cash legs (vou_tct "C") of the party on the side `dc`.
base::decimal cash_total(table::area& vou_trn, const std::string& party, const std::string& dc);

// Whether a cash amount is above the income tax limit of 10000.00 (from 01/04/2017):
// a warning, the amount is accepted.
bool cash_over_limit(const std::string& mode, const base::decimal& amt, base::date day);
inline constexpr const char* cash_limit1 =
    "AS PER INCOME TAX RULE FROM 01/04/2017 CASH RECEIPTS OR PAYMENT";
inline constexpr const char* cash_limit2 = " MORE THEN 10000 NOT AllOWED";

// Whether the book-closing journal (legs tagged "AT") is there.
bool book_closing_exists(table::area& vou_trn);

// Messages of the entry.
inline constexpr const char* book_closed1 = "It Seen You Have Post Book Closed Entry";
inline constexpr const char* book_closed2 = "First Delete Book Closed Entry Then Add New Voucher";
inline constexpr const char* not_found = "Receipts Not Found";
inline constexpr const char* number_zero = "Receipts no Zero Not Saved....";
inline constexpr const char* locked_period = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* number_too_high =
    "Receipt numbers above 99999 do not fit the voucher legs; this entry was not saved.";
inline constexpr const char* receipt_undone =
    "The receipt was not saved; the books are as they were before.";
inline constexpr const char* receipt_undone_later =
    "The receipt was not saved; it is undone when this year is opened again.";

}  // namespace vemo::ledger::receipts
