// The Code, Unit and Rate cells' rules of the sale bill line: the item found by
// short code, code or name, the line filled from the item, the rate list and
// the party's terms, the completed-line rule, the unit letters and the
// tax-inclusive rate.
#include "vat/bills/line_cells.h"

#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"

namespace vemo::vat {
namespace {

using table::value;

// Fills one open bill line from a small item table and checks the fields it ends up with. Typed
// text first moves the item table to a row through find_bill_item, and fill_bill_line reads that
// current row, so each fill needs a lookup before it. What a fill may overwrite depends on what
// the line already holds, above all tmpicode, which the tests set or clear to get a completed or a
// new line. The last test needs no tables and checks the plain functions for units, quick keys and
// rates.
decimal d(const char* t) { return decimal::parse(t); }

class bill_line : public ::testing::Test {
 protected:
  bill_line() {
    table::area& items = y.area("items");
    // This row's code, the blank-padded code of the second row and the short code of the third all
    // answer to a typed 12, so the lookup order decides which one is found.
    items.append({{"item_code", "0012"},
                  {"item_short", "PEN"},
                  {"item_desc", "BLUE PEN"},
                  {"item_mrp", d("120")},
                  {"item_rate", d("250")},
                  {"item_rate2", d("0")},
                  {"item_rate4", d("44")},
                  {"item_rate5", d("55")},
                  {"item_pack", d("12")},
                  {"item_wgt", d("0.5")},
                  {"item_unit", "PCS"},
                  {"item_tax", d("12.5")},
                  {"item_td", d("3")},
                  {"item_grpcd", "G001"},
                  {"item_size", "0"},
                  {"item_size1", "BIG"}});
    items.append({{"item_code", "  12"}, {"item_short", "X"}, {"item_desc", "BLANK TWELVE"}});
    items.append({{"item_code", "0100"},
                  {"item_short", "12"},
                  {"item_desc", "INK"},
                  {"item_disyn", "N"},
                  {"item_rate", d("10")},
                  {"item_disc", d("4")}});
    items.append({{"item_code", "0200"},
                  {"item_desc", "PAPER"},
                  {"item_disc", d("4")},
                  {"item_rate", d("10")}});
    y.area("pt_it_rt");
    lines = &gst::create_vat_cursor(*y.s, gst::vat_layout::bill, 3);
    lines->append_blank();
    e.lst = 1;
    e.pcode = "P001";
    // Differs from the item's own 12.5, so id_tax shows which of the two sources was used.
    e.tax_rt = d("5");
    e.sur_per = d("10");
  }
  // Moves the shared items area to the typed item and returns it for the fill to read. A failed
  // lookup is only reported, since an ASSERT cannot be used in a function that returns a value,
  // and the caller goes on with whatever row is current.
  table::area& item(const char* typed) {
    table::area& items = y.area("items");
    EXPECT_TRUE(find_bill_item(items, typed)) << typed;
    return items;
  }
  decimal n(const char* col) { return lines->get(col).number(); }
  std::string t(const char* col) { return lines->text(col); }

  gst::testing::sale_year y{"vemo_vat_line_cells"};
  table::area* lines = nullptr;
  fill_env e;
};

TEST_F(bill_line, the_item_by_short_code_then_zeros_then_blanks) {
  table::area& items = y.area("items");
  const std::pair<const char*, const char*> found[] = {
      {"12", "0100"},                       // the short code "12" wins over "0012"
      {"PEN", "0012"},                      // short code
      {" 0012 ", "0012"}, {"100", "0100"},  // zeros
      {"X", "  12"},                        // short code again
      {"200", "0200"},
  };
  for (auto [typed, code] : found) {
    ASSERT_TRUE(find_bill_item(items, typed)) << typed;
    // Compared untrimmed, because the two blanks in front of "  12" are part of the expected code.
    EXPECT_EQ(items.text("item_code", table::trimmed::none), code) << typed;
  }
  // PAPER has no short code, so empty text must be turned away rather than matched with that blank
  // field.
  EXPECT_FALSE(find_bill_item(items, ""));
  EXPECT_FALSE(find_bill_item(items, "NOTHING"));
  // The list's positions: by name, by short code, past the last, the first.
  position_for_list(items, "IN", false);
  EXPECT_EQ(items.text("item_desc"), "INK");
  // Case counts here: a lower-case b sorts after the capital-letter names, so BLUE PEN is not
  // matched and the area runs to its end.
  position_for_list(items, "b", false);  // after "a.<<CREATE NEW ITEMS>>"
  EXPECT_TRUE(items.eof());
  position_for_list(items, "", false);
  EXPECT_EQ(items.text("item_desc"), "BLANK TWELVE");
  // With true the search goes by short code and gives PEN; by name the same P would stop at PAPER.
  position_for_list(items, "P", true);
  EXPECT_EQ(items.text("item_short"), "PEN");
}

TEST_F(bill_line, a_blank_padded_code_when_no_zero_padded_one) {
  table::area& items = y.area("items");
  item("PEN").replace("item_code", value("0099"));  // no "0012" any more
  item("12").replace("item_short", value("ZZ"));    // nor the short code "12"
  // With the short code and "0012" both gone, 12 is tried padded with blanks to four characters.
  ASSERT_TRUE(find_bill_item(items, "12"));
  EXPECT_EQ(items.text("item_desc"), "BLANK TWELVE");
}

TEST_F(bill_line, a_new_line_takes_the_item_and_a_completed_one_keeps_its_rates) {
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(t("id_icode"), "0012");
  EXPECT_EQ(t("id_iname"), "BLUE PEN");
  EXPECT_EQ(t("id_idesc"), "BIG");  // the "0" size is none
  // Read from the item table, not the line: the fill also empties the "0" size in the item's row.
  EXPECT_EQ(y.area("items").text("item_size"), "");
  EXPECT_EQ(n("id_rate"), d("250"));
  EXPECT_EQ(n("id_pack"), d("12"));
  EXPECT_EQ(n("id_mrp"), d("120"));
  EXPECT_EQ(n("id_wgt"), d("0.5"));
  EXPECT_EQ(t("id_unit"), "PCS");
  EXPECT_EQ(n("id_tax"), d("5"));
  EXPECT_EQ(n("id_schgper"), d("10"));
  EXPECT_EQ(n("id_tdrt"), d("0"));  // only under miskor

  // Completed (the Rate cell left): the same item keeps the rate typed.
  lines->replace(
      {{"tmpicode", value("0012")}, {"id_rate", value(d("199"))}, {"id_idesc", value("MINE")}});
  // tmpicode now equals id_icode, which makes the line a completed one.
  EXPECT_FALSE(line_is_new(*lines));
  e.tax_rt = d("4");
  fill_bill_line(*y.s, *lines, item("0012"), e);
  EXPECT_EQ(n("id_rate"), d("199"));
  EXPECT_EQ(t("id_idesc"), "MINE");
  EXPECT_EQ(n("id_tax"), d("4"));  // the tax always
  // Another code refills it.
  fill_bill_line(*y.s, *lines, item("200"), e);
  EXPECT_TRUE(line_is_new(*lines));
  EXPECT_EQ(n("id_rate"), d("10"));
  EXPECT_EQ(n("id_disc"), d("4"));  // the item's discount on a line without quantity
}

TEST_F(bill_line, rate_lists_discounts_and_tax) {
  // The code is typed text handed to item(), so "12" means item 0100, reached by its short code.
  // Rates and discounts are text so that they parse to exact decimals.
  struct list_case {
    const char* name;
    int lst;
    const char* lstdisc;
    const char* code;
    const char* qty;
    const char* rate;
    const char* disc;
  };
  const list_case cases[] = {
      {"list 1 less 10 %: 225.00 from 250.00", 1, "10", "PEN", "0", "225", "10"},
      {"list 2 with item_rate2 0 keeps the rate", 2, "0", "PEN", "0", "0", "0"},
      {"list 0 is the MRP", 0, "0", "PEN", "0", "120", "0"},
      {"list 4 is item_rate4", 4, "0", "PEN", "0", "44", "0"},
      {"list 5 is item_rate5", 5, "0", "PEN", "0", "55", "0"},
      {"not discountable: no rate-list discount", 1, "10", "12", "0", "10", "0"},
      {"the item's discount only without quantity", 1, "0", "200", "3", "10", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty tmpicode makes the line new for each case. The rate is zeroed as well, so the 0
    // expected for list 2 proves that the fill wrote no rate, not that it wrote a zero over
    // another.
    lines->replace({{"tmpicode", value("")},
                    {"id_rate", value(d("0"))},
                    {"id_disc", value(d("0"))},
                    {"id_qty", value(d(c.qty))}});
    e.lst = c.lst;
    e.lstdisc = d(c.lstdisc);
    fill_bill_line(*y.s, *lines, item(c.code), e);
    EXPECT_EQ(n("id_rate"), d(c.rate));
    EXPECT_EQ(n("id_disc"), d(c.disc));
  }
  // mul_tax: the item's tax, or the sale type's with its own sale account.
  e.mul_tax = true;
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n("id_tax"), d("12.5"));
  e.own_account = true;
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n("id_tax"), d("5"));
  // A completed line without a discount takes the rate-list discount.
  lines->replace({{"tmpicode", value("0012")}, {"id_disc", value(d("0"))}});
  e.lstdisc = d("7");
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n("id_disc"), d("7"));
}

TEST_F(bill_line, the_party_terms_and_the_group_discount) {
  table::area& pt = y.area("pt_it_rt");
  // A row without it_code holds terms for the whole item group; it brings a discount but leaves
  // the rate to the rate list.
  pt.append({{"code", "P001"}, {"it_grpcd", "G001"}, {"it_gpdisc", d("5")}});
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n("id_disc"), d("5"));  // no row for the item: the group's
  EXPECT_EQ(n("id_rate"), d("250"));

  // 180.00 agreed with a rate-list discount set: taken as it stands.
  pt.append({{"code", "P001"}, {"it_code", "0012"}, {"it_rate", d("180")}, {"it_discrs", d("2")}});
  lines->replace("tmpicode", value(""));
  // If this 10 % were applied to the agreed rate, 180 would become 162.
  e.lstdisc = d("10");
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n("id_rate"), d("180"));
  EXPECT_EQ(n("id_discrs"), d("2"));
  EXPECT_EQ(n("id_disc"), d("5"));  // it_disc 0: the group's

  // Row 2 is the item's own terms; once its it_disc is 3 it wins over the group's 5.
  pt.go(2);
  pt.replace("it_disc", value(d("3")));
  lines->replace("tmpicode", value(""));
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n("id_disc"), d("3"));

  // kostel: the agent's rows.
  pt.append({{"code", "A001"}, {"it_code", "0012"}, {"it_rate", d("170")}});
  // The terms are now looked up under agcode instead of pcode. The P001 row at 180 is still there
  // and must not win over 170.
  e.kostel = true;
  e.agcode = "A001";
  lines->replace("tmpicode", value(""));
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n("id_rate"), d("170"));
}

TEST_F(bill_line, trade_fields_of_a_new_line) {
  table::area& items = y.area("items");
  item("PEN");
  items.replace({{"item_mm1", value(d("8"))}, {"item_mm2", value(d("0"))}});
  lines->replace({{"id_inch1", value(d("1"))}, {"id_inch2", value(d("2"))}});
  e.plywood = e.miskor = true;
  fill_bill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n("id_inch1"), d("8"));
  EXPECT_EQ(n("id_inch2"), d("2"));  // a blank size keeps the line's
  EXPECT_EQ(n("id_tdrt"), d("3"));
}

TEST(bill_line_rules, units_quick_codes_and_the_inclusive_rate) {
  // Single letters expand after trimming, while longer text such as KG or BOX stays as typed.
  const std::pair<const char*, const char*> units[] = {
      {"K", "KGS"},  {"KG", "KG"},   {"B", "BAGS"}, {"C", "CASE"}, {"Q", "SqFt"},
      {"L", "LTR."}, {" P ", "PCS"}, {"", ""},      {"BOX", "BOX"}};
  for (auto [typed, unit] : units) EXPECT_EQ(bill_unit(typed), unit) << typed;
  EXPECT_TRUE(unit_takes_rate2("BAGS"));
  EXPECT_TRUE(unit_takes_rate2("CASE"));
  EXPECT_FALSE(unit_takes_rate2("BAG"));

  const std::pair<const char*, const char*> quick[] = {{"+", "S"},    {"++", "SP"}, {"*", "SPP"},
                                                       {" / ", "SS"}, {"+1", ""},   {"ZZZZ", ""}};
  for (auto [typed, keys] : quick) {
    EXPECT_EQ(quick_keys(typed), keys) << typed;
    // quick_code must agree with quick_keys: it is true just when the key string is not empty.
    // "+1" shows that a known code at the start is not enough.
    EXPECT_EQ(quick_code(typed), *keys != 0) << typed;
  }

  EXPECT_EQ(inclusive_rate(d("-118"), d("18"), d("0"), false), d("100"));
  // The tax-inclusive price is typed as a negative: 119 / 1.18 is 100.847, which gives 100.85, or
  // 101 when the last argument asks for whole rupees.
  EXPECT_EQ(inclusive_rate(d("-119"), d("18"), d("0"), false), d("100.85"));
  EXPECT_EQ(inclusive_rate(d("-119"), d("18"), d("0"), true), d("101"));
  // 5 % with 10 % surcharge: 100 + 5 + 0.5.
  EXPECT_EQ(inclusive_rate(d("-211"), d("5"), d("10"), false), d("200"));
  // Too small to leave a rate at two decimals, so there is no value instead of a rate of 0.
  EXPECT_EQ(inclusive_rate(d("-0.001"), d("5"), d("0"), false), std::nullopt);

  EXPECT_EQ(list_rate(d("0"), d("10"), d("10")), std::nullopt);
  EXPECT_EQ(list_rate(d("99.99"), d("10"), d("10")), d("89.99"));
  // A 0 as second argument leaves the rate whole even with 10 as the third; with 10 in both, 99.99
  // becomes 89.991 and rounds to 89.99.
  EXPECT_EQ(list_rate(d("99.99"), d("0"), d("10")), d("99.99"));
}

}  // namespace
}  // namespace vemo::vat
