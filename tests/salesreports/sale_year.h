#pragma once
// A year of sales for the sales reports: the stock lists' year (the template's
// year whole); parties, goods and a bill or note of one line added by helpers.
#include "../stock/lists/lists_year.h"

namespace vemo::testing {

using C = data::column;

struct sale_year : lists_year {
  explicit sale_year(const std::string& prefix, book_year y = {}) : lists_year(prefix, y) {}
  void party(const char* code, const char* name, const char* town) {
    master(*s, "actmst", {{{"am_code", value(code)}, {"am_name", value(name)},
                                     {"am_town", value(town)}}});
  }
  void ware(const char* code, const char* desc, const char* grp, const char* grpnm,
            const char* pack = "0") {
    master(*s, "items", {{{"item_code", value(code)}, {"item_desc", value(desc)},
                                    {"item_grpcd", value(grp)}, {"item_grpnm", value(grpnm)},
                                    {"item_unit", value("PCS")}, {"item_pack", value(sd(pack))},
                                    {"item_mrp", value(sd("20"))}}});
  }
  // A bill (or note) of one line.
  void doc(const char* table, const char* vr, long long num, base::date d, const char* party,
           const char* code, const char* qty, const char* amt, changes more = {},
           changes head = {}) {
    const bool sale = std::string(table) == "billdata";
    changes h = {{"im_vr", value(vr)}, {"im_num", value(num)}, {"im_date", value(d)},
                 {"im_ccode", value(party)}};
    for (auto& x : head) h.push_back(x);
    stock_year::rows(*s, sale ? "billmst" : "srmst", {h});
    changes l = {{"id_vr", value(vr)},         {"id_num", value(num)},
                 {"id_date", value(d)},        {"id_ccode", value(party)},
                 {"id_icode", value(code)},    {"id_qty", value(sd(qty))},
                 {"id_amt", value(sd(amt))}};
    for (auto& x : more) l.push_back(x);
    stock_year::rows(*s, table, {l});
  }
};


}  // namespace vemo::testing
