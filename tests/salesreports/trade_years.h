#pragma once
// Two sale years with what the item-wise party-wise lists read beyond
// two_years: bills with series, currency rate, party typed on the bill, tax
// and surcharge; purchases; printset with the series switch.
#include "two_years.h"

namespace vemo::testing {

struct trade_years : two_years {
  explicit trade_years(const std::string& prefix) : two_years(prefix) {
    s->close_all();
    for (const fsys::path& dir : {year, last_year}) {
      make(dir, "billmst",
           {C{"im_vr", 'C', 1}, C{"im_sr", 'C', 1}, C{"im_num", 'N', 6}, C{"im_date", 'D'},
            C{"im_ccode", 'C', 4}, C{"im_cancel", 'C', 1}, C{"im_disc1", 'N', 5, 2},
            C{"im_disc2", 'N', 5, 2}, C{"im_disc3", 'N', 5, 2}, C{"im_disc4", 'N', 5, 2},
            C{"im_currs", 'N', 10, 2}, C{"im_pty", 'C', 40}, C{"im_ptytown", 'C', 20},
            C{"im_tax", 'N', 5, 2}, C{"schg_per", 'N', 5, 2}});
      make(dir, "purmst",
           {C{"im_vr", 'C', 1}, C{"im_num", 'N', 12}, C{"im_date", 'D'}, C{"im_ccode", 'C', 4}});
      std::vector<C> lines = line_columns(false);
      lines.push_back(C{"id_rate", 'N', 10, 2});
      make(dir, "purdata", lines);
      make(dir, "printset", {C{"mul_sr", 'C', 1}, C{"qestrun", 'C', 1}});
      make(dir, "items",
           {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}, C{"item_grpcd", 'C', 4},
            C{"item_disyn", 'C', 1}, C{"exl_col", 'C', 2}, C{"item_size", 'C', 10}});
    }
  }
  void setting(year_of w, const char* mul_sr, const char* qestrun = "") {
    add(w, "printset", {{"mul_sr", value(mul_sr)}, {"qestrun", value(qestrun)}});
  }
  void ware(year_of w, const char* code, const char* desc, const char* grp, const char* col,
            const char* disyn = "") {
    add(w, "items",
        {{"item_code", value(code)},
         {"item_desc", value(desc)},
         {"item_grpcd", value(grp)},
         {"item_disyn", value(disyn)},
         {"exl_col", value(col)}});
  }
  void purchase(year_of w, const char* vr, long long num, base::date d, const char* party) {
    add(w, "purmst",
        {{"im_vr", value(vr)},
         {"im_num", value(num)},
         {"im_date", value(d)},
         {"im_ccode", value(party)}});
  }
  void bought(year_of w, const char* vr, long long num, base::date d, const char* party,
              const char* item, const char* qty, const char* rate, const char* amt) {
    add(w, "purdata",
        {{"id_vr", value(vr)},
         {"id_num", value(num)},
         {"id_date", value(d)},
         {"id_ccode", value(party)},
         {"id_icode", value(item)},
         {"id_qty", value(sd(qty))},
         {"id_rate", value(sd(rate))},
         {"id_amt", value(sd(amt))}});
  }
};

}  // namespace vemo::testing
