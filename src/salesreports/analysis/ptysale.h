#pragma once
// The party-wise bill-wise sale and the party-wise item-wise month quantities.
//   ptysale  the sundry debtors (am_type "1004") and creditors ("0602") in
//            name order, all or those marked `select` "Y"; each account's
//            bills of the period read once along imcdedt and put in
//            kind-and-number order (the serial srn counts them so), cancelled
//            bills left out; the mark of every listed account cleared after
//            its bills; `tmpty` in party name, then bill number order.
//   ptyqty   one pass of billdata along idccic: each live line of the period
//            (of a marked party, of an item of a marked group when asked)
//            adds id_qty to its party-and-item row's calendar month, id_free
//            not counted; rows of 0 dropped, the rest by party, then item
//            name, numbered into sr with the total ttmon; marks untouched.
// Neither reads returns or notes.
#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

struct ptysale_request {
  base::date dt1, dt2;
  int opt1 = 1;  // 1 all parties, 2 the marked ones
  int opt2 = 1;  // 1 the gross sale value, 2 the net bill
};
table::area& party_bills(table::session& s, const ptysale_request& r);

struct ptyqty_request {
  base::date dt, dt1;
  bool marked_parties = false;
  bool marked_groups = false;
};
table::area& party_item_months(table::session& s, const ptyqty_request& r);

}  // namespace vemo::salesreports::analysis
