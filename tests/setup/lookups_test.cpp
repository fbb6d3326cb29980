// The look-ups of tax rows and sale types, and the sale-side category choice.
#include "setup/lookups.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "setup/categories.h"
#include "table/session.h"

namespace vemo::setup {
namespace {

using base::decimal;
using table::value;

// Two small tables stand in for the year's own, and the tests refer to their rows by record
// number. Rows are therefore part of the expectations: a row put in the middle shifts each number
// after it, so new ones belong at the end.
class lookups_test : public ::testing::Test {
 protected:
  lookups_test() {
    table::structure v;
    for (const char* c : {"ac_code", "v_sgstcd", "v_igstcd"}) v.add(c, 'C', 4);
    v.add("ac_name", 'C', 40);
    v.add("type", 'C', 4);
    v.add("vatgst1", 'C', 1);
    v.add("group_code", 'C', 3);
    v.add("v_sgstrt", 'N', 6, 3);
    v.add("v_cgstrt", 'N', 6, 3);
    v.add("v_igstrt", 'N', 5, 2);
    table::area& vat = s.create_cursor("vatsetup", v);
    // Rates come in as text and go through decimal::parse, so that 0.125 is held exactly. The
    // order after the code is type, family, category, then the SGST, CGST and IGST rates.
    auto row = [&](const char* code, const char* type, const char* fam, const char* cat,
                   const char* sg, const char* cg, const char* ig) {
      vat.append({{"ac_code", value(code)},
                  {"type", value(type)},
                  {"vatgst1", value(fam)},
                  {"group_code", value(cat)},
                  {"v_sgstrt", value(decimal::parse(sg))},
                  {"v_cgstrt", value(decimal::parse(cg))},
                  {"v_igstrt", value(decimal::parse(ig))}});
    };
    row("0010", "Sale", "V", "GTR", "9", "9", "0");          // 1: VAT-era row
    row("0011", "Sale", "G", "GTR", "9", "9", "0");          // 2
    row("0012", "Sale", "G", "GTR", "9", "6", "0");          // 3: CGST differs
    row("0013", "Purc", "G", "GTR", "9", "9", "0");          // 4
    row("0014", "Sale", "G", "GTC", "0", "0", "18");         // 5
    row("0015", "Sale", "G", "GTR", "0.125", "0.125", "0");  // 6
    row("0011", "Purc", "G", "GFR", "0", "0", "0");          // 7: second row of 0011
    row("0016", "Sale", "G", "GTR", "6", "9", "0");          // 8: deleted
    // Deletion works on the current record, hence the move first. The deleted row keeps its number
    // and its values, so a look-up that ignored the deletion mark would land on it.
    vat.go(8);
    vat.delete_row();

    table::structure t;
    t.add("sl_code", 'C', 3);
    t.add("vatgst", 'C', 1);
    t.add("sale_ac", 'C', 4);
    table::area& inv = s.create_cursor("invsetup", t);
    inv.append({{"sl_code", value("GTX")}, {"vatgst", value("V")}, {"sale_ac", value("0100")}});
    inv.append({{"sl_code", value("GT")}, {"vatgst", value("G")}, {"sale_ac", value("0101")}});
    inv.append({{"sl_code", value("GTX")}, {"vatgst", value("G")}, {"sale_ac", value("0102")}});
    inv.append({{"sl_code", value("GTX")}, {"vatgst", value("G")}, {"sale_ac", value("0103")}});
  }
  // Members are initialised before the constructor body runs, so the session is ready when the
  // cursors are made in it.
  table::session s{"."};
};

// The query carries the whole rate, while a row within the state holds it in halves: 18 meets row
// 2 through 9 and 9, and 0.25 meets row 6 through 0.125 and 0.125. Row 5 holds its 18 undivided in
// v_igstrt, so asking GTC for 9 finds nothing.
TEST_F(lookups_test, the_gst_row_of_a_type_category_and_rate) {
  table::area& vat = *s.find("vatsetup");
  struct c {
    tax_row_query q;
    uint32_t row;
  } cases[] = {
      {{"Sale", "GTR", decimal(18), true, false}, 2},
      {{"Sale", "GTR", decimal(18), true, true}, 2},
      {{"Purc", "GTR", decimal(18), true, false}, 4},
      {{"Sale", "GTC", decimal(18), false, false}, 5},
      {{"Sale", "GTC", decimal(9), false, false}, 0},
      {{"Sale", "GTR", decimal::parse("0.25"), true, true}, 6},
      {{"Sale", "GTR", decimal(12), true, false}, 0},  // row 8 would fit, but is deleted
      {{"Sale", "GTR", decimal(12), true, true}, 0},
      {{"Sale", "GTU", decimal(18), true, false}, 0},
      {{"Purc", "GFR", decimal(0), true, false}, 7},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(std::string(k.q.type) + " " + std::string(k.q.category) + " " + k.q.rate.str());
    // Each case starts from row 1, which is no case's answer. A miss must leave the table there,
    // and a hit must have moved it.
    vat.go(1);
    EXPECT_EQ(gst_tax_row(vat, k.q), k.row);
    EXPECT_EQ(vat.recno(), k.row ? k.row : 1u) << "found: on it; else where it was";
  }
  // A filter does not hide rows from the postings.
  vat.set_filter([](const table::area& a) { return a.get("vatgst1").text() == "V"; });
  EXPECT_EQ(gst_tax_row(vat, {"Sale", "GTC", decimal(18), false, false}), 5u);
}

// Both look-ups return the record number, with 0 for no match, and leave the table on the row
// found, which is why fields can be read straight after a call.
TEST_F(lookups_test, the_first_tax_row_of_an_account_and_a_sale_type_by_family) {
  table::area& vat = *s.find("vatsetup");
  // 0011 stands in rows 2 and 7; the earlier one wins, which the type Sale confirms, since row 7
  // is Purc.
  EXPECT_EQ(first_tax_row(vat, "0011"), 2u);
  EXPECT_EQ(base::rtrim(vat.get("type").text()), "Sale");
  EXPECT_EQ(first_tax_row(vat, " 0014 "), 5u);
  EXPECT_EQ(first_tax_row(vat, "0016"), 0u) << "deleted";
  EXPECT_EQ(first_tax_row(vat, "001"), 0u) << "codes compared whole";
  EXPECT_EQ(first_tax_row(vat, ""), 0u);

  table::area& inv = *s.find("invsetup");
  // GTX is in row 1 with family V and in rows 3 and 4 with family G. Asked for the GST family, the
  // search passes over row 1 and stops at the first of the other two.
  EXPECT_EQ(sale_type_row(inv, "GTX", gst_family), 3u) << "a VAT type never lends its row";
  EXPECT_EQ(base::rtrim(inv.get("sale_ac").text()), "0102");
  EXPECT_EQ(sale_type_row(inv, "GTX", vat_family), 1u);
  // Blanks at the end of the code do not count, but a shorter code is no match: GT finds row 2 and
  // not a GTX row, and G finds none.
  EXPECT_EQ(sale_type_row(inv, "GT ", gst_family), 2u);
  EXPECT_EQ(sale_type_row(inv, "G", gst_family), 0u);
  EXPECT_EQ(sale_type_row(inv, "GTU", gst_family), 0u);
}

// The first table pairs a scope with its category when taxed and when free of tax. Services share
// one free category for G and U (SFR within the state, SFC outside it), where goods have two. For
// O a Y in the last field gives GXP, while N and empty both give GXO. B gives an empty category.
TEST(categories, the_sale_posting_choice_and_the_pop_up_highlight) {
  struct c {
    sale_scope t;
    const char* taxed;
    const char* free;
  } cases[] = {
      {{"S", "G", "G", ""}, "GTR", "GFR"},  {{"S", "G", "U", ""}, "GTU", "GFU"},
      {{"S", "S", "G", ""}, "STR", "SFR"},  {{"S", "S", "U", ""}, "STU", "SFR"},
      {{"C", "G", "G", ""}, "GTC", "GFC"},  {{"C", "G", "U", ""}, "GTN", "GFN"},
      {{"C", "S", "G", ""}, "STC", "SFC"},  {{"C", "S", "U", ""}, "STN", "SFC"},
      {{"O", "G", "G", "Y"}, "GXP", "GXP"}, {{"O", "S", "U", "N"}, "GXO", "GXO"},
      {{"O", "G", "G", ""}, "GXO", "GXO"},  {{"S", "G", "B", ""}, "", ""},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.t.sc + k.t.gs + k.t.inv_vr + k.t.igst_yn);
    EXPECT_EQ(sale_category(k.t, true), k.taxed);
    EXPECT_EQ(sale_category(k.t, false), k.free);
  }
  // The sizes are asserted first because fixed positions in these lists are used below.
  ASSERT_EQ(sale_categories().size(), 28u);
  ASSERT_EQ(purchase_categories().size(), 24u);
  // The result of highlighted is a position counted from 0, fit for use as a subscript.
  EXPECT_EQ(sale_categories()[highlighted(sale_categories(), "GNC")].shown,
            "NON GST SUPPLY Central");
  EXPECT_EQ(highlighted(sale_categories(), "GXM"), 15u) << "the first of the two";
  EXPECT_EQ(highlighted(sale_categories(), "GXM "), 15u);
  // A code that is not in the list gives 0, the same value as the first entry, so the result alone
  // does not tell a miss from a match there.
  EXPECT_EQ(highlighted(purchase_categories(), "GXP"), 0u) << "a sale-only code";
  EXPECT_EQ(highlighted(sale_categories(), ""), 0u);
  // One entry carries two texts, the stored and the shown; here they differ in the capital of Pay,
  // so neither can replace the other in a comparison.
  EXPECT_EQ(sale_categories()[16].stored, "Export Sale with Pay IGST");
  EXPECT_EQ(sale_categories()[16].shown, "Export Sale with pay IGST");
  // Halving keeps the extra decimal place: 0.25 gives 0.125 and 3 gives 1.5, with no rounding.
  EXPECT_EQ(half_rate(decimal::parse("0.25")), decimal::parse("0.125"));
  EXPECT_EQ(half_rate(decimal(3)), decimal::parse("1.5"));
}

}  // namespace
}  // namespace vemo::setup
