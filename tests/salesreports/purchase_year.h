#pragma once
// A year of purchases for the bill-wise purchase reports: the sale year with
// purdata and purmst holding the columns those reports read (purchase numbers
// twelve digits wide), a purchase header and its lines added by helpers, and
// a cursor's rows read in its order.
#include <algorithm>
#include <string>
#include <vector>

#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"

namespace vemo::testing {

struct purchase_year : sale_year {
  explicit purchase_year(const std::string& prefix) : sale_year(prefix) {
    s->close_all();
    make(year, "purdata",
         {C{"id_vr", 'C', 1}, C{"id_num", 'N', 12}, C{"id_date", 'D'}, C{"id_ccode", 'C', 4},
          C{"id_icode", 'C', 4}, C{"id_idesc", 'C', 40}, C{"id_qty", 'N', 12, 3},
          C{"id_free", 'N', 10, 3}, C{"id_rate", 'N', 10, 2}, C{"id_amt", 'N', 12, 2},
          C{"id_tdrt", 'N', 5, 2}, C{"id_td", 'N', 10, 2}, C{"id_cdrt", 'N', 5, 2},
          C{"id_cd", 'N', 10, 2}, C{"id_discrs", 'N', 10, 2}, C{"id_pno", 'N', 5},
          C{"id_bno", 'C', 16}, C{"id_cancel", 'C', 1}});
    make(year, "purmst",
         {C{"im_vr", 'C', 1}, C{"im_num", 'N', 12}, C{"im_date", 'D'}, C{"im_ccode", 'C', 4},
          C{"im_pty", 'C', 30}, C{"im_ptyad1", 'C', 20}, C{"im_ptyad2", 'C', 20},
          C{"im_ptytown", 'C', 20}, C{"im_pno", 'N', 5}, C{"im_bno", 'C', 16}, C{"im_pbdt", 'D'},
          C{"im_net_amt", 'N', 12, 2}, C{"im_order", 'C', 25}, C{"im_agcode", 'C', 4}});
    make(year, "agtmst", {C{"agt_code", 'C', 4}, C{"agt_name", 'C', 30}});
    for (C c : {C{"select", 'C', 1}}) data::add_column(*s, "actmst", c);
    s->close_all();
  }
  // A purchase header: kind, number, entry date, party, serial, net amount.
  void purchase(const char* vr, long long num, base::date d, const char* pty, long long pno,
                const char* net, changes more = {}) {
    changes h = {{"im_vr", value(vr)},          {"im_num", value(num)}, {"im_date", value(d)},
                 {"im_ccode", value(pty)},      {"im_pno", value(pno)}, {"im_pbdt", value(d)},
                 {"im_net_amt", value(sd(net))}};
    for (auto& x : more) {
      auto at = std::find_if(h.begin(), h.end(), [&](auto& p) { return p.first == x.first; });
      if (at != h.end())
        at->second = x.second;
      else
        h.push_back(x);
    }
    stock_year::rows(*s, "purmst", {h});
  }
  // A line of the purchase `pno`.
  void pline(const char* vr, long long num, base::date d, const char* pty, long long pno,
             const char* item, const char* qty, const char* rate, const char* amt,
             changes more = {}) {
    changes l = {
        {"id_vr", value(vr)},       {"id_num", value(num)},       {"id_date", value(d)},
        {"id_ccode", value(pty)},   {"id_icode", value(item)},    {"id_pno", value(pno)},
        {"id_qty", value(sd(qty))}, {"id_rate", value(sd(rate))}, {"id_amt", value(sd(amt))}};
    for (auto& x : more) l.push_back(x);
    stock_year::rows(*s, "purdata", {l});
  }
  void edit(const char* t, const char* key, const char* code, changes c) {
    table::area& a = data::open(*s, t);
    for (a.go_top(); !a.eof(); a.skip())
      if (base::alltrim(a.text(key)) == code) a.replace(c);
  }
  // A cursor's rows in its order, each as the columns asked for.
  static std::vector<std::string> listed(table::area& c, std::initializer_list<const char*> cols) {
    std::vector<std::string> out;
    for (c.go_top(); !c.eof(); c.skip()) {
      std::string row;
      bool first = true;
      for (const char* col : cols) {
        const value v = c.get(col);
        row += (first ? "" : "|") + (v.type() == value::kind::number ? v.number().normalized().str()
                                     : v.type() == value::kind::date
                                         ? (v.day().empty() ? std::string() : v.day().dmy())
                                         : base::alltrim(v.text()));
        first = false;
      }
      out.push_back(row);
    }
    return out;
  }
};

}  // namespace vemo::testing
