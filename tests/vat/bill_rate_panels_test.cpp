// The rate panels of the sale bill's lines: this year's sale and purchase lines
// of the item, and the previous year's when this year gives fewer than two; a
// sale return's panel over the stored returns and notes.
#include "vat/bills/rate_panels.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/open.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/sales/sale_year.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

decimal d(const char* t) { return decimal::parse(t); }

class rate_panels : public ::testing::Test {
 protected:
  rate_panels() {
    gst::dialogs::create_earlier_cursors(*y.s);
    y.account("S001", "SUPPLIER ONE OF A VERY LONG NAME INDEED");
  }
  void sale(const char* party, const char* item, long num, const char* rate,
            table::area* a = nullptr) {
    (a ? *a : y.area("billdata"))
        .append({{"id_vr", "R"},
                 {"id_num", value(decimal(static_cast<long long>(num)))},
                 {"id_ccode", party},
                 {"id_icode", item},
                 {"id_date", date(2024, 5, 1)},
                 {"id_qty", value(d("1"))},
                 {"id_rate", value(d(rate))},
                 {"id_idesc", "RED"},
                 {"id_disc", value(d("2"))}});
  }
  void purchase(long num, date dt, const char* rate) {
    y.area("purdata").append({{"id_vr", "P"},
                              {"id_num", value(decimal(static_cast<long long>(num)))},
                              {"id_ccode", "S001"},
                              {"id_icode", "0012"},
                              {"id_date", dt},
                              {"id_qty", value(d("10"))},
                              {"id_rate", value(d(rate))},
                              {"id_sche", "5+1"},
                              {"id_bno", "B-77"}});
  }
  // The previous year's folder with copies of this year's tables as they stand.
  std::string last_year(std::initializer_list<const char*> tables) {
    const auto folder = y.program / "ABC" / "2023";
    std::filesystem::create_directories(folder);
    for (const char* t : tables) {
      y.s->close(t);
      for (const char* ext : {".dbf", ".cdx", ".fpt"})
        if (std::filesystem::exists(y.year / (std::string(t) + ext)))
          std::filesystem::copy_file(y.year / (std::string(t) + ext),
                                     folder / (std::string(t) + ext),
                                     std::filesystem::copy_options::overwrite_existing);
    }
    return "ABC\\2023\\";
  }
  std::vector<std::string> col(const char* cursor, const char* name) {
    std::vector<std::string> out;
    table::area& a = *y.s->find(cursor);
    for (a.go_top(); !a.eof(); a.skip()) out.push_back(a.text(name, table::trimmed::right));
    return out;
  }

  gst::testing::sale_year y{"vat_rate_panels"};
};

TEST_F(rate_panels, sales_to_the_party_highest_number_first_and_last_year_when_short) {
  sale("0020", "0012", 7, "11");
  const std::string ly = last_year({"billdata"});  // last year: bill 7 at 11.00
  table::area& bills = y.area("billdata");
  bills.go_top();
  bills.replace({{"id_num", value(decimal(3))}, {"id_rate", value(d("12"))}});
  sale("0099", "0012", 8, "99");  // another party
  sale("0020", "0013", 9, "99");  // another item

  // One row this year: last year's appended.
  EXPECT_EQ(fill_sale_panel(*y.s, "0012", "0020", ly), 2u);
  EXPECT_EQ(col("lastrate", "desc"), (std::vector<std::string>{"R-    3", "R-    7"}));
  table::area& lr = *y.s->find("lastrate");
  lr.go_top();
  EXPECT_EQ(lr.number("rate"), d("12"));
  EXPECT_EQ(lr.text("detail"), "RED");
  EXPECT_EQ(lr.number("odisc"), d("2"));
  // Two this year: last year's not read; the highest number first.
  sale("0020", "0012", 12, "13");
  EXPECT_EQ(fill_sale_panel(*y.s, "0012", "0020", ly), 2u);
  EXPECT_EQ(col("lastrate", "desc"), (std::vector<std::string>{"R-   12", "R-    3"}));
  // No previous year: only this year's.
  EXPECT_EQ(fill_sale_panel(*y.s, "0013", "0020", "ABC\\2022\\"), 1u);
  EXPECT_EQ(fill_sale_panel(*y.s, "0077", "0020", ly), 0u);
}

TEST_F(rate_panels, purchases_newest_first_with_the_supplier) {
  purchase(4, date(2024, 4, 10), "8");
  const std::string ly = last_year({"purdata"});
  table::area& pur = y.area("purdata");
  pur.go_top();
  pur.replace({{"id_num", value(decimal(5))}, {"id_date", date(2024, 6, 1)}});
  EXPECT_EQ(fill_purchase_panel(*y.s, "0012", ly), 2u);
  const auto desc = col("lastpur", "desc");
  ASSERT_EQ(desc.size(), 2u);
  EXPECT_EQ(desc[0], "5 SUPPLIER ONE OF A VERY LO ( 5+1 )");
  // Last year's: the supplier's bill number.
  EXPECT_EQ(desc[1], "B-77 SUPPLIER ONE OF A VERY LO(5+1)");
  purchase(6, date(2024, 7, 1), "9");
  EXPECT_EQ(fill_purchase_panel(*y.s, "0012", ly), 2u);
  EXPECT_EQ(col("lastpur", "desc")[0].substr(0, 2), "6 ");
}

TEST_F(rate_panels, a_returns_panel_lists_returns_and_notes_of_the_party_and_item) {
  table::area& sr = y.area("srdata");
  auto line = [&](const char* kind, long num, const char* party, const char* rate) {
    sr.append({{"id_vr", kind},
               {"id_num", value(decimal(static_cast<long long>(num)))},
               {"id_ccode", party},
               {"id_icode", "0012"},
               {"id_date", date(2024, 6, 1)},
               {"id_qty", value(d("3"))},
               {"id_rate", value(d(rate))}});
  };
  line("S", 5, "0020", "40");
  line("C", 12, "0020", "42");     // a GST credit note shares the store
  line("L", 9, "0099", "99");      // another party
  sale("0020", "0012", 30, "77");  // a bill: not a return
  EXPECT_EQ(fill_sale_panel(*y.s, "0012", "0020", {}, "srdata"), 2u);
  EXPECT_EQ(col("lastrate", "desc"), (std::vector<std::string>{"C-   12", "S-    5"}));
  table::area& lr = *y.s->find("lastrate");
  lr.go_top();
  EXPECT_EQ(lr.number("rate"), d("42"));
  EXPECT_EQ(lr.number("qty"), d("3"));
  EXPECT_EQ(fill_sale_panel(*y.s, "0013", "0020", {}, "srdata"), 0u);
}

}  // namespace
}  // namespace vemo::vat
