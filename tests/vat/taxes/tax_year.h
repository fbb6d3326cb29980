#pragma once
// A year for the tax reports: the stock lists' year (the template's year whole),
// with accounts and the headers of bills, sale-side notes, purchases and
// purchase-side notes added by helpers.
#include "../../stock/lists/lists_year.h"

namespace vemo::testing {

using C = data::column;

struct tax_year : lists_year {
  explicit tax_year(const std::string& prefix) : lists_year(prefix) {}
  void account(const char* code, const char* name, const char* lglnm = "") {
    const std::string c(code);
    master(*s, "actmst",
                     {{{"am_code", value(code)},        {"am_name", value(name)},
                       {"am_town", value("TOWN" + c)},  {"am_state", value("03-Punjab")},
                       {"am_gstin", value("03GST" + c)}, {"am_pan", value("PAN" + c)},
                       {"am_lglnm", value(lglnm)}}});
  }
  // A header of `table`: kind, number, date, party, and the columns in `more`
  // (amounts as text).
  void header(const char* table, const char* vr, long long num, base::date d, const char* party,
              std::vector<std::pair<std::string, std::string>> more = {}) {
    changes c = {{"im_vr", value(vr)}, {"im_num", value(num)}, {"im_date", value(d)},
                 {"im_ccode", value(party)}};
    for (auto& [k, v] : more) {
      const bool text = k == "im_sr" || k == "im_cancel" || k == "im_bno";
      c.push_back({k, text ? value(v) : value(sd(v.c_str()))});
    }
    stock_year::rows(*s, table, {c});
  }
};

inline base::date dmy(int d, int m, int y) { return base::date(y, m, d); }

}  // namespace vemo::testing
