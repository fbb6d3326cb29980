#pragma once
// What the documents printed from the invoice form gather for their layouts, on
// the bill billmst stands on (its party by `im_ccode`): the bill's and the
// party's values, the HSN summary cursor `billsum` with the ship-to values, the
// sale voucher of the bill, the one-row cursors that drive letters, and the HSN
// check of the line cursor. Figures are the stored ones, summed exactly.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "entry/names.h"
#include "gst/sales/bills.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::gst::side {

using layout_values = std::map<std::string, table::value>;

// Every billmst column of the current row (IM_*, C_* ...) and every actmst column
// of its party (AM_*, blank when the account is missing), by upper-case name.
// With `cash_name`, the cash account (org_cc) takes the bill's typed name (or
// "CASH SALE"), address and town, its GSTIN goes into `gstin_var`, and a name
// "CASH IN HAND" reads "CASH SALE". `header`: the document's table (saleret for
// a proforma).
layout_values bill_values(table::session& s, const runtime::context& ctx, bool cash_name = false,
                          const char* gstin_var = "AM_GSTIN", const char* header = "billmst");

// The amount in words of the bill's net amount (RUPEES) and STR_AMT.
void amount_values(layout_values& v);

// The HSN summary of the bill: `billsum` made afresh from its billdata lines, one
// row per HSN and SGST, CGST and IGST rates, with the freight ("996791") and
// packing ("481910") rows; the ship-to values (AM_SUBS ... COUNTRY1) into `v`.
// A bill whose c_name is "CASH IN HAND" is rewritten as "CASH SALE".
table::area& hsn_summary(table::session& s, const runtime::context& ctx, layout_values& v);

// The HSN summary of a document that posts nothing (a proforma): `billsum` made
// afresh from the lines in `lines` of the document `header` stands on (by kind
// and number), as for a bill but without the charge and ship-to rows; empty when
// it stands on none.
table::area& document_hsn_summary(table::session& s, const char* header, const char* lines);

// The packing list of a bill other than export: tmpbill emptied and refilled with
// the bill's lines of billdata (same kind, series and number), id_iname the item's
// item_desc (blank when the item is missing) and sn the line's position; the
// party values of bill_values() with the cash party's GSTIN in AM_TIN, and TTQTY
// the total of id_qty. `t`: the document's tables (a proforma's saleret, saletrn).
layout_values packing_list(table::session& s, const runtime::context& ctx,
                           const doc_tables& t = sale_docs);

// The sale voucher of the bill: the first vou_trn leg in table order of type "SL"
// with the bill's kind, series and number; 0, an empty date and type when none.
entry::names::voucher_key sale_voucher(table::session& s);

// A one-row cursor of one blank column `abc` (fortmp, tmptrip, tmp).
table::area& one_row(table::session& s, std::string_view alias);

// The HSN check of the line cursor `lines` (tmpbill, or purtmp of the purchase
// notes) against hsn_sac: one "Wrong HSN : " row per line whose trimmed id_hsn is
// no trimmed hsn_code, blank lines included. Throws base::failure "HSN List Empty"
// when hsn_sac has no code at all.
std::vector<std::string> wrong_hsn(table::session& s, std::string_view lines = "tmpbill");

}  // namespace vemo::gst::side
