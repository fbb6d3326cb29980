/*
 * Writes agents, accounts and bills through small helpers that do two things per call: put the
 * rows in the session's tables, then keep the same values in a vector. Tests run a report on the
 * tables and work out the expected rows from the vectors, so a row written past the helpers
 * reaches the report but not the recompute.
 */
#pragma once
// A sale year for the agent reports: agents, accounts with town and state, and
// bills (the agent, series, cash buyer, taxable and net amounts, commission and
// weight; lines with the rate) added by helpers and kept for the tests' plain
// recomputes.
#include <string>
#include <vector>

#include "sale_year.h"

namespace vemo::testing {

struct agent_year : sale_year {
  struct agent {
    std::string code, name;
    decimal intt;
  };
  struct account {
    std::string code, name, town, state;
  };
  struct line {
    std::string icode;
    decimal qty, rate, amt;
  };
  // Tests fill this by position in braces, so the order of the members matters: swapping two of
  // one type would still compile and put values in the wrong columns. wgt stands last and may be
  // left out.
  struct bill_head {
    std::string vr, sr, agent, ccode, cancel;
    long num = 0;
    base::date date;
    decimal txb, net, agtcom;
    std::string pty, ad1, ad2;
    std::vector<line> lines;
    decimal wgt;
  };
  std::vector<agent> agents;
  std::vector<account> accounts;
  std::vector<bill_head> bills;

  explicit agent_year(const std::string& prefix) : sale_year(prefix) {}
  void agent_of(agent a) {
    stock_year::rows(
        *s, "agtmst",
        {{{"agt_code", value(a.code)}, {"agt_name", value(a.name)}, {"agt_intt", value(a.intt)}}});
    // Moved only after the row is written, which reads the same fields.
    agents.push_back(std::move(a));
  }
  void account_of(account a) {
    master(*s, "actmst",
                     {{{"am_code", value(a.code)},
                       {"am_name", value(a.name)},
                       {"am_town", value(a.town)},
                       {"am_state", value(a.state)}}});
    accounts.push_back(std::move(a));
  }
  void bill(bill_head b) {
    stock_year::rows(*s, "billmst",
                     {{{"im_vr", value(b.vr)},
                       {"im_sr", value(b.sr)},
                       {"im_num", value(static_cast<long long>(b.num))},
                       {"im_date", value(b.date)},
                       {"im_ccode", value(b.ccode)},
                       {"im_agcode", value(b.agent)},
                       {"im_cancel", value(b.cancel)},
                       {"im_pty", value(b.pty)},
                       {"im_ptyad1", value(b.ad1)},
                       {"im_ptyad2", value(b.ad2)},
                       {"im_agtcom", value(b.agtcom)},
                       {"im_txb_amt", value(b.txb)},
                       {"im_net_amt", value(b.net)},
                       {"im_wgt", value(b.wgt)}}});
    std::vector<changes> ls;
    // A line repeats the bill's kind, series, number, date and party, since it has no other tie to
    // its head.
    for (const line& l : b.lines)
      ls.push_back({{"id_vr", value(b.vr)},
                    {"id_sr", value(b.sr)},
                    {"id_num", value(static_cast<long long>(b.num))},
                    {"id_date", value(b.date)},
                    {"id_ccode", value(b.ccode)},
                    {"id_icode", value(l.icode)},
                    {"id_qty", value(l.qty)},
                    {"id_rate", value(l.rate)},
                    {"id_amt", value(l.amt)}});
    // A bill without lines stores its head alone.
    if (!ls.empty()) stock_year::rows(*s, "billdata", ls);
    bills.push_back(std::move(b));
  }
};

}  // namespace vemo::testing
