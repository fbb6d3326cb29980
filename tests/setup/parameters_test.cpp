// The parameter rules: checks, the start date and the save with its globals.
#include "setup/parameters.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "base/text.h"
#include "year.h"

namespace vemo::setup {
namespace {

using base::date;
using table::value;

// An empty message in the table means that the value passes. Escape does not excuse every field: Q
// in setup.btb passes with it, while X in stamp.printer and Z in setup.incl_mul are refused all
// the same.
TEST(parameter_rules, field_checks) {
  struct c {
    const char *field, *text;
    bool escape;
    const char* message;
  } cases[] = {
      {"stamp.printer", "L", false, ""},
      {"stamp.printer", "X", false, "Printer Used L-laser D-Dotmatrix"},
      {"stamp.printer", "X", true, "Printer Used L-laser D-Dotmatrix"},
      {"stamp.vatqtr", "4", false, ""},
      {"stamp.vatqtr", "5", false, "Enter Next Return Quarter 1-4"},
      {"setup.btb", "", false, "Bill of Bill Payment Received Sale "},
      {"setup.btb", "Q", true, ""},
      {"setup.vou_page", "h", false, ""},
      {"setup.vou_page", "X", false, "Print Voucher Full Page or Half Page"},
      {"stamp.jvsave", "Z", false, "Enter Y-Auto Save Journal Voucher,N -No"},
      {"setup.incl_mul", "Z", true, "Multi Bill Inclusive Tax Bill"},
      {"setup.stop_yn", "Z", false, ""},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(std::string(k.field) + "=" + k.text);
    // The refusal is optional; value_or turns "no refusal" into the empty text of the table.
    EXPECT_EQ(parameter_refusal(k.field, k.text, k.escape).value_or(""), k.message);
  }
}

TEST(parameter_rules, saving_sets_the_rows_and_the_globals_and_refuses_a_date_outside_the_year) {
  testing::setup_year y("vemo_parameters");
  table::session& s = *y.s;
  runtime::context ctx;
  // The financial year sets the bounds for the start date, 1 April 2024 to 31 March 2025. The
  // printer starts as D so that the L saved below shows as a change.
  ctx.year.org_fy = "2024-2025";
  ctx.year.org_ptr = "D";
  // Run before the save, because ca_name is among the values written below.
  EXPECT_TRUE(ensure_ca_columns(s));
  ASSERT_GE(s.use("setup").column("ca_no"), 0);

  parameter_rows rows;
  // A name that the table has no column for must not stop the save; the other values are still
  // written.
  rows.setup = {{"sdate", value(date(2024, 6, 1))},
                {"ca_name", value("A & CO")},
                {"no_such_column", value("X")}};
  rows.stamp = {{"printer", value("L")}, {"adj_sur1", value("Y")}};
  rows.setup2 = {{"ro_ac", value("0042")}};
  save_parameters(s, ctx, rows);
  EXPECT_EQ(ctx.year.org_fdt, date(2024, 6, 1));
  EXPECT_EQ(ctx.year.org_ptr, "L") << "at once";
  table::area& st = s.use("setup");
  st.go_top();
  EXPECT_EQ(base::rtrim(st.get("ca_name").text()), "A & CO");
  // Neither column is given in rows.setup. Both are expected to hold Y after a save in which
  // adj_sur1, listed under stamp, was the one Y.
  EXPECT_EQ(base::rtrim(st.get("adj_sur").text()) + base::rtrim(st.get("sur_tax").text()), "YY");
  table::area& s2 = s.use("setup2");
  s2.go_top();
  EXPECT_EQ(base::rtrim(s2.get("ro_ac").text()), "0042");

  rows.setup["sdate"] = value(date());
  save_parameters(s, ctx, rows);
  EXPECT_EQ(ctx.year.org_fdt, date(2024, 4, 1)) << "an empty start date: 1 April of the year";

  // The day before the year and the day after it, the nearest dates that must be refused.
  for (date out : {date(2024, 3, 31), date(2025, 4, 1)}) {
    rows.setup["sdate"] = value(out);
    // D differs from the saved L, so a save that took over the printer before checking the date
    // would show in org_ptr.
    rows.stamp["printer"] = value("D");
    try {
      save_parameters(s, ctx, rows);
      ADD_FAILURE() << "saved " << out.dmy();
    } catch (const base::failure& e) {
      EXPECT_STREQ(e.what(), date_out_of_year);
    }
    EXPECT_EQ(ctx.year.org_ptr, "L") << "nothing written";
  }
  // The last day of the year still counts as inside it.
  EXPECT_TRUE(start_date_ok(date(2025, 3, 31), ctx));
}

}  // namespace
}  // namespace vemo::setup
