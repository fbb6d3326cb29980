// The proforma's line calculation: the sale calculation with the proforma's
// options, field by field to the paisa.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gst/menu/cursors.h"
#include "gst/sales/netcalc.h"
#include "table/session.h"

namespace vemo::gst {
namespace {

decimal d(const char* s) { return decimal::parse(s); }

// The base the cases start from: a sale type within the state and an empty row of switches, so a
// case turns on just what it is about.
netcalc_settings within_state() {
  table::row type{{"SC", table::value(std::string("S"))},
                  {"IGST_YN", table::value(std::string("Y"))}};
  return netcalc_settings::of_proforma(type, {});
}

// One row of the test table: set changes the base settings, line becomes the tmpbill row, and
// expect pairs a column with its wanted number. Columns not named there go unchecked.
struct pro_case {
  const char* name;
  std::function<void(netcalc_settings&)> set;
  table::changes line;
  std::vector<std::pair<const char*, const char*>> expect;
  // The default lets a case leave the item out; the last case fills it to show that these values
  // don't reach the proforma's line.
  netcalc_item item{};
};

const std::vector<pro_case>& cases() {
  // The worked example is 3 x 118.50 = 355.50, less 35.55 = 319.95, and 9 % of that is 28.7955, so
  // 28.80. A rate of -118 is a price with tax: 118 / 1.18 = 100. 118.59 / 1.18 is 100.5, which
  // whole rupees make 101. An inclusive 100.00 gives a tax of 7.63 twice, and the taxable value is
  // what remains, 84.74, where 100 / 1.18 would round to 84.75.
  static const std::vector<pro_case> all = {
      {"worked example",
       [](auto&) {},
       {{"id_qty", 3},
        {"id_rate", d("118.50")},
        {"id_disc", 10},
        {"id_sgstrt", 9},
        {"id_cgstrt", 9}},
       {{"id_amt", "319.95"},
        {"id_taxable", "319.95"},
        {"id_sgstamt", "28.80"},
        {"id_cgstamt", "28.80"}}},
      {"-118 backed out of 9 + 9",
       [](auto&) {},
       {{"id_qty", 1}, {"id_rate", -118}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "100"}, {"id_amt", "100"}, {"id_sgstamt", "9"}}},
      {"-118.59 backed out to whole rupees",
       [](auto& s) { s.round_tax = true; },
       {{"id_qty", 1}, {"id_rate", d("-118.59")}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "101"}, {"id_amt", "101"}, {"id_sgstamt", "9"}}},
      {"-118 at a rate sum of 0",
       [](auto&) {},
       {{"id_qty", 2}, {"id_rate", -118}},
       {{"id_rate", "118"}, {"id_amt", "236"}, {"id_taxable", "236"}}},
      {"-1 stays",
       [](auto&) {},
       {{"id_qty", 2}, {"id_rate", -1}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "-1"}, {"id_amt", "-2"}}},
      {"-0.5 stays",
       [](auto&) {},
       {{"id_qty", 2}, {"id_rate", d("-0.5")}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "-0.5"}, {"id_amt", "-1"}}},
      {"118.00 inclusive",
       [](auto& s) { s.incl = true; },
       {{"id_qty", 1}, {"id_rate", 118}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_amt", "118"}, {"id_taxable", "100"}, {"id_sgstamt", "9"}, {"id_cgstamt", "9"}}},
      {"100.00 inclusive sums to 100.00",
       [](auto& s) { s.incl = true; },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_taxable", "84.74"}, {"id_sgstamt", "7.63"}, {"id_cgstamt", "7.63"}}},
      {"inclusive inter-state backs out IGST and cess",
       [](auto& s) {
         // 119 is divided by 1 + 0.18 + 0.01, so the cess of 1 % is inside the price along with
         // the IGST.
         s.incl = true;
         s.sc = "C";
       },
       {{"id_qty", 1}, {"id_rate", 119}, {"id_igstrt", 18}, {"id_agstrt", 1}},
       {{"id_taxable", "100"}, {"id_igstamt", "18"}, {"id_agstamt", "1"}}},
      {"bill discounts 10, 5 and 0 on 800.00",
       [](auto& s) {
         // The second discount works on what the first leaves: 800 less 80 is 720, 5 % of that is
         // 36, and the two make 116.
         s.disc1 = 10;
         s.disc2 = 5;
       },
       {{"id_qty", 8}, {"id_rate", 100}},
       {{"id_netdisc", "116"}, {"id_taxable", "684"}}},
      {"line discounts 2, 5, 1 % and 10.00; no second special, no dorv",
       [](auto& s) {
         // The line's discounts run one after another on the reduced amount: 16 off 800, 39.20 off
         // 784, 7.45 off 744.80, then the flat 10, together 72.65. The 3 in id_sp2per and dorv
         // change nothing.
         s.item_disc = true;
         s.dorv = true;
       },
       {{"id_qty", 8},
        {"id_rate", 100},
        {"id_spltdrt", 2},
        {"id_tdrt", 5},
        {"id_cdrt", 1},
        {"id_discrs", 10},
        {"id_sp2per", 3}},
       {{"id_spltd", "16"},
        {"id_td", "39.20"},
        {"id_cd", "7.45"},
        {"id_sp2amt", "0"},
        {"id_netdisc", "72.65"},
        {"id_taxable", "727.35"}}},
      {"manual tax in halves",
       [](auto& s) { s.manual_tax = true; },
       {{"id_qty", 1},
        {"id_rate", 100},
        {"id_sgstrt", 9},
        {"id_cgstrt", 9},
        {"id_mtax", d("10.01")}},
       {{"id_sgstamt", "5.01"}, {"id_cgstamt", "5.00"}}},
      {"manual tax inter-state",
       [](auto& s) {
         // Between states the typed 17.50 goes whole into IGST, in place of the 18 the rate would
         // give. Within the state it is halved, and the odd paisa of 10.01 falls to SGST.
         s.manual_tax = true;
         s.sc = "C";
       },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_igstrt", 18}, {"id_mtax", d("17.5")}},
       {{"id_igstamt", "17.50"}, {"id_sgstamt", "0"}}},
      {"oil with a weight and no cases",
       [](auto& s) { s.oil = true; },
       {{"id_qty", 4}, {"id_rate", 100}, {"id_wgt", 15}, {"id_bw", std::string("W")}},
       {{"id_qty", "0"}, {"id_amt", "0"}}},
      {"fabric takes the discount once",
       [](auto& s) { s.fabric = true; },
       {{"id_qty", 2}, {"id_pack", 3}, {"id_rate", 50}, {"id_disc", 10}},
       {{"id_wgt", "6"}, {"id_amt", "270"}}},
      {"export type without IGST",
       [](auto& s) {
         // With this pair the line still has its rate of 18, but no tax comes of it.
         s.sc = "O";
         s.igst_yn = "N";
       },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_igstrt", 18}},
       {{"id_igstamt", "0"}, {"id_taxable", "100"}}},
      {"no NCCD, no cess per ton, no retail-price cess",
       [](auto&) {},
       {{"id_qty", 2}, {"id_rate", 100}, {"id_agstrt", 5}, {"id_mrp", 150}, {"id_nccd", 7}},
       {{"id_taxable", "200"}, {"id_agstamt", "10"}},
       {d("12"), d("400"), d("36"), {}, {}}},
  };
  return all;
}

TEST(pro_netcalc, edge_cases_field_by_field) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    // A new session and freshly built settings per case keep the rows and switches of one case out
    // of the next.
    table::session s{"."};
    auto& lines = create_tmpbill(s, sale_layout::proforma, 2);
    lines.append(c.line);
    netcalc_settings st = within_state();
    c.set(st);
    netcalc_line(lines, st, c.item);
    for (auto [col, want] : c.expect) EXPECT_EQ(lines.get(col).number(), d(want)) << col;
  }
}

TEST(pro_netcalc, worked_example_totals_and_a_deleted_row) {
  table::session s{"."};
  auto& lines = create_tmpbill(s, sale_layout::proforma, 2);
  netcalc_settings st = within_state();
  lines.append({{"id_qty", 3},
                {"id_rate", d("118.50")},
                {"id_disc", 10},
                {"id_sgstrt", 9},
                {"id_cgstrt", 9},
                {"id_extcess", 4}});
  netcalc_result r = netcalc(lines, st, {});
  // 319.95 of taxable value plus 57.60 of tax, which is 28.80 twice.
  EXPECT_EQ(r.totals.netamt, d("377.55"));
  EXPECT_EQ(r.totals.tax, d("57.60"));
  EXPECT_EQ(r.totals.taddl, d("0"));  // a stored extra cess is not the proforma's
  EXPECT_FALSE(r.itemval);
  lines.append({{"id_qty", 1}, {"id_rate", 100}, {"id_igstrt", 18}});
  r = netcalc(lines, st, {});
  // The second line adds 118: its 18 % of IGST counts although the sale type is within the state.
  EXPECT_EQ(r.totals.netamt, d("495.55"));
  // The row is only marked as deleted, so netcalc has to pass it over; the total falls back to
  // 377.55 and the quantity to 3.
  lines.delete_row();  // Delete Row, then any cell left
  lines.go(1);
  r = netcalc(lines, st, {});
  EXPECT_EQ(r.totals.netamt, d("377.55"));
  EXPECT_EQ(r.totals.qty, d("3"));
  // Going through the rows must leave the current record as it was.
  EXPECT_EQ(lines.recno(), 1u);
}

TEST(pro_netcalc, switches_the_proforma_does_not_read) {
  table::row type{{"SC", table::value(std::string("S"))},
                  {"IGST_YN", table::value(std::string("Y"))},
                  {"ST_ABATE", table::value(d("30"))},
                  {"MARGIN_YN", table::value(std::string("Y"))}};
  table::row ps;
  for (const char* c : {"BAGS", "COL_PACK", "QNTL", "MRPDISC", "RSDISCFST", "ITEM_TOT", "DORV"})
    ps[c] = table::value(std::string("Y"));
  // Both readers get the same rows. The invoice's switches are checked first, because finding them
  // off in the proforma proves something only if the names and values given can turn them on.
  const netcalc_settings inv = netcalc_settings::of(type, ps);
  const netcalc_settings pro = netcalc_settings::of_proforma(type, ps);
  EXPECT_TRUE(inv.qntl && inv.mrpdisc && inv.rsdiscfst && inv.item_tot && inv.margin_yn);
  EXPECT_FALSE(pro.qntl || pro.mrpdisc || pro.rsdiscfst || pro.item_tot || pro.margin_yn);
  EXPECT_TRUE(pro.st_abate.is_zero());
  EXPECT_TRUE(pro.bags && pro.col_pack && pro.dorv && pro.proforma);

  // 2 bags of 50 at 10 with 10 % off an MRP of 12: the invoice makes 1 quintal at
  // 10.80, the proforma keeps the quantity and the rate.
  table::session s{"."};
  auto& lines = create_tmpbill(s, sale_layout::proforma, 2);
  // 100 x 10 = 1000 less 10 % is 900, and 9 % of the full 900 is 81; the 30 in ST_ABATE isn't
  // taken off first.
  lines.append({{"id_qty", 100},
                {"id_bags", 2},
                {"id_pack", 50},
                {"id_rate", 10},
                {"id_disc", 10},
                {"id_mrp", 12},
                {"id_sgstrt", 9},
                {"id_cgstrt", 9}});
  netcalc_line(lines, pro, {});
  EXPECT_EQ(lines.get("id_qty").number(), d("100"));
  EXPECT_EQ(lines.get("id_rate").number(), d("10"));
  EXPECT_EQ(lines.get("id_amt").number(), d("900"));
  EXPECT_EQ(lines.get("id_sgstamt").number(), d("81"));  // no abatement
}

}  // namespace
}  // namespace vemo::gst
