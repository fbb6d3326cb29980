#pragma once
// A year of purchases for the bill-wise purchase reports: the sale year, a
// purchase header and its lines added by helpers, and a cursor's rows read in
// its order.
#include <algorithm>
#include <string>
#include <vector>

#include "data/open.h"
#include "data/schema/schema.h"
#include "sale_year.h"

namespace vemo::testing {

struct purchase_year : sale_year {
  explicit purchase_year(const std::string& prefix) : sale_year(prefix) {}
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
