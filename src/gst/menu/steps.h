#pragma once
// What the GST module menu's buttons prepare before they open their forms: the
// document context (`vr`, `invsr`, `num`, `showdet`, `fstload`), the tables the
// form expects, opened when needed (an open area is used as it is) and put on
// the last document of the kind, and the line cursor in the button's layout.
// A step returns the number of the document the form opens on (0 for none).
// Tables stay open afterwards; a button's filter stays on its table until the
// next button that uses the table sets its own.
#include <functional>
#include <string>
#include <vector>

#include "gst/menu/cursors.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::gst {

// The sale buttons (A, B, C, D, E and the manual bill book): `kind` G, U, S, B, P
// or M. With `mul_sr` "Y" and no default series, `ask_series` (when given) puts
// the letter typed in `ctx.doc.invsr`; without it the blank series is taken.
// `check` lists the missing numbers when `checkmis` is "Y": `show` gets them
// when there are any. Returns `im_num` of the kind's last bill in its series.
long sale_steps(table::session& s, runtime::context& ctx, const std::string& kind, bool check,
                const std::function<void()>& ask_series,
                const std::function<void(const std::vector<long>&)>& show);

// The numbers missing between the lowest and the highest bill number of `kind`
// and `series` in `billmst` (walked once by the tag `imvrnum`), ascending; none
// when the kind has no bill. Fills the cursor `misbill` with them, made anew.
std::vector<long> missing_bills(table::session& s, const std::string& kind,
                                const std::string& series);

// Proforma invoice, quotation, sale order (`kind` F, Q, D) over `saleret`.
long proforma_steps(table::session& s, runtime::context& ctx, const std::string& kind);
// Credit and debit notes against sales (`kind` C, D) over `srmst`.
long note_steps(table::session& s, runtime::context& ctx, const std::string& kind);
// Delivery challan, goods sent and received after job work (G, J, R) over `chlmst`.
void challan_steps(table::session& s, runtime::context& ctx, const std::string& kind,
                   challan_layout layout);
// GST purchases (`order` false) and purchase orders over `purmst`: `im_pno` of the
// last document.
long purchase_steps(table::session& s, runtime::context& ctx, bool order);
// Debit (`kind` D) and credit (C) notes on purchases over `prmst`: `im_num`.
long purchase_note_steps(table::session& s, runtime::context& ctx, const std::string& kind);
// The invoice setup: `actmst`, `printset` and `invsetup` open.
void setup_steps(table::session& s);
// The item group and item master: `grp_mst` (and `items`) open, on their last rows
// when the button opened them.
void group_steps(table::session& s);
// "S. Bulk Eway Bill": every table closed; billmst, billdata, actmst, items,
// printset and invsetup opened; `tmpbill` and `eway` made empty.
void bulk_eway_steps(table::session& s);
void item_steps(table::session& s);

}  // namespace vemo::gst
