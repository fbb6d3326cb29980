#pragma once
// What the VAT billing menu decides and prepares, without windows: which buttons
// it shows, and the counter-sale button's steps.
#include <functional>
#include <string>

#include "runtime/context.h"
#include "table/session.h"

namespace vemo::vat {

// The menu's opening rules.
struct menu_face {
  bool tin = false;          // "A. Vat -Invoice", "E. Export Invoice", "H  Vat -Sale Return"
  bool estimate = false;     // the retail button reads "ESTIMATE " (prnstyle "ES")
  bool pcs_stock = false;    // "Pcs Wise Stock" (sawsize "Y")
  bool repost = false;       // "V. Repost Invoice" (user ADMINISTRATOR)
  bool repost_runs = false;  // its click opens repost: no TIN and no GSTIN
  bool counters = false;     // counter memos instead of the VAT cash bill (counters "Y")
};
menu_face face_of(table::session& s, const runtime::context& ctx);

// The counter-sale button with counters on, for counter `kind` ("A" or "B"):
// billmst in order imvrnum, limited to the kind, on its last memo; returns that
// memo's number (0 when the counter has none).
long counter_steps(table::session& s, const std::string& kind);

// The bill buttons A, B, C without counters, D and E, for `kind` V, R, C, S or E:
// fstload on, vr the kind, invsr one blank, num 0, showdet from itemshow;
// tmpbill made empty in the VAT line layout (the export variant for E; for S and
// E with short_srch "Y" the tag itmshort on id_grpnm, left inactive); billmst in
// order imvrnum. With mul_sr "Y", `ask_series` (when given) sets ctx.doc.invsr and
// billmst is limited to the kind and that series, otherwise to the kind; it is
// left on the last of those bills. Returns that bill's number, 0 when none.
long bill_steps(table::session& s, runtime::context& ctx, const std::string& kind,
                const std::function<void()>& ask_series);

// The other document buttons, each setting the context as its form reads it,
// making its line cursor empty and leaving its document table limited to the
// kind on the last document; the number is that document's (0 when none).
// "F. Performa  Invoice": kind R of saleret (tmpbill with itmshort active).
long performa_steps(table::session& s, runtime::context& ctx);
// "H  Vat -Sale Return" (S) and "I  Retail-Sale Return" (L) over srmst.
long sale_return_steps(table::session& s, runtime::context& ctx, const std::string& kind);
// "1. Sale Order": kind O of somst (tmpbill with itmshort active).
long sale_order_steps(table::session& s, runtime::context& ctx);
// "G. Tax Free Sale": kind R of billmst, invsr empty, the tax-free tmpsale.
void tax_free_steps(table::session& s, runtime::context& ctx);
// "K. Purchase Order": kind O of pomst, the purchase-order tmpsale.
void purchase_order_steps(table::session& s, runtime::context& ctx);
// "J. Purchases": the purchase tables open, kind P of purmst; returns im_pno.
long purchases_steps(table::session& s, runtime::context& ctx);
// "Y. Purchases Return": prmst without a filter, on its last row; returns im_num.
long purchase_return_steps(table::session& s, runtime::context& ctx);

}  // namespace vemo::vat
