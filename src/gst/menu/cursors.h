#pragma once
// The line cursors of the GST documents, created empty in the layout of the menu
// button that opens the document's form, and found by name by everything the form
// opens: `tmpbill` (sale-side lines), `purtmp` (purchase-side lines), `tmpsale`
// (challan lines) and `misbill` (the missing bill numbers).
//
// A cursor has no tags: rows keep the order they were added in. Creating one under
// a name in use replaces the old area, rows and all, and selects the new one. The
// decimals of `id_qty` in `tmpbill` and `tmpsale` are `prn_dec` of `printset` when
// the cursor is made; a later change of `prn_dec` leaves a made cursor as it is.
// The table engine refuses a number wider than its field (table_error naming the
// column); text goes in through gst/lines.h, which refuses text wider than its field.
#include <string_view>

#include "table/area.h"
#include "table/field.h"
#include "table/session.h"

namespace vemo::gst {

// The variants of `tmpbill`, by the menu buttons that make them.
enum class sale_layout {
  tax_invoice,     // A: GST tax invoice (G)
  unregistered,    // B: tax invoice to an unregistered party (U); manual bill book (M)
  bill_of_supply,  // D: bill of supply (B)
  cash_sale,       // C: cash counter sale (S)
  export_invoice,  // E: export invoice (P)
  proforma,        // R, S, T: proforma invoice (F), quotation (Q), sale order (D)
  note,            // G, H: credit and debit note against a sale (C, D)
};

// The variants of `purtmp`.
enum class purchase_layout {
  purchase,     // I: GST purchase (G)
  order,        // U: purchase order (O)
  debit_note,   // J: debit note on a purchase (D)
  credit_note,  // K: credit note on a purchase (C)
};

// The variants of `tmpsale`.
enum class challan_layout {
  delivery,      // N: delivery challan (G)
  job_sent,      // O: goods sent for job work (J)
  job_received,  // P: goods received after job work (R)
};

// The `tmpbill` layout of a sale invoice kind (`vr` G, U, B, S, P or M). Throws
// base::failure for another letter.
sale_layout sale_layout_of(std::string_view kind);

// The layouts, with `id_qty` at `prn_dec` decimals where it follows the setting.
table::structure tmpbill_layout(sale_layout which, int prn_dec);
table::structure purtmp_layout(purchase_layout which);
table::structure tmpsale_layout(challan_layout which, int prn_dec);
table::structure misbill_layout();

// `prn_dec` of `printset`: 0 to 9; 2 when the table, its column or its row is
// missing; never more than the decimals of `id_qty` in `billdata` (the lines'
// table, whose copies hold at least as many). Opens `printset` when it is not
// open (so it is selected then).
int prn_dec(table::session& s);

// The cursors, made empty and selected. The forms without `prn_dec` read it
// from `printset` (prn_dec() above).
table::area& create_tmpbill(table::session& s, sale_layout which, int prn_dec);
table::area& create_tmpbill(table::session& s, sale_layout which);
table::area& create_purtmp(table::session& s, purchase_layout which);
table::area& create_tmpsale(table::session& s, challan_layout which, int prn_dec);
table::area& create_tmpsale(table::session& s, challan_layout which);
table::area& create_misbill(table::session& s);
// The cursor `eway` of the bills chosen for bulk e-way bills, empty: vr, sr, num,
// numdt, invamt, pname, pgstin, pos, pin, tptnm, tptgstin, veh, km.
table::area& create_bulk_eway(table::session& s);

// `tmpbill` of the VAT side's sale orders, with `id_qty` at `prn_dec` decimals,
// made empty with its tag `itmshort` on id_grpnm; record order stays selected.
table::area& create_sale_order_tmpbill(table::session& s, int prn_dec);
table::area& create_sale_order_tmpbill(table::session& s);

}  // namespace vemo::gst

namespace vemo::gst {

// The line cursors of the VAT billing menu, by the buttons that make them: the
// VAT line layout of `tmpbill` (68 fields) and its variants, and the lists of
// `tmpsale` and `purtmp` of the other buttons.
enum class vat_layout {
  bill,             // A, B, C, D: tmpbill, the VAT line layout
  export_bill,      // E: tmpbill
  proforma,         // F: tmpbill
  sale_return,      // H, I: tmpbill
  sale_order,       // 1: tmpbill
  purchase_order,   // K: tmpsale
  challan,          // L: tmpsale
  tax_free,         // G: tmpsale
  purchase,         // J: purtmp
  purchase_return,  // Y: purtmp
};

// "tmpbill", "tmpsale" or "purtmp".
const char* vat_cursor_name(vat_layout which);
// The layout, with the quantity at `prn_dec` decimals where it follows the setting.
table::structure vat_cursor_layout(vat_layout which, int prn_dec);
// The cursor made empty under its name (replacing one of that name) and selected.
table::area& create_vat_cursor(table::session& s, vat_layout which, int prn_dec);
table::area& create_vat_cursor(table::session& s, vat_layout which);

}  // namespace vemo::gst
