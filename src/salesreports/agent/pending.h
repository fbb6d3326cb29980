#pragma once
// The agent-wise pending payment and the party-wise agent report.
//   agtbill  one agent's credit bills (not cash memos, not cancelled) of the
//            period and the collection day, in kind, number and date order,
//            each less what the receipts' settlement lines (rec_det, read
//            once) paid against it: a line of the bill's party meeting it by
//            the one bill key (ledger/bill_key.h), its series compared only
//            when the company keeps series; rows of balance 0 dropped, the
//            rest numbered.
//   ptyagt   for each party in name order (or the one chosen) its total of
//            the period's live bills, and under it the amount billed through
//            each agent in agtmst's current order (or the one chosen).
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

inline constexpr const char* select_day = "Select Collection day";
inline constexpr const char* enter_salesman = "Enter Salesman Name";
// The collection days of the bills, "All Days" one of them.
inline constexpr const char* collection_days[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                                  "Thursday", "Friday", "Saturday", "All Days"};

struct agtbill_request {
  base::date from, to;
  std::string agtcode, colday;
  bool series = false;  // mul_sr "Y": a settlement names the bill's series too
};
table::area& pending_bills(table::session& s, const agtbill_request& r);

struct ptyagt_request {
  base::date from, to;
  std::string actcd;  // one party when not empty
  std::string agtcd;  // one agent when not empty
};
table::area& party_agents(table::session& s, const ptyagt_request& r);

}  // namespace vemo::salesreports::agent
