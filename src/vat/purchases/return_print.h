#pragma once
// The print data of a VAT-era debit note (purchase return) and of a VAT-era
// purchase bill: what the layouts `prret`/`prret1` and `purprn1`/`purprn2` read.
// One routine for both; the bill's differences are options (its header table
// `purmst`, the "LESS DISCOUNT" line, the layouts, the PDF and the mail subject).
//
// print_data() reads the header row on which the header table stands, its party
// in actmst (by act_code) and the lines in purtmp (left unchanged, at their first
// row). It fills `taxcalc` afresh (made when missing) and replaces `tmpbill` by an
// empty one-column cursor; it writes no table row. Exact decimals, ROUND half
// away from zero.
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "gst/notes/debit_print.h"
#include "runtime/context.h"
#include "table/session.h"
#include "vat/purchases/totals.h"

namespace vemo::vat::purchases {

struct print_kind {
  std::string header = "prmst";
  bool less_discount = false;             // the bill's "LESS DISCOUNT" line (im_dis2amt)
  std::string layout = "prret1", fallback = "prret";
  std::string pdf = "DBNOTE.pdf";         // in \xlsfile\ .
  std::string subject = "DB.NOTE ";       // of the mail: + kind-number Dated date
  std::string title = "Debit Note Print";
  std::string number_caption = "DR.No.";
};
// The debit note's and the purchase bill's.
print_kind return_print();
print_kind bill_print();

// The rates of the lines of non-zero quantity, ascending, each with the amount of
// all its lines (zero quantity included) less the special discount % in whole
// rupees, and its tax at 2 decimals; a rate of amount 0 has no row.
struct print_line {
  decimal qty, amt, ptax;
};
std::vector<rate_row> print_rates(const std::vector<print_line>& lines, const decimal& disc1);

// The header amounts of the summary block.
struct summary_amounts {
  decimal grs_amt, disc1, dis1amt, taxamt, schgper, schg_amt, postage, dis2amt, frtamt, ro,
      net_amt;
};
// The 16 lines of the summary block `ad` (unused ones 35 blanks): TOTAL, LESS DISC,
// Tax Amount, Surcharge, POSTAGE, (LESS DISCOUNT), FREIGHT, R/OFF, the rule, NET
// AMOUNT, the rule, the rate heading and one line per rate; past 16 lines every
// line is kept.
std::vector<std::string> summary_block(const summary_amounts& a, const std::vector<rate_row>& rates,
                                       bool less_discount);

// The copy caption of copy n: "ORIGINAL COPY", "SECOND COPY", "THIRD COPY", else empty.
std::string copy_caption(int n);

// The mail subject: "DB.NOTE D-12 Dated 05/07/2024".
std::string print_subject(const print_kind& k, std::string_view kind, long long num,
                          base::date day);

// The values of the document the header table stands on (found false when none):
// every header column (IM_*), every actmst column of the party (AM_*, blank when
// missing), RUPEES, AGFORM, AD_1 ... AD_n and ADTEXT, and the company's ORG_*.
gst::notes::debit_print print_data(table::session& s, const runtime::context& ctx,
                                   const print_kind& k);

// The layout to run: the kind's layout when present in `folder`, else its fallback.
std::string print_layout(const print_kind& k, const std::string& folder);

}  // namespace vemo::vat::purchases
