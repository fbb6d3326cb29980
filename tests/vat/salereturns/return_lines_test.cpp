// The sale return's line recalculation: the smaller sequence of steps of each
// grid cell.
#include <gtest/gtest.h>

#include "data/schema/schema.h"
#include "table/session.h"
#include "vat/bills/recalc.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Runs the steps that belong to one edited grid cell on a single line and compares the amount and
// tax left in it. Each case goes through return_sequence, which picks the steps for the cell, and
// run_steps, which applies them to the cursor's row. The cursor is built by hand with the bill
// line's fields, so no books are needed.
TEST(return_lines, each_cell_runs_the_returns_own_steps) {
  // Quantity and Rate: amount, discount, tax with surcharge; Tax%: only the
  // trade rules; Unit: nothing.
  table::session s(".");
  table::area& t = s.create_cursor("lines", data::layout({{"id_icode", 'C', 15},
                                                          {"tmpicode", 'C', 4},
                                                          {"id_qty", 'N', 10, 2},
                                                          {"id_rate", 'N', 11, 3},
                                                          {"id_amt", 'N', 12, 2},
                                                          {"id_disc", 'N', 5, 2},
                                                          {"id_tax", 'N', 5, 2},
                                                          {"id_schgper", 'N', 5, 2},
                                                          {"id_taxamt", 'N', 10, 2},
                                                          {"id_bags", 'N', 5},
                                                          {"id_pack", 'N', 10, 3},
                                                          {"id_wgt", 'N', 10, 3}}));
  struct line_case {
    const char* name;
    recalc_cell cell;
    const char *qty, *rate, *disc, *tax, *schg;
    bool incl;
    const char *amt, *taxamt;
  };
  // In the first case 2 x 100 gives 200.00, the tax is 12.5% of it, 25.00, and the surcharge is 5%
  // of that tax, 1.25, together 26.25. In the second, 4% of 33.33 is 1.3332, kept as 1.33. The
  // discount case takes 5% of 200, leaving 190.00.
  const line_case cases[] = {
      {"12.5% and 5% surcharge on 200", recalc_cell::qty, "2", "100", "0", "12.5", "5", false,
       "200.00", "26.25"},
      {"4% on 33.33", recalc_cell::rate, "1", "33.33", "0", "4", "0", false, "33.33", "1.33"},
      {"a line discount of 5%", recalc_cell::qty, "2", "100", "5", "0", "0", false, "190.00",
       "0.00"},
      {"an inclusive line keeps 0", recalc_cell::qty, "2", "100", "0", "4", "0", true, "200.00",
       "0.00"},
      {"Tax% leaves the amount", recalc_cell::tax, "2", "100", "0", "4", "0", false, "0.00",
       "0.00"},
      {"Unit leaves the amount", recalc_cell::unit, "2", "100", "0", "4", "0", false, "0.00",
       "0.00"},
  };
  for (const line_case& c : cases) {
    t.zap();
    // Amount and tax amount are left out on purpose of the row: a 0.00 afterwards shows that no
    // step wrote them, which is what the Tax% and Unit cases rely on.
    t.append({{"id_icode", "0012"},
              {"id_qty", value(decimal::parse(c.qty))},
              {"id_rate", value(decimal::parse(c.rate))},
              {"id_disc", value(decimal::parse(c.disc))},
              {"id_tax", value(decimal::parse(c.tax))},
              {"id_schgper", value(decimal::parse(c.schg))}});
    // Fresh settings for each case keep the inclusive flag of one from reaching the next.
    recalc_settings st;
    st.incl = c.incl;
    st.dt = date(2024, 6, 1);
    run_steps(t, return_sequence(c.cell), st, {});
    EXPECT_EQ(t.number("id_amt").str(2), c.amt) << c.name;
    EXPECT_EQ(t.number("id_taxamt").str(2), c.taxamt) << c.name;
  }
}

}  // namespace
}  // namespace vemo::vat
