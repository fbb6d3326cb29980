#pragma once
// The store of a proforma invoice (kind F), quotation (Q) or sale order (D): one
// header row in `saleret` and one row per line in `saletrn`, keyed by kind and
// number (tags imvrnum and idvrnum; the series is blank). Nothing is posted: the
// save goes through the one document posting as table rows only (no voucher, no
// stock row, no balance, no audit row), whole or not at all, also when the
// process is killed. Besides the document only the party's `am_tran`,
// `am_agcode` and `am_sltype` in `actmst` change, under its record lock.
//
// The document is a sale_bill whose header holds saleret's columns by upper-case
// name (as scatter gives them): on add the entry form blanks it, on modify it is
// the stored row, so a column that nothing here sets keeps its value. No widgets
// and no messages: the caller tells the user.
#include <string>
#include <string_view>

#include "gst/sales/bill.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::proforma {

// The kind letter and the number right-aligned in 5 ("F   12").
std::string pro_key(std::string_view kind, long num);
// The header row of the kind's document `num` in `saleret` (by tag imvrnum), 0 when
// there is none. The area's order and row are left as they were.
uint32_t pro_row(table::area& saleret, std::string_view kind, long num);
// The highest number of the kind + 1 (1 for the first); deleted rows do not count.
long next_pro_number(table::area& saleret, std::string_view kind);

enum class pro_outcome {
  stored,          // saved (modes 1, 2) or deleted (mode 3)
  not_authorised,  // net amount 0 and no delete right (org_indel "N")
  zero_net,        // net amount 0: nothing stored, nothing removed
  not_found,       // delete: the document is not stored
};

struct pro_result {
  pro_outcome outcome = pro_outcome::stored;
  long num = 0;  // the number the document was stored under (or deleted)
};

// `bill.addmod` 1 add, 2 modify, 3 delete of document `bill.kind` + the header's
// IM_NUM. Adding, a number that is 0 or taken by now becomes the kind's highest +
// 1, drawn under saleret's append lock. Modifying, the stored rows of that kind
// and number go, wherever saleret stands (a document deleted meanwhile is stored
// anew). Lines: every visible row of `lines` (tmpbill) whose id_qty + id_free is
// not 0, in order, with the shared columns and the document's kind, number, date,
// party, blank series and goods/services letter. The header takes the totals
// record's columns, the consignee (for F, or a party whose am_ms is "D"), the
// note, IM_GS of the sale type, IM_OK "Y" and the user. On success bill.header
// holds the number used and IM_SR is blank; ctx.doc.invsr is set blank. A modify
// or delete of a document no longer the one `bill.shown` (shown_bill: its header
// and saletrn lines) is refused with ledger::document_changed. Throws
// base::failure when a value does not fit or a write fails (nothing changed).
pro_result propost1(table::session& s, runtime::context& ctx, sale_bill& bill, table::area* lines,
                    table::filesystem& fs = table::disk());

}  // namespace vemo::gst::proforma
