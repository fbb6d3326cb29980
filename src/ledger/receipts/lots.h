#pragma once
// The bill-wise cash receipts without windows: a sale bill looked up by kind,
// sub-series and number (this year's billmst by imvrnum, or last year's lbmst)
// with what is pending on it, the lot numbers of a date (rec_det by rdtlot), the
// save of a whole lot and the lot print's rows.
//
// A lot is one document of the one posting: every entry's rec_mst row, its
// rec_det row and its two-leg cash voucher are written whole or not at all, also
// when the process is killed. Under the posting hold the entry numbers are drawn
// under rec_mst's append lock, the lot and the pending of every bill under
// rec_det's, and the voucher numbers of the date; a bill that the lot (or another
// user meanwhile) would receive beyond its amount refuses the whole lot.
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "base/failure.h"
#include "ledger/books/other_year.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::receipts {

// A row of the grid rectmp.
struct lot_row {
  std::string vr, sr, bno;
  base::date bdt;
  std::string pcode, pname, padd;
  base::decimal bamt, bpend, brec;
  long long rmno = 0;
  bool last_year = false;  // looked up in last year's tables
  std::string old_party;   // last year's party code of the bill
};

// The previous year's lbmst and lrec_det, opened by path, shared and read only.
class last_year {
 public:
  explicit last_year(table::session& s) : s_(s), tables_(s, "l") {}
  // Opens them for the year before org_fy; false when that folder holds no rec_det.
  bool open(const runtime::context& ctx);
  bool is_open() const { return open_; }
  table::area* bills() const { return tables_.find("lbmst"); }
  table::area* rows() const { return tables_.find("lrec_det"); }
  void close() {
    tables_.close();
    open_ = false;
  }

 private:
  table::session& s_;
  books::year_tables tables_;
  bool open_ = false;
};

// What is received on a bill of this year: the rows of r_rp "R" over the party's
// rpcdt run that the one bill key (ledger/bill_key.h) gives the bill; with `pbdt`
// only rows of that bill date.
base::decimal received(table::area& rec_det, const lot_row& b, const std::string& party,
                       base::date pbdt = {});

// The bill named by the row's vr, sr and bno: filled (amount, date, party, address,
// pending) or a refusal. `others` are the other grid rows, which count as received
// on the same bill. An empty refusal means found; the amount is proposed when 0.
std::string look_up(table::session& s, lot_row& row, const std::vector<lot_row>& others,
                    const last_year* ly);

// The lot of a date: the highest r_lot of its settlement rows + 1.
long long next_lot(table::session& s, base::date day);

// Narration of both legs: "CASH RECD." or "VIDE RT. NO. <n> ON A/C ", then
// "( M.Rno.<m> )" when the manual number is not 0.
std::string lot_narration(bool cash_recd, long long no, long long manual);

// The received amount's check: "" or the refusal; `warn` set above 20000.
std::string amount_refusal(const lot_row& row, bool& warn);

struct lot_result {
  long long lot = 0;
  bool lot_changed = false;  // another lot than the one shown
  std::vector<long long> entries;
  std::vector<long long> vouchers;
};

// A row beyond what its bill has left refuses the lot; `row` is its place.
struct lot_refused : base::failure {
  lot_refused(const std::string& m, size_t r) : base::failure(m), row(r) {}
  size_t row;
};

// Saves the rows whose amount is not 0 as one lot of `day`; `shown_lot` is the
// number on screen. Rows with 0 are passed over; a lot of none still brings the
// cash account's balance up to date.
lot_result save_lot(table::session& s, const runtime::context& ctx, base::date day,
                    long long shown_lot, const std::vector<lot_row>& rows, bool cash_recd,
                    const last_year* ly, table::filesystem& fs = table::disk());

// The lot print: the receipt list cursor `tmp` over rec_det's rows of the date
// (and lot, when not 0) in entry-number order.
table::area& fill_lot_print(table::session& s, base::date day, long long lot);
// \xlsfile\reclist.pdf
inline constexpr const char* lot_pdf = "\\xlsfile\\reclist.pdf";

inline constexpr const char* billrec_title = "Cash Receipts Bill Wise";
inline constexpr const char* enter_series = "Enter Invoice Series";
inline constexpr const char* invoice_not_found = "Invoice Not Found";
inline constexpr const char* invoice_in_cash = "This Invoice in Cash";
inline constexpr const char* party_not_found = "Party Code Not Found";
inline constexpr const char* nothing_pending = "Nothing Pending Against This Invoice";
inline constexpr const char* exceeds_pending = "Received Amount Can't Exceed Pending Amount";
inline constexpr const char* cash_rule = "Accoarding To IT.Rules More then 20000/- in cash Not Allowed";
inline constexpr const char* last_year_missing = "Last Year Not Found ";
inline constexpr const char* data_saved = "Data Saved ";
inline constexpr const char* saving = "Please Wait ..... Record Saved.....";
inline constexpr const char* enter_date = "Enter Date";
inline constexpr const char* sure_close = "Are You Sure To Close";
inline constexpr const char* lot_changed_note = "Another user saved a lot meanwhile: these receipts are lot ";

}  // namespace vemo::ledger::receipts
