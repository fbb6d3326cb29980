#pragma once
// A sale year whose accounts carry the town, state, address, salesman group,
// beat day, nature, GSTIN and mark, and whose bill headers carry the series,
// cash or credit, gross, taxable and net amounts; bills added by bill(), each
// kept for the tests' plain recomputes.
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

  explicit party_year(const std::string& prefix) : sale_year(prefix) {
    s->close_all();
    make(year, "actmst",
         {C{"am_code", 'C', 4}, C{"am_name", 'C', 50}, C{"am_town", 'C', 25}, C{"am_state", 'C', 35},
          C{"am_add1", 'C', 60}, C{"am_grp", 'C', 20}, C{"am_tour", 'N', 5}, C{"am_beat", 'N', 3},
          C{"am_type", 'C', 4}, C{"am_gstin", 'C', 15}, C{"select", 'C', 1}});
    make(year, "billmst",
         {C{"im_vr", 'C', 1}, C{"im_sr", 'C', 1}, C{"im_num", 'N', 6}, C{"im_date", 'D'},
          C{"im_ccode", 'C', 4}, C{"im_agcode", 'C', 4}, C{"im_cancel", 'C', 1}, C{"im_bc", 'C', 1},
          C{"im_disc1", 'N', 5, 2}, C{"im_incl", 'C', 1}, C{"im_tax", 'N', 5, 2},
          C{"im_grs_amt", 'N', 12, 2}, C{"im_txb_amt", 'N', 12, 2}, C{"im_net_amt", 'N', 12, 2}});
    make(year, "gp_mast", {C{"gp_name", 'C', 40}, C{"gp_code", 'C', 4}});
  }
  void account_of(account a) {
    stock_year::rows(*s, "actmst",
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
