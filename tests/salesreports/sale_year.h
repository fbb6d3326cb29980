#pragma once
// A year of sales for the sales reports: the stock lists' year with the bill
// and note headers and lines, accounts, printset, items and groups with the
// columns the reports read; a bill or note of one line added by doc().
#include "../stock/lists/lists_year.h"

namespace vemo::testing {

using C = data::column;

struct sale_year : lists_year {
  explicit sale_year(const std::string& prefix) : lists_year(prefix) {
    s->close_all();
    auto lines = [](bool sales) {
      std::vector<C> c = line_columns(sales);
      for (C x : {C{"id_free", 'N', 10, 3}, C{"id_rate", 'N', 10, 2}, C{"id_netdisc", 'N', 10, 2},
                  C{"id_sgstamt", 'N', 10, 2}, C{"id_cgstamt", 'N', 10, 2}, C{"id_tax", 'N', 5, 2},
                  C{"id_schgper", 'N', 5, 2}})
        c.push_back(x);
      if (sales) c.push_back(C{"id_bags", 'N', 5});  // the notes' lines have it already
      return c;
    };
    make(year, "billdata", lines(true));
    make(year, "srdata", lines(false));
    const std::vector<C> mst = {C{"im_vr", 'C', 1},     C{"im_sr", 'C', 1},
                                C{"im_num", 'N', 6},    C{"im_date", 'D'},
                                C{"im_ccode", 'C', 4},  C{"im_agcode", 'C', 4},
                                C{"im_cancel", 'C', 1}, C{"im_disc1", 'N', 5, 2},
                                C{"im_incl", 'C', 1},   C{"im_tax", 'N', 5, 2}, C{"im_net_amt", 'N', 12, 2}};
    make(year, "billmst", mst);
    make(year, "srmst", mst);
    make(year, "actmst", {C{"am_code", 'C', 4}, C{"am_name", 'C', 50}, C{"am_town", 'C', 20}, C{"am_grp", 'C', 20}, C{"am_beat", 'N', 3}});
    make(year, "printset", {C{"mul_tax", 'C', 1}});
    make(year, "items",
         {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}, C{"item_short", 'C', 25}, C{"item_grpcd", 'C', 4},
          C{"item_grpnm", 'C', 30}, C{"item_unit", 'C', 4}, C{"item_pack", 'N', 10, 3},
          C{"item_mrp", 'N', 10, 2}, C{"item_disyn", 'C', 1}, C{"it_sel", 'C', 1}});
    make(year, "grp_mst", {C{"group_code", 'C', 4}, C{"group_name", 'C', 50}, C{"disc_per", 'N', 5, 2}, C{"grp_yn", 'C', 1}, C{"sel", 'C', 1}});
    stock_year::rows(*s, "printset", {{{"mul_tax", value("N")}}});
  }
  void party(const char* code, const char* name, const char* town) {
    stock_year::rows(*s, "actmst", {{{"am_code", value(code)}, {"am_name", value(name)},
                                     {"am_town", value(town)}}});
  }
  void ware(const char* code, const char* desc, const char* grp, const char* grpnm,
            const char* pack = "0") {
    stock_year::rows(*s, "items", {{{"item_code", value(code)}, {"item_desc", value(desc)},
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
