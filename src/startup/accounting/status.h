#pragma once
// The figures of the accounting main form's status panel (`frncalc`): the year's
// sales, purchases, cash in hand, debtors and creditors, the differences, the
// largest negative cash balance and the VAT quarter computation, into the
// context's frn* members; on request (ctx.doc.showdet 1) the rows behind the figures
// asked for, in the cursor `detail`.
//
// One call reads each table it needs once: vou_trn in one scan whatever the
// figures asked for, actmst, vatsetup, vat15, stamp and setup in one scan each.
// It opens vatsetup, actmst, vou_trn, stamp, vat15 (and setup for the entry tax)
// when they are not open and leaves them open; it writes no table. Missing data
// gives zeros. Throws table_error when a table cannot be read.
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::startup {

// Figure codes, compared case-sensitively: "ALL", "GRSSALE", "GRSPUR", "CASH",
// "SDR", "SCR", "ncash", "opdiff", "trldiff", "qsale", "qpur", "qovat", "qcst",
// "qinvat", "qentry", "QDET"; any other runs the common preparation only (the
// empty `detail`, the quarter in fdt/tdt and dt/dt1, frnvdt, frnrec, frnitc,
// frndep). A figure not computed keeps the value of the previous call.
void frncalc(table::session& s, runtime::context& ctx, runtime::messages& msg,
             std::string_view code);

// One quarter figure's detail for a quarter and period given (a VAT return's
// drill-down): the cursor `detail` as frncalc with showdet 1 fills it for the
// figure, the quarter's deposits from its vat15 row, reading no stamp.vatqtr and
// leaving the context (fdt, tdt, showdet, the panel's figures) and the current
// row of vat15 as they were.
struct quarter_figure {
  int quarter = 0;
  base::date from, to;
};
void frncalc(table::session& s, runtime::context& ctx, runtime::messages& msg,
             std::string_view code, const quarter_figure& q);

// Whether a leg's narration marks a deposit or transfer entry of a tax account
// ("VAT DEP.", "VAT TRF.", "CST DEP.", "CST TRF.", "AMT TRF."), which the VAT
// figures leave out.
bool transfer_narration(std::string_view desc);

// The empty cursor `detail`: code C(4), name C(40), town C(20), amount N(12,2).
table::area& create_detail(table::session& s);

// The date of the last voucher (in date, type, number order; empty without one).
base::date last_voucher_date(table::area& vou_trn);

// The quarter's net position: frnitc + frninvat + frnent + frndep - (frnovat + frncst).
base::decimal net_position(const runtime::context& ctx);

// An amount right-aligned in 12 characters with 2 decimals (stars when too wide).
std::string amount12(const base::decimal& x);

}  // namespace vemo::startup
