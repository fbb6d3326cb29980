// The header rules of the VAT purchase entry, navigation, the stored lines, the
// item of a typed code and the purchase list, over purchases posted by purpost2.
#include "vat/purchases/entry.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "vat/purchases/purpost2.h"
#include "vat/purchases/vat_purchase_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;
using table::area;

// Purchase books with a financial year, a company TIN and a few items, over one session that the
// whole test shares.
struct vat_purchase_entry : ::testing::Test {
  vat_purchase_books b{"vat_pur_entry"};
  std::unique_ptr<table::session> s;

  // The year and the TIN are what the date and TIN rules compare with. The short name SUG is also
  // the start of SUGF, and AB has nothing in common with its item's description, so a lookup has
  // to tell short names from codes and descriptions.
  void SetUp() override {
    b.ctx.year.org_fdt = base::date(2024, 4, 1);
    b.ctx.year.org_end = base::date(2025, 3, 31);
    b.ctx.company.org_tin = "03123456789";
    s = b.session();
    b.rows(*s, "items",
           {{{"item_code", value("0020")},
             {"item_desc", value("SUGAR")},
             {"item_short", value("SUG")}},
            {{"item_code", value("0021")},
             {"item_desc", value("SUGAR FINE")},
             {"item_short", value("SUGF")}},
            {{"item_code", value("0022")},
             {"item_desc", value("SALT")},
             {"item_short", value("AB")}}});
  }
  // Posts one purchase through purpost2 and returns the serial left in the save, which is not the
  // supplier's invoice number passed as num. The default line is 1 x 100 at 4 %, a net of 104.
  long post(long num, base::date day, const std::string& party = "0100",
            const std::vector<vat_buy>& lines = {{"0010", "1", "100", "4"}}) {
    purchase_save p = vat_purchase(*s, lines, num, "PST", day, party);
    purpost2(*s, b.ctx, p);
    return p.pno;
  }
};

TEST_F(vat_purchase_entry, header_rules) {
  post(77, base::date(2024, 6, 7));
  // Both ends of the financial year are inside it: 1 April 2024 and 31 March 2025 pass, and the
  // day on either side is refused.
  struct date_case {
    base::date d;
    const char* refusal;
  } dates[] = {{base::date(2025, 3, 31), ""},
               {base::date(2025, 4, 1), "Date is Out of Financial Year"},
               {base::date(2024, 4, 1), ""},
               {base::date(2024, 3, 31), "Date is Out of Financial Year"}};
  for (const date_case& c : dates) EXPECT_EQ(date_refusal(*s, b.ctx, c.d), c.refusal) << c.d.dmy();
  // Equal dates pass; a first date one day after the second does not.
  EXPECT_FALSE(bill_date_ok(base::date(2024, 6, 8), base::date(2024, 6, 7)));
  EXPECT_TRUE(bill_date_ok(base::date(2024, 6, 7), base::date(2024, 6, 7)));
  EXPECT_TRUE(bill_cash_ok("C"));
  EXPECT_FALSE(bill_cash_ok("X"));
  // A day after the year's end is brought back to its last day, 31 March 2025, while a day within
  // the year is kept.
  EXPECT_EQ(new_purchase_date(b.ctx, base::date(2025, 5, 2)), base::date(2025, 3, 31));
  EXPECT_EQ(new_purchase_date(b.ctx, base::date(2024, 5, 2)), base::date(2024, 5, 2));

  area& pm = s->select("purmst");
  // An invoice number is taken per party, so 77 is free for 0101. The fourth argument is the
  // serial of a purchase to leave out; without it, changing a purchase would report its own number
  // as a duplicate.
  EXPECT_TRUE(invoice_entered(pm, "0100", 77));
  EXPECT_FALSE(invoice_entered(pm, "0101", 77));
  EXPECT_FALSE(invoice_entered(pm, "0100", 77, 1));  // the purchase being changed

  // The first two digits are compared with the company's 03. PIS warns when they are the same and
  // PST when they differ; an empty TIN and the type TPD give no warning.
  struct tin_case {
    const char* type;
    const char* tin;
    const char* warning;
  } tins[] = {{"PIS", "03999", state_tin_on_pis},
              {"PIS", "04999", ""},
              {"PST", "04999", other_tin_on_pst},
              {"PST", "03999", ""},
              {"PST", "", ""},
              {"TPD", "04999", ""}};
  for (const tin_case& c : tins)
    EXPECT_EQ(tin_warning(c.type, c.tin, b.ctx.company.org_tin), c.warning) << c.type << c.tin;
}

// Purchases run by party and then by number, whatever the order of posting: 0100/3, 0100/9,
// 0101/5. The row of kind G is 0100/4, right between the first two, so a step that ignored the
// kind would stop on it.
TEST_F(vat_purchase_entry, navigation_stays_at_the_ends_and_skips_other_kinds) {
  post(5, base::date(2024, 6, 7), "0101");
  post(9, base::date(2024, 6, 7), "0100");
  post(3, base::date(2024, 6, 7), "0100");
  b.rows(*s, "purmst",
         {{{"im_vr", value("G")},
           {"im_ccode", value("0100")},
           {"im_num", value(4)},
           {"im_pno", value(99)}}});
  area& pm = s->select("purmst");
  // Moves purmst to the record and names it as party/number. navigate is given its starting record
  // each time, so the move does not disturb the next step.
  const auto num = [&](uint32_t r) {
    pm.go(r);
    return pm.text("im_ccode", table::trimmed::right) + "/" +
           std::to_string(pm.number("im_num").to_ll());
  };
  const uint32_t first = navigate(pm, "P", move::first);
  EXPECT_EQ(num(first), "0100/3");
  // At either end navigate returns the record it started from, not 0; 0 means that the kind has no
  // purchases, as with X below.
  EXPECT_EQ(num(navigate(pm, "P", move::prior, first)), "0100/3");
  const uint32_t second = navigate(pm, "P", move::next, first);
  EXPECT_EQ(num(second), "0100/9");
  const uint32_t last = navigate(pm, "P", move::last);
  EXPECT_EQ(num(last), "0101/5");
  EXPECT_EQ(num(navigate(pm, "P", move::next, last)), "0101/5");
  EXPECT_EQ(navigate(pm, "X", move::first), 0u);
}

TEST_F(vat_purchase_entry, the_lines_of_a_purchase_with_the_items_current_names) {
  const long pno = post(7, base::date(2024, 6, 7), "0100",
                        {{"0010", "2", "100", "4"}, {"0011", "3", "50", "12.5"}});
  // The same invoice number from another party: lines picked by number alone would come to three.
  post(7, base::date(2024, 6, 7), "0101", {{"0010", "9", "100", "4"}});
  area& pm = s->select("purmst");
  // load_lines takes the purchase from the row purmst stands on, so the move to it comes first.
  pm.go(purchase_of_serial(pm, pno, "P"));
  table::area& tmp = gst::create_vat_cursor(*s, gst::vat_layout::purchase, 3);
  ASSERT_EQ(load_lines(*s, pm, tmp), 2);
  tmp.go(1);
  EXPECT_EQ(tmp.text("id_iname", table::trimmed::right), "RICE");
  EXPECT_EQ(tmp.text("tmpicode", table::trimmed::right), "0010");
  EXPECT_EQ(tmp.number("id_qty"), 2);
  tmp.go(2);
  EXPECT_EQ(tmp.text("id_iname", table::trimmed::right), "OIL");
}

TEST_F(vat_purchase_entry, the_item_of_a_typed_text) {
  area& items = data::open(*s, "items");
  // Gives the code of the item found for a typed text, or a dash when item_of_text returns 0.
  const auto code = [&](const char* typed) {
    const uint32_t r = item_of_text(*s, typed);
    if (!r) return std::string("-");
    items.go(r);
    return items.text("item_code", table::trimmed::right);
  };
  EXPECT_EQ(code("SUG"), "0020");  // a short name that is a prefix of others: the first
  EXPECT_EQ(code("SUGF"), "0021");
  EXPECT_EQ(code("10"), "0010");  // the code left-padded
  EXPECT_EQ(code("AB"), "0022");
  EXPECT_EQ(code(""), "-");  // an empty text opens the list at its top
  EXPECT_EQ(code("ZZZ"), "-");
}

// The earlier purchases of an item come from all suppliers, here 0100 and 0101, and the later one
// is the second row.
TEST_F(vat_purchase_entry, earlier_purchases_of_an_item) {
  post(7, base::date(2024, 6, 7));
  post(8, base::date(2024, 6, 9), "0101");
  table::area& lr = fill_last_rates(*s, "0010");
  ASSERT_EQ(lr.reccount(), 2u);
  lr.go(2);
  EXPECT_EQ(lr.text("desc", table::trimmed::right), "P-    8 ,  OTHER SUPPLIER");
  EXPECT_EQ(lr.number("rate"), 100);
}

// Lists three purchases of 104 each, one of them for cash, then narrows the list by party and by
// dates.
TEST_F(vat_purchase_entry, the_purchase_list) {
  post(71, base::date(2024, 5, 1));
  post(72, base::date(2024, 7, 1), "0101");
  {
    purchase_save cash =
        vat_purchase(*s, {{"0010", "1", "100", "4"}}, 73, "PST", base::date(2024, 6, 1), "0001");
    // The cash purchase carries its own name and town in the header, and the list shows these in
    // place of an account's. They must be set before purpost2 stores the header.
    cash.header["IM_BC"] = value("C");
    cash.header["IM_PTY"] = value("WALK IN");
    cash.header["IM_PTYTOWN"] = value("AMBALA");
    purpost2(*s, b.ctx, cash);
  }
  // A row of another kind dated inside the period, which must not be listed or counted.
  b.rows(*s, "purmst",
         {{{"im_vr", value("G")},
           {"im_ccode", value("0100")},
           {"im_date", value(base::date(2024, 6, 2))},
           {"im_pno", value(99)}}});
  auto period = list_period(*s, "P");
  EXPECT_EQ(period.first, base::date(2024, 5, 1));
  EXPECT_EQ(period.second, base::date(2024, 7, 1));

  list_totals t = build_list(*s, b.ctx, "P", period.first, period.second);
  EXPECT_EQ(t.count, 3);
  // Each net is 100 plus 4 % tax, so the total is 312.
  EXPECT_EQ(t.netamt, 3 * 104);
  table::area& l = s->select("salelst");
  std::vector<std::string> rows;
  for (uint32_t r = 1; r <= l.reccount(); ++r) {
    l.go(r);
    rows.push_back(
        std::to_string(l.number("srnum").to_ll()) + " " + l.text("party", table::trimmed::right) +
        " " + l.text("town", table::trimmed::right) + " " + l.text("code", table::trimmed::right) +
        " " + std::to_string(l.number("ppno").to_ll()));
  }
  // The latest date comes first: 1 July, 1 June, 1 May. Neither the invoice numbers (72, 73, 71)
  // nor the serials (2, 3, 1) run in order, so it is the date that sorts. Where there is no town,
  // two blanks stand together.
  EXPECT_EQ(rows, (std::vector<std::string>{"72 OTHER SUPPLIER  0101 2", "73 WALK IN AMBALA 0001 3",
                                            "71 SUPPLIER CO  0100 1"}));

  t = build_list(*s, b.ctx, "P", period.first, period.second, "0101");
  EXPECT_EQ(t.count, 1);
  // The period starts one day after the purchase of 1 May, so nothing is listed and the total is
  // 0.
  t = build_list(*s, b.ctx, "P", base::date(2024, 5, 2), base::date(2024, 5, 31));
  EXPECT_EQ(t.count, 0);
  EXPECT_TRUE(t.netamt.is_zero());
  // A period of a single day finds the purchase of that day, as both ends are included.
  t = build_list(*s, b.ctx, "P", base::date(2024, 6, 1), base::date(2024, 6, 1));
  EXPECT_EQ(t.count, 1);
}

}  // namespace
}  // namespace vemo::vat::purchases
