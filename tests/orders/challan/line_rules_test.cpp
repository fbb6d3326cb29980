// The line rules of the challan grid as a table of cases: what a line takes from
// its item by kind, date, rate list and party, the amount and GST, the units, and
// the weight and saw-size quantities.
#include <gtest/gtest.h>

#include "base/text.h"
#include "challan_books.h"
#include "ledger/rows.h"
#include "orders/challan/line_rules.h"

namespace vemo::orders::challan {
namespace {

using namespace vemo::testing;

// Feeds one grid row at a time through the line rules and reads the changed columns back. The
// fixture opens the books, an empty tmpsale for the lines, the item master and the party rates.
// take_item and weight_proposal are handed the items area and no item code, so on_item has to put
// it on the right row first. The table-driven tests zap tmpsale before each case, which makes the
// appended line the one that the rule works on and the checks read.
struct challan_lines : ::testing::Test {
  challan_books b{"chl_lines"};
  std::unique_ptr<table::session> s = b.session();
  table::area& tmp = fresh_tmpsale(*s);
  table::area& items = data::open(*s, "items");
  table::area& rates = data::open(*s, "pt_it_rt");

  // Finds the row by the item_code key and moves the area there; the area stays on that row until
  // something moves it again.
  void on_item(const char* code) { items.go(ledger::row_of_code(items, "item_code", code)); }
};

// One take_item case: the surroundings of the line, what it held before and what it must hold
// after. Numbers are kept as text and go through dd, so 12.5 is compared as an exact decimal and
// not as a binary fraction.
struct take_case {
  const char* what;
  const char* kind;
  base::date dt;
  const char* party;
  bool show_gst;
  // For item 0012 the lists 1 to 6 give 10, 20, 30, 50, 60 and 40; list 7 gives the party's own
  // rate, or 0 where the party has none.
  int list;
  const char* old_code;  // the code the cell held when entered
  // The line before: detail, rate, GST rate.
  const char* desc0;
  const char* rate0;
  const char* tax0;
  // After.
  const char* desc;
  const char* rate;
  const char* tax;
};

TEST_F(challan_lines, taking_an_item) {
  // Two neighbouring days on either side of the change of GST rates: the same item gives 12 on the
  // first and 18 on the second.
  const base::date before(2025, 9, 21), after(2025, 9, 22);
  // Party 0200 has a rate of 12.5 for the item, and it wins over the 10 of list 1 as well. When
  // the old code equals the item, detail RED and rate 7.25 stay but the GST rate still moves from
  // 5 to 18. Kind C leaves the line's 5 alone, yet hiding GST sets it to 0 there too.
  const take_case cases[] = {
      {"new line, rate list 1", "G", after, "0300", true, 1, "", "", "0", "0", "SMALL", "10", "18"},
      {"dated 21/09/2025: the earlier rates", "G", before, "0300", true, 1, "", "", "0", "0",
       "SMALL", "10", "12"},
      {"kind J dated 22/09/2025", "J", after, "0300", true, 2, "", "", "0", "0", "SMALL", "20",
       "18"},
      {"kind R", "R", before, "0300", true, 3, "", "", "0", "0", "SMALL", "30", "12"},
      {"list 4 takes item_rate5, not the purchase rate", "G", after, "0300", true, 4, "", "", "0",
       "0", "SMALL", "50", "18"},
      {"list 5: MRP", "G", after, "0300", true, 5, "", "", "0", "0", "SMALL", "60", "18"},
      {"list 6: the purchase rate", "G", after, "0300", true, 6, "", "", "0", "0", "SMALL", "40",
       "18"},
      {"list 7 without a party rate", "G", after, "0300", true, 7, "", "", "0", "0", "SMALL", "0",
       "18"},
      {"list 7 with the party's rate", "G", after, "0200", true, 7, "", "", "0", "0", "SMALL",
       "12.5", "18"},
      {"list 1 and the party's rate", "G", after, "0200", true, 1, "", "", "0", "0", "SMALL",
       "12.5", "18"},
      {"the same item again keeps detail and rate", "G", after, "0200", true, 1, "0012", "RED",
       "7.25", "5", "RED", "7.25", "18"},
      {"another item before takes the new one's", "G", after, "0300", true, 2, "0013", "RED",
       "7.25", "5", "SMALL", "20", "18"},
      {"GST not shown: rate 0", "G", after, "0300", false, 1, "", "", "0", "5", "SMALL", "10", "0"},
      {"kind C takes no rate from the item", "C", after, "0300", true, 1, "", "", "0", "5", "SMALL",
       "10", "5"},
      {"kind C with GST not shown", "C", after, "0300", false, 1, "", "", "0", "5", "SMALL", "10",
       "0"},
  };
  // Once is enough, since the loop changes tmp and leaves the items area where it is.
  on_item("0012");
  for (const auto& c : cases) {
    tmp.zap();
    // STALE and XX are planted so that name and unit pass only when they are overwritten from the
    // item, even in the case that keeps detail and rate.
    tmp.append({{"id_icode", value(c.old_code)},
                {"id_iname", value("STALE")},
                {"id_unit", value("XX")},
                {"id_idesc", value(c.desc0)},
                {"id_rate", value(dd(c.rate0))},
                {"id_tax", value(dd(c.tax0))}});
    line_env e{c.kind, c.dt, c.party, c.show_gst, c.list};
    // The old code is passed separately because it decides between keeping and replacing: 0012
    // keeps the line's detail and rate, while 0013 or an empty code takes the item's.
    take_item(tmp, items, &rates, e, c.old_code);
    EXPECT_EQ(tmp.text("id_icode"), "0012") << c.what;
    EXPECT_EQ(tmp.text("id_iname"), "SOAP") << c.what;
    EXPECT_EQ(tmp.text("id_unit"), "PCS") << c.what;
    EXPECT_EQ(tmp.text("id_hsn"), "3401") << c.what;
    EXPECT_EQ(tmp.text("id_idesc"), c.desc) << c.what;
    EXPECT_EQ(tmp.number("id_rate"), dd(c.rate)) << c.what;
    EXPECT_EQ(tmp.number("id_tax"), dd(c.tax)) << c.what;
  }
}

// The discount is a percentage taken off before GST: 2 x 50 less 10% is 90, and 12% of that is
// 10.80.
TEST_F(challan_lines, amount_and_gst) {
  struct {
    const char *qty, *rate, *disc, *tax;
    // Within the state the tax is made of two equal halves, each rounded: 18% of 10.70 is 1.926,
    // half is 0.963, so 0.96 twice gives 1.92. Outside it is rounded once, to 1.93. The first two
    // cases differ in nothing else.
    bool within;
    const char *amt, *gst;
  } const cases[] = {
      {"1", "10.70", "0", "18", true, "10.70", "1.92"},
      {"1", "10.70", "0", "18", false, "10.70", "1.93"},
      {"3", "3.35", "0", "5", false, "10.05", "0.50"},
      {"2", "50", "10", "12", true, "90", "10.80"},
      {"1", "10.05", "5", "0", true, "9.55", "0"},  // 10.05 less 0.5025 to the paisa 0.50
      {"-1", "10.70", "0", "18", false, "-10.70", "-1.93"},
      {"0", "10", "0", "18", true, "0", "0"},
  };
  for (const auto& c : cases) {
    tmp.zap();
    tmp.append({{"id_qty", value(dd(c.qty))},
                {"id_rate", value(dd(c.rate))},
                {"id_disc", value(dd(c.disc))},
                {"id_tax", value(dd(c.tax))}});
    // Works on the row just appended and writes both id_amt and id_taxamt; a negative quantity
    // gives the same figures with the sign turned.
    work_line(tmp, c.within);
    EXPECT_EQ(tmp.number("id_amt"), dd(c.amt)) << c.qty << " x " << c.rate;
    EXPECT_EQ(tmp.number("id_taxamt"), dd(c.gst)) << c.qty << " x " << c.rate << " " << c.within;
  }
  // The state digits that open the place of supply are held against those that open the GST
  // number. An empty place counts as outside the state.
  EXPECT_TRUE(within_state("27-Maharashtra", "27AAAAA0000A1Z5"));
  EXPECT_FALSE(within_state("24-Gujarat", "27AAAAA0000A1Z5"));
  EXPECT_FALSE(within_state("", "27AAAAA0000A1Z5"));
}

TEST_F(challan_lines, units) {
  // A single known letter expands whatever its case and surrounding blanks. C has no expansion and
  // stays, CRAT being reached by r, and a longer text such as bg is just put in capitals.
  const std::pair<const char*, const char*> cases[] = {
      {"b", "BAG"},  {"B", "BAG"},  {"PCS", "PCS"}, {"r", "CRAT"}, {"C", "C"},  {"q", "SqFt"},
      {"L", "LTR."}, {"D", "DOZ."}, {" k ", "KGS"}, {"", ""},      {"bg", "BG"}};
  for (const auto& [typed, unit] : cases) EXPECT_EQ(unit_of(typed), unit) << typed;
}

TEST_F(challan_lines, weight_per_bag) {
  on_item("0013");
  // No weight is set on the line, so the first proposal has to come from the item.
  tmp.append({{"id_bags", value(dd("10"))}, {"id_qty", value(dd("7"))}});
  EXPECT_EQ(weight_proposal(tmp, items), dd("50"));  // the item's packing
  // The quantity becomes bags times weight, 10 x 50 = 500, replacing the 7, and the weight is kept
  // on the line for the next proposal.
  take_weight(tmp, weight_proposal(tmp, items));
  EXPECT_EQ(tmp.number("id_qty"), dd("500"));
  EXPECT_EQ(tmp.number("id_wgt"), dd("50"));
  EXPECT_EQ(weight_proposal(tmp, items), dd("50"));
  // A weight other than the item's 50 is needed here, or the line's value and the item's could not
  // be told apart.
  tmp.replace("id_wgt", value(dd("25")));
  EXPECT_EQ(weight_proposal(tmp, items), dd("25"));  // the line's own
  tmp.replace("id_qty", value(dd("7")));
  // A weight of zero clears id_wgt but leaves the quantity; multiplying by the 10 bags would have
  // turned the 7 into 0.
  take_weight(tmp, decimal());
  EXPECT_EQ(tmp.number("id_qty"), dd("7"));
  EXPECT_EQ(tmp.number("id_wgt"), dd("0"));
}

TEST_F(challan_lines, saw_size_and_job_issue) {
  tmp.append({{"id_qty", value(dd("3"))}, {"id_unit", value("PCS")}});
  // With the last argument true the third size counts too: 12 x 6 x 2 = 144, over 144, times 5
  // pieces is 5. Without the 2 it would be 2.5.
  take_saw(tmp, dd("12"), dd("6"), dd("2"), dd("5"), true);
  EXPECT_EQ(tmp.number("id_qty"), dd("5"));  // 144 / 144 x 5
  EXPECT_EQ(tmp.text("id_unit"), "Sqft");
  EXPECT_EQ(tmp.text("id_idesc2"), "12.00X 6.00X 2.00     5 PC");
  take_saw(tmp, dd("7.5"), dd("3.33"), dd("1"), dd("3"), false);
  EXPECT_EQ(tmp.number("id_qty"), dd("0.52"));  // 24.975 / 144 x 3 = 0.5203
  tmp.replace("id_qty", value(dd("9")));
  // A zero size gives nothing to work out, so the 9 set just before must survive, while the pieces
  // are still stored.
  take_saw(tmp, dd("0"), dd("3"), dd("1"), dd("3"), false);
  EXPECT_EQ(tmp.number("id_qty"), dd("9"));
  EXPECT_EQ(tmp.number("id_pcs"), dd("3"));
  take_job(tmp, 14, base::date(2024, 5, 2));
  EXPECT_EQ(tmp.number("job_no"), dd("14"));
  EXPECT_EQ(tmp.day("job_dt"), base::date(2024, 5, 2));
}

// Bar Code: one sticker row per line; the master's M.R.P. and rate or the line's
// rate, and for a code not in the master only code, name and count.
TEST_F(challan_lines, sticker_rows_of_the_lines) {
  tmp.append({{"id_icode", value("0012")},
              {"id_iname", value("SOAP ")},
              {"id_idesc", value(" BIG")},
              {"id_qty", value(dd("3"))},
              {"id_unit", value("PCS")},
              {"id_rate", value(dd("10.70"))}});
  // Code 0099 is not in the master, so its unit and rate must not reach the sticker, even when
  // rates are taken from the line.
  tmp.append({{"id_icode", value("0099")},
              {"id_iname", value("GONE")},
              {"id_qty", value(dd("2"))},
              {"id_unit", value("BAG")},
              {"id_rate", value(dd("5"))}});
  struct sticker_case {
    bool from_master;
    std::vector<std::string> rows;  // icode|iname|irow|iqty|imrp|mrp2
  };
  const sticker_case cases[] = {
      {true, {"0012|SOAP BIG|3|PCS|10|60", "0099|GONE|2||0|0"}},
      {false, {"0012|SOAP BIG|3|PCS|10.7|0", "0099|GONE|2||0|0"}},
  };
  for (const auto& c : cases) {
    // Both cases build in the same session, so the second also shows that the rows of the first
    // are gone.
    table::area& bar = challan_stickers(*s, tmp, &items, c.from_master);
    std::vector<std::string> got;
    for (bar.go_top(); !bar.eof(); bar.skip())
      got.push_back(bar.text("icode") + "|" + base::alltrim(bar.text("iname")) + "|" +
                    bar.number("irow").normalized().str() + "|" + base::alltrim(bar.text("iqty")) + "|" +
                    bar.number("imrp").normalized().str() + "|" + bar.number("mrp2").normalized().str());
    EXPECT_EQ(got, c.rows) << c.from_master;
    // tmpbar is not the area returned: it holds one record while the returned one has two rows,
    // and the second build does not add to it.
    EXPECT_EQ(s->find("tmpbar")->reccount(), 1u);
    EXPECT_EQ(tmp.recno(), 1u);  // the lines back at the top
  }
}

}  // namespace
}  // namespace vemo::orders::challan
