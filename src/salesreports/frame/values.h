#pragma once
// The value rules of the sale reports, as functions of a line and its header
// (each rounding half away from zero):
//   V1 bill discounts: im_disc1..im_disc3 (when not 0) and im_disc4 (when above
//      0) taken off id_amt in turn, each the running amount times the percent /
//      100 rounded to whole rupees; none for an item with item_disyn "N" or
//      without a header;
//   V2 the value: id_taxable when not 0, else V1 less id_netdisc;
//   V3 with tax: for a line without taxable value the tax at the line's GST rate
//      sum (mul_tax "Y") or the bill's im_tax, rounded to rupees, plus its
//      surcharge at schg_per rounded to rupees; then every line's GST amounts
//      and cess;
//   V4 a return: id_amt less im_disc1..im_disc3 as V1, the tax backed out when
//      im_incl is "Y" (to 2 decimals), with tax at id_tax or im_tax plus
//      surcharge; a note of kind "C" counts negative;
//   V5 sold or free: id_free is free; id_qty is free when the line is worth
//      nothing;
//   V6 cancelled: a cancelled document or line counts in no analysis;
//   V8 a bill-wise row's amounts and discounts.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::frame {

using base::decimal;

// The columns of a sale or return line the rules read.
struct sale_line {
  uint32_t recno = 0;
  std::string vr, sr, ccode, icode, cancel, idesc;  // trimmed
  long num = 0;
  base::date date;
  decimal qty, free, rate, amt, taxable, netdisc, mrp;
  decimal sgstrt, cgstrt, igstrt, sgstamt, cgstamt, igstamt, agstamt, extcess;
  decimal tax, schgper;  // id_tax, id_schgper (returns)
  decimal tdrt, disc, cdrt, td, cd, discrs, wgt;
  // Special trade discount, special discounts 1 and 2 (sale lines); the
  // purchase's own serial and the supplier's bill number (purchase lines).
  decimal spltdrt, spltd, sp1per, sp1amt, sp2per, sp2amt;
  long pno = 0;
  std::string bno;
  decimal pack;          // id_pack
  decimal inch1, inch2;  // id_inch1, id_inch2: the two sizes
  long pcs = 0;          // id_pcs
  decimal bags;          // id_bags
};

// The columns of a document header the rules read.
struct doc_header {
  std::string vr, sr, ccode, agent, cancel, incl, pty, ptyad1, ptyad2, ptytown;  // trimmed
  long num = 0;
  base::date date;
  decimal disc1, disc2, disc3, disc4, tax, schg_per, net_amt;
};

// V6 in every analysis: a cancelled bill or note (im_cancel "Y"), or a cancelled
// line (id_cancel "Y"), is no sale and no return. The line source (lines.h) gives
// live lines only; a report reading headers leaves out the cancelled ones by this.
inline bool cancelled(const doc_header& h) { return stock::lists::cancel_marked(h.cancel); }
inline bool cancelled(const sale_line& l) { return stock::lists::cancel_marked(l.cancel); }

decimal v1_bill_discounts(const sale_line& l, const doc_header* h, bool item_takes_discounts);
decimal v2_value(const sale_line& l, const decimal& v1);
decimal v3_with_tax(const sale_line& l, const decimal& v2, const doc_header* h, bool mul_tax);
// A sale line's value by V1, V2 and (with tax) V3.
decimal sale_value(const sale_line& l, const doc_header* h, bool item_takes_discounts,
                   bool add_tax, bool mul_tax);
// A return's value, signed (V4).
decimal return_value(const sale_line& l, const doc_header* h, bool item_takes_discounts,
                     bool add_tax, bool mul_tax);
// The sign of a return of the header's kind: -1 for "C", else 1.
int return_sign(const doc_header* h);

struct quantities {
  decimal sold, free;
};
// V5: the line's quantities, free when `worthless`.
quantities v5_quantities(const sale_line& l, bool worthless);

// V8: the amount (id_taxable, else id_amt), the rate (amount / quantity to 2
// decimals; 0 at quantity 0), the amount with tax, the trade discount percent
// and amount.
struct bill_row_values {
  decimal amount, rate, with_tax, td_percent, td_amount;
};
bill_row_values v8_values(const sale_line& l);

}  // namespace vemo::salesreports::frame
