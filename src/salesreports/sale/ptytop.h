#pragma once
// The party-wise sale of the chosen item groups (ptytop, and grpptsum of the
// analyses): the accounts of actmst in name order (with `marked` only those of
// `select` "Y"); a party without any bill is passed over after one seek along
// imcdedt; each of its bills of the period that is not cancelled (im_cancel)
// has its lines read along idvrnum. A line counts when its item is missing, or
// when the item's group row is marked grp_yn "Y"; its value is V1 on the bill
// (ptytop) or the stored id_amt (grpptsum), V5 on that value. A bill whose
// counted value is 0 adds nothing; otherwise the party's row (made on first
// use with "name town", its name kept from then on) takes the bill's figures
// and, with `bill_figures`, the whole bill's net, taxable and discount amounts.
#include "base/date.h"
#include "salesreports/sale/topitem.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct party_sale_request {
  base::date dt, dt1;
  bool marked = false;        // "Party" Selective
  bool discounts = true;      // the value by V1, else the stored id_amt
  bool bill_figures = false;  // bamt, txbamt and discamt of the counted bills
};

// One pass over the open actmst, items, grp_mst, billmst and billdata.
void party_sale_pass(table::session& s, const party_sale_request& r, top_rows& rows);

}  // namespace vemo::salesreports::sale
