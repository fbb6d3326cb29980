// The proforma line cells as a table of cases: the item's values, the rate of
// the list, the amount, the line tax by date, the inclusive lines, units, and
// the earlier rates.
#include <gtest/gtest.h>

#include "per_books.h"
#include "vat/bills/line_cells.h"
#include "vat/proforma/perlines.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;

// A proforma with one empty line, and the items table beside it. The members are built in the
// order declared, and that order matters: the session needs the books, and both tables need the
// session.
struct line_fixture : ::testing::Test {
  per_books b{"per_lines"};
  std::unique_ptr<table::session> s = b.session();
  table::area& items = data::open(*s, "items");
  table::area& tmp = per_lines(*s, {{"", "0", "0"}});

  // Does what entering a code in the grid does: puts the text in the line, moves items to the row
  // found, then leaves the Code cell. per_cell_left is handed the items table as it stands, so the
  // move must come first.
  perline_result enter_code(const char* typed, const perline_env& e) {
    tmp.replace("id_icode", value(typed));
    // When nothing is found, items is put past its last row, so that no row of an earlier lookup
    // passes for the item.
    if (auto r = find_bill_item(items, typed))
      items.go(*r);
    else
      items.go_bottom(), items.skip();
    return per_cell_left(*s, tmp, items, per_cell::code, e);
  }
  // Writes a number into a column of the current line and leaves the given cell. Items stays where
  // the last enter_code put it.
  perline_result leave(per_cell c, const char* col, const char* v, const perline_env& e) {
    tmp.replace(col, value(pd(v)));
    return per_cell_left(*s, tmp, items, c, e);
  }
  decimal n(const char* col) { return tmp.number(col); }
};

// The settings of a line: rate list 1, no list discount and sale type tax of 5 % unless a test
// says otherwise. The date lies after 20 April 2011, so tests that care about the earlier rule set
// their own.
perline_env env(int lst = 1, const char* lstdisc = "0", const char* tax_rt = "5") {
  perline_env e;
  e.lst = lst;
  e.lstdisc = pd(lstdisc);
  e.tax_rt = pd(tax_rt);
  e.dt = base::date(2024, 6, 10);
  e.pcode = "0200";
  return e;
}

TEST_F(line_fixture, the_code_cell_fills_the_line_from_the_item_and_the_sale_type) {
  const struct {
    const char* name;
    bool mul_tax;
    const char* tax_rt;
    const char* want_tax;
  } cases[] = {{"the sale type's 5 % over the item's", false, "5", "5"},
               {"type 0 under mul_tax: the item's", true, "0", "12.5"},
               {"type 0 without mul_tax: 0", false, "0", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The line is emptied between cases because a code equal to tmpicode counts as the same item
    // and keeps the rate already there.
    tmp.replace({{"id_iname", value("")}, {"tmpicode", value("")}, {"id_rate", value(decimal())}});
    perline_env e = env(1, "0", c.tax_rt);
    e.mul_tax = c.mul_tax;
    const perline_result r = enter_code("12", e);  // "12" finds 0012
    EXPECT_EQ(tmp.text("id_icode"), "0012");
    EXPECT_EQ(tmp.text("id_iname"), "INK");
    EXPECT_EQ(tmp.text("id_idesc"), "1 L");
    EXPECT_EQ(tmp.text("id_unit"), "BTL");
    // Item 0012 has a tax of 12.5, which shows only in the case where the sale type's rate is 0
    // and mul_tax is on.
    EXPECT_EQ(n("id_tax"), pd(c.want_tax));
    EXPECT_EQ(n("id_rate"), pd("60"));
    EXPECT_TRUE(r.totalled);
  }
  // An empty code finds no item: the line is left as it was.
  tmp.replace("id_idesc", value("SIZE 7"));
  const perline_result none = enter_code("", env());
  EXPECT_FALSE(none.item_found);
  EXPECT_EQ(tmp.text("id_idesc"), "SIZE 7");
}

TEST_F(line_fixture, the_rate_list_and_the_line_discount) {
  // List 2 at 10 %: 55.50 less 5.55.
  enter_code("0012", env(2, "10"));
  EXPECT_EQ(n("id_disc"), pd("10"));
  EXPECT_EQ(n("id_rate"), pd("49.95"));
  // A rate typed and left stands on a second Enter on the same item.
  leave(per_cell::rate, "id_rate", "47", env(2, "10"));
  EXPECT_EQ(tmp.text("tmpicode"), "0012");
  enter_code("0012", env(2, "10"));
  EXPECT_EQ(n("id_rate"), pd("47"));

  // List 0: the rate stays as typed, the Rate cell's amount carries the discount.
  tmp.replace({{"tmpicode", value("")}, {"id_disc", value(pd("10"))}, {"id_qty", value(pd("3"))}});
  enter_code("0013", env(0));
  // 3 x 50 is 150, less the line's 10 % is 135. Leaving the Qty cell afterwards writes the amount
  // without the discount, 150, so with list 0 the cell left last decides the amount.
  leave(per_cell::rate, "id_rate", "50", env(0));
  EXPECT_EQ(n("id_rate"), pd("50"));
  EXPECT_EQ(n("id_amt"), pd("135"));
  leave(per_cell::qty, "id_qty", "3", env(0));
  EXPECT_EQ(n("id_amt"), pd("150"));
  // The Disc% cell does nothing with list 0.
  EXPECT_TRUE(per_sequence(per_cell::disc, 0).empty());
}

TEST_F(line_fixture, the_line_tax_and_its_surcharge_by_date) {
  const struct {
    const char* name;
    bool mul_tax;
    base::date dt;
    const char* rate;
    const char* want;
  } cases[] = {{"4 % before 20 April 2011", true, base::date(2011, 4, 19), "4", "4"},
               {"12.5 % before", true, base::date(2011, 4, 19), "12.5", "13.75"},
               {"4 % from 20 April 2011", true, base::date(2011, 4, 20), "4", "4.4"},
               {"without mul_tax always", false, base::date(2011, 4, 1), "4", "4.4"}};
  // The surcharge is 10 % of the line tax: on 100 at 4 % it adds 0.40 to 4, and at 12.5 % it adds
  // 1.25 to 12.50. The first case is the one that leaves it out, and it needs all three: mul_tax,
  // the 4 % rate and a date before 20 April 2011.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    perline_env e = env();
    e.mul_tax = c.mul_tax;
    e.dt = c.dt;
    tmp.replace({{"id_tax", value(pd(c.rate))},
                 {"id_schgper", value(pd("10"))},
                 {"id_rate", value(pd("100"))}});
    leave(per_cell::qty, "id_qty", "1", e);
    EXPECT_EQ(n("id_amt"), pd("100"));
    EXPECT_EQ(n("id_taxamt"), pd(c.want));
  }
}

TEST_F(line_fixture, an_inclusive_line_keeps_its_tax_and_the_disc_cell_clears_it) {
  perline_env e = env();
  e.incl = true;
  enter_code("0013", e);
  leave(per_cell::qty, "id_qty", "2", e);
  EXPECT_EQ(n("id_amt"), pd("20"));
  EXPECT_EQ(n("id_taxamt"), decimal());
  // A tax of 3 is planted by hand to tell the cells apart: Rate leaves it alone, Disc% sets it to
  // 0.
  tmp.replace("id_taxamt", value(pd("3")));
  leave(per_cell::rate, "id_rate", "10", e);
  EXPECT_EQ(n("id_taxamt"), pd("3"));
  leave(per_cell::disc, "id_disc", "0", e);
  EXPECT_EQ(n("id_taxamt"), decimal());
}

TEST_F(line_fixture, cost_per_kilogram_and_units) {
  perline_env e = env(1, "0");
  e.yul = true;
  enter_code("0012", e);
  EXPECT_EQ(n("id_wgt"), pd("0.5"));
  tmp.replace("id_disc", value(pd("10")));
  leave(per_cell::rate, "id_rate", "60", e);
  EXPECT_EQ(n("id_costkg"), pd("108000"));  // 54 / 0.5 x 1000
  // With a list discount set, the Weight cell takes the cost from the full rate of 60, not from
  // the 54 used above.
  e.lstdisc = pd("5");
  leave(per_cell::weight, "id_wgt", "0.6", e);
  EXPECT_EQ(n("id_costkg"), pd("100000"));  // 60 / 0.6 x 1000
  const std::pair<const char*, const char*> units[] = {
      {"q", "SqFt"}, {"KG", "KG"}, {"B", "BAG"}, {"C", "C"}, {"p", "PCS"}};
  // The typed letter may be in either case, and a text without a longer form, such as C, comes
  // back as it is.
  for (auto [typed, want] : units) EXPECT_EQ(per_unit(typed), want) << typed;
}

TEST_F(line_fixture, the_earlier_rates_show_in_add_only_highest_number_first) {
  // Two sales of item 0012 to party 0200, of different kinds, and one to party 0300. The last has
  // to stay out, which makes the count below 2 and not 3.
  b.rows(*s, "billdata",
         {{{"id_vr", value("V")},
           {"id_num", value(decimal(3))},
           {"id_ccode", value("0200")},
           {"id_icode", value("0012")},
           {"id_qty", value(pd("2"))},
           {"id_rate", value(pd("58"))}},
          {{"id_vr", value("R")},
           {"id_num", value(decimal(9))},
           {"id_ccode", value("0200")},
           {"id_icode", value("0012")},
           {"id_qty", value(pd("1"))},
           {"id_rate", value(pd("59"))}},
          {{"id_vr", value("V")},
           {"id_num", value(decimal(4))},
           {"id_ccode", value("0300")},
           {"id_icode", value("0012")},
           {"id_qty", value(pd("1"))},
           {"id_rate", value(pd("50"))}}});
  // The cursor for the earlier rates is made here, before the first code is entered with lastrate
  // on, and tmpbill is then selected again as the working table.
  s->create_cursor(
      "lastrate",
      data::layout(
          {{"date", 'D', 8}, {"desc", 'C', 15}, {"qty", 'N', 12, 2}, {"rate", 'N', 12, 2}}));
  s->select("tmpbill");
  perline_env e = env();
  e.lastrate = true;
  EXPECT_EQ(enter_code("0012", e).earlier, 0u);  // modify
  e.adding = true;
  EXPECT_EQ(enter_code("0012", e).earlier, 2u);
  table::area& lr = s->select("lastrate");
  // Number 9 comes before number 3 although it was added after it. The description is the kind, a
  // dash and the number padded to five places.
  lr.go_top();
  EXPECT_EQ(lr.text("desc"), "R-    9");
  EXPECT_EQ(lr.number("rate"), pd("59"));
  EXPECT_EQ(enter_code("0013", e).earlier, 0u);  // never sold to the party
}

}  // namespace
}  // namespace vemo::vat
