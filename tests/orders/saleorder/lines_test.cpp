// The sale order's line rules: the item a code names, what a line takes from its
// item and sale type, and the line calculation, as tables of cases.
#include <gtest/gtest.h>

#include "order_books.h"
#include "orders/saleorder/lines.h"

namespace vemo::orders::saleorder {
namespace {

using namespace vemo::testing;

// Drives the line rules the way the order screen's cells would: a test puts values into the single
// record of tmp, finds an item or sale type, and calls the rule for the cell that was left. The
// rules read and write that current record, and the item rules also use the items table, so both
// have to be positioned first. Terms passed with each call choose the price list, tax handling and
// date.
struct so_lines : ::testing::Test {
  order_books b{"so_lines"};
  std::unique_ptr<table::session> s = b.session();
  table::area& items = data::open(*s, "items");
  table::area& inv = data::open(*s, "invsetup");
  table::area& tmp = fresh_tmpbill(*s);

  std::string n(const char* col) { return tmp.number(col).normalized().str(); }
  // Leaves items on the record found, ready for take_item. A failing ASSERT returns from this
  // helper only, so the calling test runs on.
  void item(const char* code) { ASSERT_TRUE(find_item(items, code)) << code; }
};

TEST_F(so_lines, the_code_cell_finds_the_item_by_short_code_code_or_blank_padded_short_code) {
  const struct {
    const char* typed;
    const char* code;  // "" none
  } cases[] = {{"SP", "0012"},   {"12", "0012"}, {"0012", "0012"}, {"MS", "0013"},
               {" MS ", "0013"}, {"XX", ""},     {"", ""}};
  // "SP" matches as a short code, "12" is padded to the code 0012, and " MS " is found despite its
  // blanks. Typing nothing finds nothing rather than the first item.
  for (const auto& c : cases) {
    const auto r = find_item(items, c.typed);
    EXPECT_EQ(r.has_value(), *c.code != 0) << c.typed;
    if (r) {
      EXPECT_EQ(items.text("item_code"), c.code) << c.typed;
    }
  }
}

TEST_F(so_lines, the_line_is_worked_out_from_its_item_type_and_list) {
  // In the first case 2 x 231.25 is 462.50; 12.5 % tax (57.81) and 10 % surcharge on that tax
  // (5.78) make 63.59. An inclusive type keeps the 12.5 rate in the line but adds no tax amount.
  struct row {
    const char* what;
    const char* type;
    int list;
    const char* list_disc;
    bool mul_tax;
    const char* code;
    const char* qty;
    const char *rate, *tax, *amt, *taxamt;
  } cases[] = {
      // 250.00 less 7.5 % (18.75).
      {"list 2 with 7.5 %", "VAT", 2, "7.5", false, "SP", "2", "231.25", "12.5", "462.5", "63.59"},
      // The type's rate wins over the item's 12 under mul_tax; with a type rate 0, the item's.
      {"type rate over item", "VAT", 1, "0", true, "SP", "1", "100", "12.5", "100", "13.75"},
      {"item rate when type 0", "NIL", 1, "0", true, "SP", "1", "100", "12", "100", "12"},
      {"inclusive: no tax", "INC", 1, "0", false, "SP", "3", "100", "12.5", "300", "0"},
  };
  for (const auto& c : cases) {
    const sale_type t = find_sale_type(inv, c.type);
    // NIL may be absent from invsetup; the case needs only a type rate of 0, so that the item's
    // own 12 % is used.
    ASSERT_TRUE(t.found || std::string(c.type) == "NIL") << c.what;
    line_terms terms{c.list, dd(c.list_disc), t.incl, c.mul_tax, false, base::date(2024, 6, 1)};
    tmp.zap();
    tmp.append_blank();
    // The quantity goes in before the item because take_item works out the amounts as well as the
    // rate.
    tmp.replace("id_qty", value(dd(c.qty)));
    item(c.code);
    take_item(tmp, items, t, terms);
    EXPECT_EQ(n("id_rate"), c.rate) << c.what;
    EXPECT_EQ(n("id_tax"), c.tax) << c.what;
    EXPECT_EQ(n("id_amt"), c.amt) << c.what;
    EXPECT_EQ(n("id_taxamt"), c.taxamt) << c.what;
  }
}

// With list 0 the discount comes off the amount: 3 x 100 less 5 % is 285. The first rule called
// sees a line with its rate or quantity still empty, and the second must make up for that.
TEST_F(so_lines, list_0_amount_whichever_cell_was_left_last) {
  const line_terms terms{0, {}, false, false, false, base::date(2024, 6, 1)};
  for (bool rate_last : {false, true}) {
    tmp.zap();
    tmp.append({{"id_icode", value("0012")}, {"id_disc", dd("5")}});
    if (rate_last) {
      tmp.replace("id_qty", value(dd("3")));
      calc_line(tmp, terms);
      tmp.replace("id_rate", value(dd("100")));
      rate_left(tmp, terms);
    } else {
      tmp.replace("id_rate", value(dd("100")));
      rate_left(tmp, terms);
      tmp.replace("id_qty", value(dd("3")));
      calc_line(tmp, terms);
    }
    EXPECT_EQ(n("id_amt"), "285") << rate_last;
    EXPECT_TRUE(priced(tmp));
  }
}

TEST_F(so_lines, a_discount_changed_after_the_rate_keeps_rate_and_amount) {
  for (int list = 1; list <= 4; ++list) {
    const sale_type t = find_sale_type(inv, "VAT");
    line_terms terms{list, {}, false, false, false, base::date(2024, 6, 1)};
    tmp.zap();
    tmp.append({{"id_qty", value(dd("2"))}});
    item("SP");
    take_item(tmp, items, t, terms);
    // A typed rate of 90 replaces the list's. The later 10 % discount must not turn it into 81, so
    // the amount stays 2 x 90 = 180.
    tmp.replace("id_rate", value(dd("90")));
    rate_left(tmp, terms);
    tmp.replace("id_disc", value(dd("10")));
    disc_left(tmp, items, terms);
    EXPECT_EQ(n("id_rate"), "90") << list;
    EXPECT_EQ(n("id_amt"), "180") << list;
  }
  // An unpriced line takes its list rate less the new discount.
  line_terms terms{2, {}, false, false, false, base::date(2024, 6, 1)};
  tmp.zap();
  tmp.append({{"id_icode", value("0012")}, {"id_qty", value(dd("1"))}, {"id_disc", dd("10")}});
  disc_left(tmp, items, terms);
  // List 2 has 250.00, and 10 % off leaves 225.
  EXPECT_EQ(n("id_rate"), "225");
}

TEST_F(so_lines, surcharge_before_20_04_2011_under_mul_tax_only_above_4_percent) {
  // On 19 April a tax of exactly 4 % gets no surcharge, while 5 % gives 5 + 0.5 = 5.5. From the
  // 20th itself 4 % carries it too: 4 + 0.4 = 4.4.
  const struct {
    base::date day;
    const char* tax;
    const char* taxamt;
  } cases[] = {{base::date(2011, 4, 19), "4", "4"},    // no surcharge
               {base::date(2011, 4, 19), "5", "5.5"},  // with it
               {base::date(2011, 4, 20), "4", "4.4"},
               {base::date(2011, 4, 20), "5", "5.5"}};
  for (const auto& c : cases) {
    const line_terms terms{0, {}, false, true, false, c.day};
    tmp.zap();
    tmp.append({{"id_qty", value(dd("1"))},
                {"id_rate", value(dd("100"))},
                {"id_tax", value(dd(c.tax))},
                {"id_schgper", value(dd("10"))}});
    calc_line(tmp, terms);
    EXPECT_EQ(n("id_taxamt"), c.taxamt) << c.day.dmy() << " " << c.tax;
  }
}

TEST_F(so_lines, one_letter_units_are_written_out) {
  // Single letters count in either case, but "KG" is already more than one letter and stays as
  // typed.
  const std::pair<const char*, const char*> cases[] = {{"k", "KGS"},  {"K", "KGS"}, {"KG", "KG"},
                                                       {"q", "SqFt"}, {"P", "PCS"}, {"", ""},
                                                       {"BOX", "BOX"}};
  for (const auto& [typed, unit] : cases) EXPECT_EQ(unit_of(typed), unit) << typed;
}

TEST_F(so_lines, a_line_naming_another_item_takes_the_item_sizes_as_detail) {
  const sale_type t = find_sale_type(inv, "VAT");
  const line_terms terms{1, {}, false, false, false, base::date(2024, 6, 1)};
  tmp.zap();
  tmp.append({{"id_iname", value("SOAP")}, {"id_idesc", value("RED")}});
  item("MS");
  take_item(tmp, items, t, terms);
  // The item's sizes replace RED and are joined with no blank between them.
  EXPECT_EQ(tmp.text("id_idesc"), "1 KGPACK");
  EXPECT_EQ(tmp.text("id_iname"), "MASALA");
  EXPECT_EQ(tmp.text("id_unit"), "KGS");
  // The same item again keeps the typed detail.
  tmp.replace("id_idesc", value("LOOSE"));
  // The line already names MASALA by now, so this call must not overwrite the detail.
  take_item(tmp, items, t, terms);
  EXPECT_EQ(tmp.text("id_idesc"), "LOOSE");
}

TEST_F(so_lines, cost_per_kilogram_with_yul) {
  const line_terms terms{0, {}, false, false, true, base::date(2024, 6, 1)};
  tmp.zap();
  tmp.append({{"id_qty", value(dd("1"))},
              {"id_rate", value(dd("100"))},
              {"id_disc", value(dd("10"))},
              {"id_wgt", value(dd("500"))}});
  calc_line(tmp, terms);
  // 100 less 10 % is 90; divided by the weight of 500 and multiplied by 1000 it gives 180.
  EXPECT_EQ(n("id_costkg"), "180");
  // Under a price list the discount is not taken off the rate again: 100 / 500 x 1000 is 200, even
  // with 10 in both id_disc and the terms.
  const line_terms listed{1, dd("10"), false, false, true, base::date(2024, 6, 1)};
  calc_line(tmp, listed);
  EXPECT_EQ(n("id_costkg"), "200");
}

TEST_F(so_lines, the_rate_box_shows_tax_and_surcharge) {
  EXPECT_EQ(rate_text(find_sale_type(inv, "VAT")), "12.50+10.00");
  sale_type t;
  t.tax_rt = dd("5");
  // The rate is padded to five places, hence the leading blank, and a surcharge of 0 leaves out
  // the plus sign and what follows it.
  EXPECT_EQ(rate_text(t), " 5.00");
  EXPECT_FALSE(find_sale_type(inv, "ZZZ").found);
  EXPECT_TRUE(inv.eof());
}

}  // namespace
}  // namespace vemo::orders::saleorder
