/*
 * Adds item, settings and purchase rows to the two fixture years, on top of the party and bill
 * helpers it inherits. Each helper takes the year first and writes to that year's folder, so a
 * test can fill both years side by side. Header and detail rows are written separately and nothing
 * here checks that they agree.
 */
#pragma once
// Two sale years with the helpers of the item-wise party-wise lists: the
// series switch of printset, goods with their column, purchases.
#include "two_years.h"

namespace vemo::testing {

struct trade_years : two_years {
  explicit trade_years(const std::string& prefix) : two_years(prefix) {}
  // The year's settings row.
  void setting(year_of w, const char* mul_sr, const char* qestrun = "") {
    // Changes the first record in place instead of adding one, so the year's printset must already
    // hold a row. The alias is closed afterwards, so the next call can open the other year under
    // it.
    table::area& p = s->use(folder(w) + "printset", "fill_two");
    p.go_top();
    p.replace({{"mul_sr", value(mul_sr)}, {"qestrun", value(qestrun)}});
    s->close("fill_two");
  }
  // col fills exl_col, the setting that the tracking workbooks use to place the item's quantity.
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
  // Kind, number, date and party are repeated from purchase(); a test must pass the same values
  // for the line to belong to that header.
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
