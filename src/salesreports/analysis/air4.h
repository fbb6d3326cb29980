#pragma once
// The cash billing, export benefit and size-wise reports:
//   airbill  the parties (name order, the cash account "0001" passed over)
//            whose cash bills (im_bc "C") of the year, cancelled ones left
//            out, add up to at least the threshold: the net amounts, or
//            without tax the taxable amounts im_txb_amt; one pass of billmst
//            summed per party; into overamt, numbered into sr;
//   exporep  the period's export bills (sale type of scope "O" in invsetup,
//            not the cash account, not cancelled) with a duty drawback, RoDTEP
//            or RoSCTL amount, in imvrnum order; into tmpcomm in party-name
//            order, numbered into srn;
//   flexrep  every live sale line of the period of each party (name order;
//            one party or all) in kind and number order, with its sizes and
//            their product; into flexrep (tag on party name, date, number). A
//            size of 100 or more stops the run with a message naming the line.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

// "Enter Amount" when the threshold is 0.
inline constexpr const char* enter_amount = "Enter Amount";

table::area& airbill_report(table::session& s, const base::decimal& threshold, bool without_tax);

table::area& exporep_report(table::session& s, base::date from, base::date to);

// `ptycd` blank: every party.
table::area& flexrep_report(table::session& s, base::date from, base::date to,
                            const std::string& ptycd);

}  // namespace vemo::salesreports::analysis
