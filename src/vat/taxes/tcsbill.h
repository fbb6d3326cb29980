#pragma once
// The TCS threshold check: into the cursor `overamt`, every account (by name,
// the cash account "0001" never) whose sales bills of the year reach `amount`,
// numbered 1, 2, ... in that order. The bills are summed by party in one pass
// over billmst (cancelled bills left out): the net amount im_net_amt, or
// "Without Tax" the taxable value im_txb_amt.
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat::taxes {

struct tcsbill_request {
  base::decimal amount;
  bool net = true;  // "Net Bill"; false "Without Tax"
};

table::area& tcsbill(table::session& s, const tcsbill_request& r);

}  // namespace vemo::vat::taxes
