// The recalculation of a sale bill line when a cell is left: each cell's steps on
// a line of the VAT line cursor, field by field to the paisa, with the switch
// sets whose steps overwrite one another.
#include "vat/bills/recalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gst/menu/cursors.h"
#include "table/session.h"

namespace vemo::vat {
namespace {

using table::value;
using C = recalc_cell;

// Feeds hand-filled bill lines through recalc and compares the changed fields and the totals with
// exact decimals. The main table joins one set of switches and one line with the cells that should
// all give the same result, and each pairing gets its own session, cursor and settings, so no case
// sees another's changes. A cell left out of a case may run its steps in another order and end
// with other figures. The later tests cover what the table cannot hold: totals over two lines, the
// discount dialog's callback, a refused rate basis, stock messages and the figures of the whole
// bill.
decimal d(const char* s) { return decimal::parse(s); }

// A cell added to recalc_cell has to be added here too, or the cases for every cell and the
// sequence test pass it by. Rate must stay last, because leaving it sets tmpicode, which the
// sequence test expects to be unset in the other cells.
constexpr C all_cells[] = {C::code, C::detail, C::tax, C::disc, C::qty, C::unit, C::rate};

// set is applied on top of list1(), so a case names just the switches it changes. want holds only
// the columns to check; a column not named there is not tested. item comes last and has an
// initializer, so cases that need no item data can leave it out.
struct recalc_case {
  const char* name;
  std::vector<C> cells;
  std::function<void(recalc_settings&)> set;
  table::changes line;
  std::vector<std::pair<const char*, const char*>> want;
  gst::netcalc_item item{};
};

// List 1 keeps the rate on the line, where list 0 would take it from id_mrp. The date is later
// than the surcharge change of 20/04/2011; cases that depend on that change set their own.
recalc_settings list1() {
  recalc_settings st;
  st.lst = 1;
  st.dt = base::date(2012, 6, 1);
  return st;
}

// Where discounts combine, each works on what the one before left. Rupee discount on the line: 3 x
// 100 - 20 = 280, less 10 % is 252.00. Per unit: 4 x 50 = 200, less TD 20.00, less CD 2 % of 180 =
// 3.60, less 4 x 1.50, is 170.40. Under miskor the same 2 rupees come off once in Qty (50 - 5 -
// 0.90 - 2 = 42.10) but five times in Rate (34.10).
const std::vector<recalc_case>& cases() {
  auto none = [](recalc_settings&) {};
  // dt is captured by value because the returned function is stored in the table and outlives this
  // call.
  auto mul = [](base::date dt) {
    return [dt](recalc_settings& s) {
      // Under mul_tax the date and the tax rate decide the surcharge together: 4 % carries it only
      // from 20/04/2011, 5 % carries it before that day but not on 01/05/2011, and 12.5 % carries
      // it on both sides.
      s.mul_tax = true;
      s.dt = dt;
    };
  };
  const std::vector<C> every(std::begin(all_cells), std::end(all_cells));
  // 10 x 12.50 = 125, less 10 % is 112.50. Tax is 5.625, rounded to 5.63, and the surcharge on it
  // 0.56. In whole rupees the amount is rounded before the tax: 113 gives 5.65 + 0.57 = 6.22.
  const table::changes plain = {
      {"id_qty", 10}, {"id_rate", d("12.50")}, {"id_disc", 10}, {"id_tax", 5}, {"id_schgper", 10}};
  // On this line and the next two the surcharge alone moves the result: 4.00 or 4.40 at 4 %, 5.00
  // or 5.50 at 5 %, and 12.50 + 1.25 = 13.75 at 12.5 %.
  const table::changes hundred4 = {
      {"id_qty", 1}, {"id_rate", 100}, {"id_tax", 4}, {"id_schgper", 10}};
  const table::changes hundred5 = {
      {"id_qty", 1}, {"id_rate", 100}, {"id_tax", 5}, {"id_schgper", 10}};
  const table::changes hundred125 = {
      {"id_qty", 1}, {"id_rate", 100}, {"id_tax", d("12.5")}, {"id_schgper", 10}};
  // Built once, on the first call. Some trade cases rest on step order or a hidden division.
  // masala: the tax is taken on the old quantity 1, giving 1.00, before 4 x 3 makes the quantity
  // 12. pelrome: 2 x 50 + 5 = 105 kilograms at 1000 / 50 = 20 each is 2100.00. yul: 90.00 for a
  // weight of 500 is 180.00 per 1000. ferrit: 10 / 3 is 3.33.
  static const std::vector<recalc_case> all = {
      {"112.50 and tax 5.63 + 0.56",
       every,
       none,
       plain,
       {{"id_amt", "112.50"}, {"id_taxamt", "6.19"}}},
      {"mul_tax 4 % before 20/04/2011: no surcharge",
       every,
       mul({2011, 3, 15}),
       hundred4,
       {{"id_taxamt", "4.00"}}},
      {"mul_tax 5 % before 20/04/2011: surcharge",
       {C::rate},
       mul({2011, 3, 15}),
       hundred5,
       {{"id_taxamt", "5.50"}}},
      {"mul_tax 4 % from 20/04/2011: surcharge",
       {C::rate},
       mul({2011, 4, 20}),
       hundred4,
       {{"id_taxamt", "4.40"}}},
      {"mul_tax 4 % on 01/05/2011: surcharge",
       every,
       mul({2011, 5, 1}),
       hundred4,
       {{"id_taxamt", "4.40"}}},
      {"mul_tax 5.00 % on 01/05/2011: no surcharge",
       every,
       mul({2011, 5, 1}),
       hundred5,
       {{"id_taxamt", "5.00"}}},
      {"mul_tax 12.5 % before: surcharge",
       {C::rate},
       mul({2011, 3, 15}),
       hundred125,
       {{"id_taxamt", "13.75"}}},
      {"mul_tax 12.5 % after: surcharge",
       {C::rate},
       mul({2011, 5, 1}),
       hundred125,
       {{"id_taxamt", "13.75"}}},
      {"whole rupees: 112.50 becomes 113",
       every,
       [](auto& s) { s.roamt = true; },
       plain,
       {{"id_amt", "113"}, {"id_taxamt", "6.22"}}},
      {"rate per pack 120.00 / 12 x 30",
       every,
       [](auto& s) { s.packrate = true; },
       {{"id_qty", 30}, {"id_rate", 120}},
       {{"id_amt", "300.00"}},
       {.item_pack = 12}},
      {"MRP list: 100.00 less 5 %",
       every,
       [](auto& s) { s.lst = 0; },
       {{"id_qty", 3}, {"id_rate", 7}, {"id_mrp", 100}, {"id_disc", 5}},
       {{"id_rate", "95.00"}, {"id_amt", "285.00"}}},
      {"rupee discount on the line",
       every,
       [](auto& s) { s.discrt = true; },
       {{"id_qty", 3}, {"id_rate", 100}, {"id_discrs", 20}, {"id_disc", 10}},
       {{"id_amt", "252.00"}}},
      {"rupee discount per unit",
       {C::code, C::detail, C::tax, C::disc, C::unit, C::rate},
       [](auto& s) { s.discxqty = true; },
       {{"id_qty", 4}, {"id_rate", 50}, {"id_tdrt", 10}, {"id_cdrt", 2}, {"id_discrs", d("1.50")}},
       {{"id_td", "20.00"}, {"id_cd", "3.60"}, {"id_amt", "170.40"}}},
      {"dorv: 18 % inside 118.00",
       every,
       [](auto& s) {
         // miskor alone would take 18 % off 118, which is 21.24. With dorv the 18 % is already
         // inside the price, so 118 / 1.18 leaves 100.00 and id_td gets 18.00.
         s.miskor = true;
         s.dorv = true;
       },
       {{"id_qty", 1}, {"id_rate", 118}, {"id_tdrt", 18}},
       {{"id_td", "18.00"}, {"id_cd", "0"}, {"id_amt", "100.00"}}},
      {"inclusive: a new line keeps tax 0",
       every,
       [](auto& s) { s.incl = true; },
       plain,
       {{"id_amt", "112.50"}, {"id_taxamt", "0"}}},
      {"inclusive: a loaded tax stays but in Disc%",
       {C::code, C::detail, C::tax, C::qty, C::unit, C::rate},
       [](auto& s) { s.incl = true; },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_tax", 5}, {"id_taxamt", d("4.76")}},
       {{"id_taxamt", "4.76"}}},
      {"inclusive: Disc% clears a loaded tax",
       {C::disc},
       [](auto& s) { s.incl = true; },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_tax", 5}, {"id_taxamt", d("4.76")}},
       {{"id_taxamt", "0"}}},
      {"miskor in Qty: the rupee discount once",
       {C::qty},
       [](auto& s) { s.miskor = true; },
       {{"id_qty", 5}, {"id_rate", 10}, {"id_tdrt", 10}, {"id_cdrt", 2}, {"id_discrs", 2}},
       {{"id_td", "5.00"}, {"id_cd", "0.90"}, {"id_amt", "42.10"}}},
      {"miskor in Rate: the rupee discount per unit",
       {C::rate},
       [](auto& s) { s.miskor = true; },
       {{"id_qty", 5}, {"id_rate", 10}, {"id_tdrt", 10}, {"id_cdrt", 2}, {"id_discrs", 2}},
       {{"id_td", "5.00"}, {"id_cd", "0.90"}, {"id_amt", "34.10"}}},
      // The order of the steps: the last amount step wins.
      {"MRP list after rate per pack (not in Code)",
       {C::detail, C::tax, C::qty, C::unit, C::rate},
       [](auto& s) {
         // Rate per pack first gives 120 / 12 x 30 = 300; the MRP step then sets the rate to 20
         // and overwrites the amount with 600.
         s.lst = 0;
         s.packrate = true;
       },
       {{"id_qty", 30}, {"id_rate", 120}, {"id_mrp", 20}},
       {{"id_rate", "20.00"}, {"id_amt", "600.00"}},
       {.item_pack = 12}},
      {"rate per pack after the MRP list in Code",
       {C::code},
       [](auto& s) {
         // Here the MRP sets the rate to 240 first and the pack step divides it: 240 / 12 x 30 =
         // 600. The other order would end at 30 x 240 = 7200.
         s.lst = 0;
         s.packrate = true;
       },
       {{"id_qty", 30}, {"id_rate", 120}, {"id_mrp", 240}},
       {{"id_rate", "240.00"}, {"id_amt", "600.00"}},
       {.item_pack = 12}},
      {"rate from MRP after the rupee discount",
       every,
       [](auto& s) {
         // The rupee discount gives 252.00 first, but the later MRP step replaces it with 50 less
         // 10 % = 45 and 3 x 45 = 135, so the 20 rupees no longer count.
         s.discrt = true;
         s.mrpdisc = true;
       },
       {{"id_qty", 3}, {"id_rate", 100}, {"id_discrs", 20}, {"id_mrp", 50}, {"id_disc", 10}},
       {{"id_rate", "45.00"}, {"id_amt", "135.00"}}},
      {"tax before the rupee discount",
       every,
       [](auto& s) { s.discrt = true; },
       {{"id_qty", 3}, {"id_rate", 100}, {"id_discrs", 20}, {"id_tax", 10}},
       {{"id_amt", "280.00"}, {"id_taxamt", "30.00"}}},
      {"rate-list discount already in the rate",
       every,
       [](auto& s) { s.lstdisc = 10; },
       {{"id_qty", 2}, {"id_rate", 225}, {"id_disc", 10}},
       {{"id_amt", "450.00"}}},
      {"bags x packing into the quantity",
       {C::tax, C::qty},
       [](auto& s) {
         // The quantity must be set before the amount step: 3 x 12 = 36, then 36 x 2 = 72.
         s.bags = true;
         s.col_pack = true;
       },
       {{"id_bags", 3}, {"id_pack", 12}, {"id_rate", 2}},
       {{"id_qty", "36"}, {"id_amt", "72.00"}}},
      {"bags x packing after the amount in Code",
       {C::code},
       [](auto& s) {
         // In Code the amount is worked out while the quantity is still 0, so it stays 0 although
         // the quantity ends as 36.
         s.bags = true;
         s.col_pack = true;
       },
       {{"id_bags", 3}, {"id_pack", 12}, {"id_rate", 2}},
       {{"id_qty", "36"}, {"id_amt", "0"}}},
      {"paint: bags x rate",
       {C::qty, C::rate},
       [](auto& s) { s.paint = true; },
       {{"id_qty", 20}, {"id_bags", 4}, {"id_rate", 5}},
       {{"id_qty", "20"}, {"id_amt", "20.00"}}},
      {"paint: packing x bags first",
       {C::detail, C::tax, C::disc, C::unit},
       [](auto& s) { s.paint = true; },
       {{"id_qty", 1}, {"id_bags", 4}, {"id_pack", 5}, {"id_rate", 5}},
       {{"id_qty", "20"}, {"id_amt", "20.00"}}},
      {"oil by tins",
       {C::rate},
       [](auto& s) { s.oil = true; },
       {{"id_qty", 30}, {"id_bags", 2}, {"id_wgt", 15}, {"id_rate", 100}, {"id_bw", "B"}},
       {{"id_qty", "30"}, {"id_amt", "200.00"}}},
      {"oil by weight, quantity from weight x tins",
       {C::disc, C::unit},
       [](auto& s) { s.oil = true; },
       {{"id_qty", 1}, {"id_bags", 2}, {"id_wgt", 15}, {"id_rate", 10}, {"id_bw", "W"}},
       {{"id_qty", "30"}, {"id_amt", "300.00"}}},
      {"pelrome: kilograms x rate per kilogram",
       {C::detail, C::disc, C::qty},
       [](auto& s) { s.pelrome = true; },
       {{"id_bags", 2}, {"id_wgt", 50}, {"id_kg", 5}, {"id_rate", 1000}},
       {{"id_qty", "105"}, {"id_amt", "2100.00"}}},
      {"ferrit: weight 0 becomes 1 in Code",
       {C::code},
       [](auto& s) { s.ferrit = true; },
       {{"id_qty", 3}, {"id_rate", 10}},
       {{"id_wgt", "1"}, {"id_amt", "30.00"}}},
      {"ferrit: rate per weight",
       {C::detail, C::qty},
       [](auto& s) { s.ferrit = true; },
       {{"id_qty", 1}, {"id_rate", 10}, {"id_wgt", 3}},
       {{"id_amt", "3.33"}}},
      {"yul: cost per kilogram",
       {C::tax, C::disc, C::rate},
       [](auto& s) { s.yul = true; },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_disc", 10}, {"id_wgt", 500}},
       {{"id_costkg", "180.00"}, {"id_amt", "90.00"}}},
      {"footwear: bags x packing",
       {C::tax, C::disc, C::qty, C::rate},
       [](auto& s) { s.footwear = true; },
       {{"id_qty", 1}, {"id_bags", 3}, {"id_pack", 6}, {"id_rate", 10}},
       {{"id_qty", "18"}, {"id_amt", "180.00"}}},
      {"fabric: metres x rate less discount",
       every,
       [](auto& s) { s.fabric = true; },
       {{"id_qty", 2}, {"id_pack", d("2.5")}, {"id_rate", 40}, {"id_disc", 10}},
       {{"id_wgt", "5"}, {"id_amt", "180.00"}}},
      {"trind: total weight, rate x pieces",
       every,
       [](auto& s) { s.trind = true; },
       {{"id_qty", 4}, {"id_pack", d("1.25")}, {"id_rate", 10}},
       {{"id_wgt", "5"}, {"id_amt", "40.00"}}},
      {"masala: packing x bags in Tax%",
       {C::tax},
       [](auto& s) { s.masala = true; },
       {{"id_qty", 1}, {"id_bags", 3}, {"id_pack", 4}, {"id_rate", 10}, {"id_tax", 10}},
       {{"id_qty", "12"}, {"id_amt", "120.00"}, {"id_taxamt", "1.00"}}},
  };
  return all;
}

TEST(bill_recalc, cells_to_the_paisa) {
  for (const auto& c : cases())
    for (C cell : c.cells) {
      SCOPED_TRACE(std::string(c.name) + " / cell " + std::to_string(static_cast<int>(cell)));
      table::session s{"."};
      auto& lines = gst::create_vat_cursor(s, gst::vat_layout::bill, 3);
      // The appended line becomes the current one, and that is the line recalc works on.
      lines.append(c.line);
      recalc_settings st = list1();
      c.set(st);
      const recalc_result r = recalc(lines, cell, st, c.item);
      EXPECT_TRUE(r.totalled);
      for (auto [col, want] : c.want) EXPECT_EQ(lines.get(col).number(), d(want)) << col;
    }
}

TEST(bill_recalc, every_sequence_ends_with_the_totals_and_the_rate_completes) {
  table::session s{"."};
  auto& lines = gst::create_vat_cursor(s, gst::vat_layout::bill, 3);
  // This line is not current, so its stored 20 and 1 go into the totals as they are. The second
  // line adds 3 x 5 = 15 and 1.50 tax, giving 35 and 2.50.
  lines.append(
      {{"id_icode", "0012"}, {"id_qty", 2}, {"id_rate", 10}, {"id_amt", 20}, {"id_taxamt", 1}});
  lines.append({{"id_icode", "0013"}, {"id_qty", 3}, {"id_rate", 5}, {"id_tax", 10}});
  for (C cell : all_cells) {
    ASSERT_EQ(sequence(cell).back(), step::T);
    const recalc_result r = recalc(lines, cell, list1(), {});
    EXPECT_EQ(r.totals.qty, d("5"));
    EXPECT_EQ(r.totals.amt, d("35"));
    EXPECT_EQ(r.totals.qtax, d("2.50"));
    // Totalling visits both lines, so recalc has to return to the line being edited.
    EXPECT_EQ(lines.recno(), 2u);
    EXPECT_EQ(lines.text("tmpicode") == "0013", cell == C::rate);
  }
}

TEST(bill_recalc, the_discount_dialog_opens_in_the_qty_cell_on_the_line_so_far) {
  struct dialog_case {
    const char* name;
    std::function<void(recalc_settings&)> set;
    int opened;
    const char* amt;
  };
  // The callback's entries act on 50: less 10 % is 45, then miskor takes the 1 rupee once for 44,
  // while discxqty takes it for each of the 5 units for 40. With discrs set the dialog stays shut
  // and 50 stands.
  const dialog_case dc[] = {
      {"miskor", [](auto& s) { s.miskor = true; }, 1, "44.00"},
      {"discxqty", [](auto& s) { s.discxqty = true; }, 1, "40.00"},
      {"discxqty with its own column", [](auto& s) { s.discxqty = s.discrs = true; }, 0, "50.00"},
      {"none", [](auto&) {}, 0, "50.00"},
  };
  for (const auto& c : dc) {
    SCOPED_TRACE(c.name);
    table::session s{"."};
    auto& lines = gst::create_vat_cursor(s, gst::vat_layout::bill, 3);
    // The 1 is a stale amount, so the 50 seen in the callback proves that the amount is worked out
    // before the dialog opens.
    lines.append({{"id_qty", 5}, {"id_rate", 10}, {"id_amt", 1}});
    recalc_settings st = list1();
    c.set(st);
    int opened = 0;
    recalc(lines, C::qty, st, {}, [&] {
      ++opened;
      // The dialog sees quantity x rate and types a TD % and a rupee discount.
      EXPECT_EQ(lines.get("id_amt").number(), d("50"));
      // Written to the current line while recalc is still running; the discount steps after the
      // callback pick these values up.
      lines.replace({{"id_tdrt", 10}, {"id_discrs", 1}});
    });
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(lines.get("id_amt").number(), d(c.amt));
  }
}

TEST(bill_recalc, oil_rate_basis_in_the_tax_cell) {
  struct basis_case {
    const char* typed;
    bool refused;
    const char* bw;
    const char* qty;
  };
  // A valid letter is stored in upper case and the quantity becomes 2 x 15 = 30. W then charges
  // weight, 30 x 10 = 300, and B charges tins, 2 x 10 = 20. Other text, empty included, is
  // refused.
  for (const basis_case& c : {basis_case{"w", false, "W", "30"}, basis_case{"b", false, "B", "30"},
                              basis_case{"X", true, "X", "1"}, basis_case{"", true, "", "1"}}) {
    SCOPED_TRACE(c.typed);
    table::session s{"."};
    auto& lines = gst::create_vat_cursor(s, gst::vat_layout::bill, 3);
    lines.append({{"id_qty", 1},
                  {"id_bags", 2},
                  {"id_wgt", 15},
                  {"id_rate", 10},
                  {"id_amt", 7},
                  {"id_bw", c.typed}});
    recalc_settings st = list1();
    st.oil = st.basis_cell = true;
    const recalc_result r = recalc(lines, C::tax, st, {});
    EXPECT_EQ(r.basis_refused, c.refused);
    // The two flags must be opposites: a refused basis ends the sequence before the totals.
    EXPECT_FALSE(r.totalled == c.refused);
    EXPECT_EQ(lines.text("id_bw"), c.bw);
    EXPECT_EQ(lines.get("id_qty").number(), d(c.qty));
    // A refused basis leaves the amount as it was.
    EXPECT_EQ(lines.get("id_amt").number(), d(c.refused ? "7" : c.typed[0] == 'w' ? "300" : "20"));
  }
}

TEST(bill_recalc, stock_lines_and_the_weight_warning) {
  table::session s{"."};
  auto& lines = gst::create_vat_cursor(s, gst::vat_layout::bill, 3);
  lines.append(
      {{"id_iname", "SUGAR"}, {"id_bags", 2}, {"id_wgt", 50}, {"id_kg", 6}, {"id_rate", 0}});
  // A stock of 105 at 50 a bag is what the pelrome message splits into 2 bags and 5.000 KG.
  const gst::netcalc_item item{.item_cls = 105, .item_wgt = 50};
  recalc_settings st = list1();
  st.org_stk = true;
  EXPECT_EQ(recalc(lines, C::code, st, item).stock, "SUGAR      105.000");
  EXPECT_EQ(recalc(lines, C::rate, st, item).stock, "");
  st.pelrome = true;
  // Whatever the rate, in the Code cell only.
  EXPECT_EQ(recalc(lines, C::code, st, item).stock, "IN STOCK 2 Bags 5.000 KG ");
  EXPECT_EQ(recalc(lines, C::detail, st, item).stock, "");
  // 2 x 50 + 6 above 105, in Add only; nothing changes.
  EXPECT_FALSE(recalc(lines, C::qty, st, item).stock_short);
  st.adding = true;
  EXPECT_TRUE(recalc(lines, C::qty, st, item).stock_short);
  EXPECT_TRUE(recalc(lines, C::unit, st, item).stock_short);
  EXPECT_FALSE(recalc(lines, C::rate, st, item).stock_short);
  lines.replace({{"id_kg", 5}});
  // Exactly 105 is still covered by the stock; only more than that is short.
  EXPECT_FALSE(recalc(lines, C::qty, st, item).stock_short);
  st.org_stk = false;
  lines.replace({{"id_kg", 50}});
  // The line now asks for 150, yet without org_stk the stock is not checked.
  EXPECT_FALSE(recalc(lines, C::qty, st, item).stock_short);
}

TEST(bill_recalc, discmrp_and_the_bill_figures) {
  table::session s{"."};
  auto& lines = gst::create_vat_cursor(s, gst::vat_layout::bill, 3);
  lines.append({{"id_qty", 2}, {"id_rate", 1}, {"id_mrp", 100}, {"id_disc", 5}});
  discmrp(lines);
  // 100 less 5 % replaces the old rate of 1, and 2 x 95 gives the amount.
  EXPECT_EQ(lines.get("id_rate").number(), d("95"));
  EXPECT_EQ(lines.get("id_amt").number(), d("190"));
  lines.append({{"id_qty", 2}, {"id_rate", 1}, {"id_amt", 3}});
  discmrp(lines);  // no MRP: unchanged
  EXPECT_EQ(lines.get("id_amt").number(), d("3"));

  const line_totals t{d("3"), d("1000.50"), d("50")};
  // Single tax: the discount in whole rupees and the tax on the rest.
  bill_figures f = figures(t, false, d("10"), {}, d("5"), d("10"), false);
  EXPECT_EQ(f.sale, d("1000.50"));
  EXPECT_EQ(f.discamt, d("100"));
  EXPECT_EQ(f.tax, d("49.53"));  // 45.03 + 4.50 (4.503 rounded)
  // 1000.50 - 100 leaves 900.50, whose 5 % is 45.025 and rounds to 45.03; with the surcharge that
  // is 900.50 + 49.53.
  EXPECT_EQ(f.netamt, d("950.03"));
  // Multi-tax: the lines' tax; the Qty cell keeps the discount, the Rate cell recomputes it.
  f = figures(t, true, d("10"), d("7"), d("5"), d("10"), false);
  EXPECT_EQ(f.tax, d("50"));
  EXPECT_EQ(f.discamt, d("7"));
  // 1000.50 - 7 + 50: the discount passed in is used as it stands while the last argument is
  // false.
  EXPECT_EQ(f.netamt, d("1043.50"));
  f = figures(t, true, d("10"), d("7"), d("5"), d("10"), true);
  EXPECT_EQ(f.discamt, d("100"));
  // 0.5 % of 899 is 4.495: whole rupees from the exact value, not from 4.50.
  EXPECT_EQ(figures({{}, d("899"), {}}, false, d("0.5"), {}, {}, {}, false).discamt, d("4"));
}

}  // namespace
}  // namespace vemo::vat
