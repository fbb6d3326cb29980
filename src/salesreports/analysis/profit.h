#pragma once
// The profit reports:
//   pfrep  per item and agent, the period's bills (every kind, cancelled bills
//          and lines left out; one agent or all) in imvrnum order, their lines read once by
//          document: the sale amounts, the quantities (whole numbers) and the
//          cost, each line's quantity at its id_pack when not 0, else at the
//          item's item_rate4; rows without a sale amount dropped; into tmpexp
//          in item-name order, numbered into sn;
//   itmpf  per item (name order; one group or all) with a net sale quantity:
//          the period's sale lines (id_taxable, else id_amt) not cancelled,
//          less the notes' lines (a debit note "D" adds), each item's lines a
//          prefix run of idicdt; the cost of the net quantity at the last
//          purchase rate up to the end date (else the opening rate, else
//          item_rate4) or at the average over the opening stock and the
//          purchases up to the end date; into tmpcomm, numbered into srn.
// A quantity beyond pfrep's five digits, or a serial beyond its four, stops
// the run with a message naming the item.
#include <functional>
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

struct pfrep_request {
  base::date dt, dt1;
  std::string agtcd;  // blank: every agent
};

// tmpexp made anew from the open billmst, billdata, items and agtmst; on its
// first row.
table::area& pfrep_report(table::session& s, const pfrep_request& r);

struct itmpf_request {
  base::date dt, dt1;
  std::string grpcd;     // blank: every group
  bool average = false;  // "Avg. Pur. Rate", else "Last Pur.Rate"
};

// tmpcomm made anew from the open items, billdata, srdata and purdata; on its
// first row. `progress` is told each item's name.
table::area& itmpf_report(table::session& s, const itmpf_request& r,
                          const std::function<void(const std::string&)>& progress = {});

}  // namespace vemo::salesreports::analysis
