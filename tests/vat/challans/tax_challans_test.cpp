// The tax challans' stores and rules: the assessment year, the payment mode and
// amount checks, tdsdep's one live row with its section, it_dep's one row, and
// the service tax challan's total in words.
#include <gtest/gtest.h>

#include "data/open.h"
#include "support/book.h"
#include "vat/challans/tax_challans.h"

namespace vemo::vat::challans {
namespace {

using base::date;
using base::decimal;
using C = data::column;

// The refusal functions give an empty result for accepted input and the message to show otherwise,
// hence EXPECT_FALSE on the good values.
TEST(tax_challans, assessment_year_mode_and_amount_checks) {
  // Both halves of the financial year move on by one.
  EXPECT_EQ(ass_year("2009-2010"), "2010-2011");
  EXPECT_EQ(ass_year("2023-2024"), "2024-2025");
  for (const char* ok : {"C", "Q", "D", "q"}) EXPECT_FALSE(mode_refusal(ok)) << ok;
  for (const char* bad : {"", "X", " "}) EXPECT_EQ(mode_refusal(bad), "C-Cash Q-chque D-Draft");
  // The second argument is the number of digits allowed. With 8, the limit is 99999999 and the
  // next whole number is refused; with 10, an amount of eleven digits is refused.
  EXPECT_FALSE(amount_refusal(decimal(99999999), 8));
  EXPECT_EQ(amount_refusal(decimal(100000000), 8), "The largest amount is 99999999");
  EXPECT_EQ(amount_refusal(decimal::parse("10000000000"), 10), "The largest amount is 9999999999");
  const auto chart = section_chart();
  ASSERT_EQ(chart.size(), 22u);
  EXPECT_EQ(chart[0], "List of TDS SECTION CODE");
  EXPECT_EQ(chart[18], "");
  // Position 35 must hold the section number in lines of different wording, so a changed
  // description has to keep its padding.
  for (size_t i : {size_t(3), size_t(13), size_t(20)})  // the sections stand in one column
    EXPECT_EQ(chart[i].substr(35, 3), i == 20 ? "206" : i == 13 ? "194" : "192") << chart[i];
}

// The book makes vou_trn first, then the other tables are written straight into its year folder,
// before a test opens a session on them.
struct challan_tables : vemo::testing::book {
  // tdsdep and it_dep with the columns the challans store (the template's tables
  // lack some of them).
  void hand_table(const std::string& n, const std::vector<data::column>& c) const {
    table::dbf_store::create(table::disk(), (year / (n + ".dbf")).string(), data::layout(c),
                             table::table_format::older);
  }
  challan_tables() : book("tax_challans") {
    tables({{"vou_trn"}});
    // There is no pay_sec column here on purpose: the tdsdep test calls ensure_pay_sec and then
    // expects to find it.
    hand_table("tdsdep", {{"tax_type", 'C', 2},
                         {"dep_date", 'D'},
                         {"pay_type", 'C', 3},
                         {"tax", 'N', 8},
                         {"ser", 'N', 8},
                         {"int", 'N', 8},
                         {"pen", 'N', 8},
                         {"edu", 'N', 8},
                         {"oth", 'N', 8},
                         {"net", 'N', 8},
                         {"mod_pay", 'C', 1},
                         {"ch_dd", 'C', 7},
                         {"chq_dt", 'D'},
                         {"drawn", 'C', 30}});
    hand_table("it_dep", {{"tax_type", 'C', 2},
                         {"dep_date", 'D'},
                         {"pay_type", 'C', 2},
                         {"tax", 'N', 8},
                         {"net", 'N', 8},
                         {"name1", 'C', 40}});
    std::vector<C> setup = {{"ass_code", 'C', 15}, {"sr_mod", 'C', 1}};
    for (int i = 1; i <= 6; ++i) {
      setup.push_back({"sr_code" + std::to_string(i), 'C', 4});
      setup.push_back({"sr_amt" + std::to_string(i), 'N', 10});
    }
    // setup with the service challan's columns, which the template's lacks.
    hand_table("setup", setup);
    // The row is added as raw bytes. The first blank is the dbf mark of a live record and the rest
    // are empty fields: 15 + 1 + 6 * 14 = 100, which with the mark makes the record length of 101.
    // A string of another length would not fit the layout.
    table::dbf_store::open(table::disk(), (year / "setup.dbf").string(), true)
        ->add(" " + std::string(static_cast<size_t>(data::layout(setup).record_length() - 1), ' '));
  }
};

// A second store replaces the first challan, and the section and cheque number come back in
// capitals although they were given in small letters.
TEST(tax_challans, tdsdep_keeps_one_live_row_with_its_section) {
  challan_tables b;
  auto s = b.session();
  EXPECT_EQ(load_tdsdep(*s).net(), decimal());  // a fresh table: zeros, empty dates
  // This has to come before the first store, since the table was made without the column that
  // takes the section.
  ensure_pay_sec(*s);
  EXPECT_GE(data::open(*s, "tdsdep").column("pay_sec"), 0);
  tax_challan c;
  c.tax_type = "CT";
  c.pay_type = "TD";
  c.tax = decimal(1000);
  c.ser = decimal(100);
  c.pay_sec = "194ia";
  c.ch_dd = "q12";
  store_tdsdep(*s, c);
  c.tax = decimal(2000);
  c.tax_type = "NC";
  store_tdsdep(*s, c);
  table::area& a = data::open(*s, "tdsdep");
  // Rows marked deleted still count in reccount, so the live ones are counted one by one; the test
  // leaves open how many deleted rows remain.
  int live = 0;
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    live += !a.deleted();
  }
  EXPECT_EQ(live, 1);
  const tax_challan back = load_tdsdep(*s);
  EXPECT_EQ(back.tax, decimal(2000));
  EXPECT_EQ(back.tax_type, "NC");
  EXPECT_EQ(back.pay_sec, "194IA");
  EXPECT_EQ(back.ch_dd, "Q12");
  // The stored net is the second tax of 2000 plus the ser of 100 still held in c.
  EXPECT_EQ(a.number("net"), decimal(2100));
}

TEST(tax_challans, it_dep_one_row_and_the_service_tax_words) {
  challan_tables b;
  auto s = b.session();
  tax_challan c;
  c.tax_type = "IT";
  c.tax = decimal(5);
  c.name1 = "OWN NAME";
  store_it_dep(*s, c);
  c.tax_type = "CT";
  store_it_dep(*s, c);
  // Unlike tdsdep, this table is checked by its full record count, so the second store must reuse
  // the row and may not leave a deleted one behind.
  EXPECT_EQ(data::open(*s, "it_dep").reccount(), 1u);
  EXPECT_EQ(load_it_dep(*s).tax_type, "CT");
  EXPECT_EQ(load_it_dep(*s).name1, "OWN NAME");

  service_challan sc;
  // A zero total gives no number words, only the fixed text around them.
  EXPECT_EQ(sc.netamt(), "In Ward: RUPEES : ONLY");
  // Indexes 0 and 5 stand for the first and last of the six code and amount pairs in setup, so a
  // total that stopped early would miss the 234.
  sc.amt[0] = decimal(1000);
  sc.amt[5] = decimal(234);
  sc.code[5] = "ab12";
  EXPECT_EQ(sc.total(), decimal(1234));
  EXPECT_EQ(sc.netamt(), "In Ward: RUPEES : ONE THOUSAND TWO HUNDRED THIRTY FOUR ONLY");
  store_serchl(*s, sc);
  const service_challan back = load_serchl(*s);
  EXPECT_EQ(back.amt[5], decimal(234));
  EXPECT_EQ(back.code[5], "AB12");
  // The service challan lives in the setup row made by the fixture; storing it must fill that row
  // and not add another.
  EXPECT_EQ(data::open(*s, "setup").reccount(), 1u);
}

}  // namespace
}  // namespace vemo::vat::challans
