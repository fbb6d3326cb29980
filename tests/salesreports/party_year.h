#pragma once
// A sale year with accounts (town, state, address, salesman group, beat day,
// nature) and bill headers (series, cash or credit, gross, taxable and net
// amounts) added by helpers, each kept for the tests' plain recomputes.
#include <string>
#include <vector>

#include "sale_year.h"

namespace vemo::testing {

struct party_year : sale_year {
  struct account {
    std::string code, name, town, state, add1, grp, type;
    long tour = 0;
  };
  struct bill_head {
    std::string vr, sr, ccode, bc, cancel;
    long num = 0;
    base::date date;
    decimal grs, txb, net;
  };
  std::vector<account> accounts;
  std::vector<bill_head> bills;

  explicit party_year(const std::string& prefix) : sale_year(prefix) {}
  void account_of(account a) {
    master(*s, "actmst",
                     {{{"am_code", value(a.code)}, {"am_name", value(a.name)}, {"am_town", value(a.town)},
                       {"am_state", value(a.state)}, {"am_add1", value(a.add1)}, {"am_grp", value(a.grp)},
                       {"am_tour", value(static_cast<long long>(a.tour))}, {"am_type", value(a.type)}}});
    accounts.push_back(std::move(a));
  }
  void bill(bill_head b) {
    stock_year::rows(*s, "billmst",
                     {{{"im_vr", value(b.vr)}, {"im_sr", value(b.sr)}, {"im_num", value(static_cast<long long>(b.num))},
                       {"im_date", value(b.date)}, {"im_ccode", value(b.ccode)}, {"im_bc", value(b.bc)},
                       {"im_cancel", value(b.cancel)}, {"im_grs_amt", value(b.grs)},
                       {"im_txb_amt", value(b.txb)}, {"im_net_amt", value(b.net)}}});
    bills.push_back(std::move(b));
  }
  const account* account_by_code(const std::string& code) const {
    for (const account& a : accounts)
      if (a.code == code) return &a;
    return nullptr;
  }
};

}  // namespace vemo::testing
