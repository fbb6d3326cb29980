#pragma once
// The agent commission report and the agent sale report over the bill headers.
//   agent_list        tmpagt (sel, agt_code, agt_name) from agtmst in name
//                     order, agents whose code has the value 0 left out.
//   agent_commission  tmpcomm: for each agent of tmpagt (all, or those marked
//                     "Y") its bills by imagt, read in kind, number and date
//                     order (the serial srn counts them so), of the period and
//                     not cancelled; the base, rate and commission by the
//                     chosen basis; with the item detail, a row per line of the
//                     bill (by idvrnum) after it. Ordered by agent name, bill
//                     date, then kind and series, ties in the order read.
//   agent_sale        tmpcomm: for each agent of agtmst in name order (all, or
//                     the one picked) its parties in name order with the total
//                     of their bills under it in the period; parties of 0 left
//                     out, the others numbered 1, 2, ... within the agent.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

// The cash party's code: its bills carry the buyer's name and address.
inline constexpr const char* cash_party = "0001";

table::area& agent_list(table::session& s);

enum class basis { sale_amount = 1, bill_amount = 2, bill_qty = 3 };

struct agentrep_request {
  base::date from, to;
  bool selected = false;  // only the agents marked in tmpagt
  basis on = basis::sale_amount;
  bool item_detail = false;
};
table::area& agent_commission(table::session& s, const agentrep_request& r);

struct agtsale_request {
  base::date from, to;
  bool selected = false;  // only the agent `agtcode`
  std::string agtcode;
  bool bill_amount = false;  // im_net_amt in place of im_txb_amt
};
table::area& agent_sale(table::session& s, const agtsale_request& r);

// The hypothecation report: tmpcomm of the bills whose lines name a
// financier (v_hypocd, a row of agtmst), one row per bill and financier, for
// the financiers of tmpagt (all, or those marked), bills of the period and not
// cancelled, with the taxable amount; ordered as the commission report.
struct hyporep_request {
  base::date from, to;
  bool selected = false;
};
table::area& hypothecation(table::session& s, const hyporep_request& r);

// The commission on the bill's weight: tmpcomm, in the order made, for each
// agent of agtmst (stored order, or name order with `by_name`; all, or the one
// `agtcode`) its bills by imagt of the period and not cancelled, in kind,
// number and date order: a bill row (serial within the agent, net amount, the
// weight in commamt, the bill's rate or else the agent's agt_intt, and camt the
// weight times the rate / 100 in whole rupees), then a row per line of the bill.
struct weight_commission_request {
  base::date from, to;
  bool selected = false;
  std::string agtcode;
  bool by_name = false;
};
table::area& weight_commission(table::session& s, const weight_commission_request& r);
// `x` in `width` characters with `dec` decimals, fewer when it does not fit,
// asterisks when even its whole-number digits do not.
std::string fitted(const base::decimal& x, int width, int dec);

}  // namespace vemo::salesreports::agent
