#pragma once
// `itemgst`, the GST item report: item by item, what the sales of a period sold
// (quantity at a price, free quantity, taxable value, SGST, CGST, IGST, cess and
// extra cess), less the credit notes and plus the debit notes of the period when
// asked, into the cursor `topitem` (tag `iname`, in item-name order).
//
// Groups are walked by group_name, each group's items by item_desc; items whose
// group code is in no group row never appear. Each item's sale lines come
// through billdata's idicd; the period's note headers (srmst) are read once, their
// lines through srdata's idvrnum. After its items, a group's mark grp_yn is
// blanked (and flushed): a second selective run without new marks is empty.
//
// Money is exact at two decimals; a note's tax within the state is split as
// SGST = ROUND(tax / 2, 2) and CGST = tax - SGST, so the halves add up to it.
// Opens what it needs by name (grp_mst, items, billdata, srmst, srdata,
// invsetup). Table failures throw table_error.
#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst {

struct itemgst_request {
  base::date from, to;     // dt, dt1
  bool selective = false;  // choice2 = 2: only the groups marked "Y"
  bool notes = true;       // check3: credit and debit notes count
};

table::area& itemgst(table::session& s, const itemgst_request& r);

// The cursor topitem, empty, with its tag iname.
table::area& create_topitem(table::session& s);

}  // namespace vemo::gst
