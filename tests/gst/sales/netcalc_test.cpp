/*
 * Checks the arithmetic of a bill line and of the bill's totals against amounts worked out to the
 * paisa. Lines are appended to a cursor from create_tmpbill, and netcalc_line reads its inputs
 * from the current row and writes rate, quantity, discounts and taxes back into the same row.
 * Because of that, a line must be current when it is calculated, and a repeated run has to cope
 * with its own results. netcalc builds the bill totals and the captions on top of these rows.
 * Settings come either from a common baseline that a case modifies or from sale type and printset
 * rows.
 */
#include "gst/sales/netcalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gst/menu/cursors.h"
#include "table/session.h"

namespace vemo::gst {
namespace {

// Parsing text keeps amounts such as 333.335 exact; as a double, a rounding tie could fall to
// either side.
decimal d(const char* s) { return decimal::parse(s); }

// Baseline for most tests: with sc "S" the tax is split into SGST and CGST, while cases that set
// "C" or "O" expect IGST. Switches not set here keep the defaults of netcalc_settings.
netcalc_settings intra() {
  netcalc_settings st;
  st.sc = "S";
  st.igst_yn = "Y";
  return st;
}

using expectations = std::vector<std::pair<const char*, const char*>>;

// One calculation: the baseline settings changed by set, the columns of the line, and the columns
// to compare afterwards. The two last members have defaults, so most cases leave them out.
struct line_case {
  const char* name;
  // Receives a fresh copy of the baseline, so a switch turned on for one case does not reach the
  // next.
  std::function<void(netcalc_settings&)> set;
  table::changes line;
  // Lists just the columns that matter to the case. They may include inputs the calculation
  // rewrites: oil with 4 bags of 15 becomes quantity 60, and the amount is 60 x 100 = 6000 by
  // weight ("W") or 4 x 100 = 400 by tins ("B").
  expectations expect;
  // Figures from the item master. With item_pack 12 a rate per pack gives 5 x 100 / 12 = 41.67;
  // with cess_mts 400 a quantity of 2500 is 2.5 tons and gives a cess of 1000, in place of 5 % of
  // the 25000 amount.
  netcalc_item item{};
  // Decimals of the cursor's quantity. The last case uses 1: 3 bags x 3.333 / 100 = 0.09999
  // quintals is held as 0.1, and the amount follows the held value, 0.1 x 100 = 10.
  int prn_dec = 2;
};

// Several cases pin the point at which rounding happens. Pelrome multiplies before dividing: 3 kg
// x 100 / 3 is 100, where a per-kg rate rounded first to 33.33 would give 99.99. Its tie case,
// 0.515, must become 0.52. Ferrit divides by the weight, 10 x 10 / 3 = 33.33, so a weight of 0 is
// replaced by 1 first.
const std::vector<line_case>& line_cases() {
  // A negative rate means the tax is contained in it: -118 with 9 + 9 becomes 118 x 100 / 118 =
  // 100, and -119 becomes 100.85 with 9.08 of SGST. With round_tax the backed-out rate is rounded
  // to whole rupees, 101, and the tax of 9.09 to 9. Three cases keep the negative sign: a rate of
  // -1, a line without tax rates, and a bill that is inclusive anyway.
  static const std::vector<line_case> cases = {
      {"negative rate backs out 9+9",
       [](auto&) {},
       {{"id_qty", 1}, {"id_rate", -118}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "100"},
        {"id_amt", "100"},
        {"id_taxable", "100"},
        {"id_sgstamt", "9"},
        {"id_cgstamt", "9"}}},
      {"negative rate backs out to R=2",
       [](auto&) {},
       {{"id_qty", 1}, {"id_rate", -119}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "100.85"}, {"id_amt", "100.85"}, {"id_sgstamt", "9.08"}}},
      {"negative rate backs out to R=0",
       [](auto& s) { s.round_tax = true; },
       {{"id_qty", 1}, {"id_rate", -118}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "100"}, {"id_amt", "100"}, {"id_sgstamt", "9"}}},
      {"round_tax gives whole rupees",
       [](auto& s) { s.round_tax = true; },
       {{"id_qty", 1}, {"id_rate", -119}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "101"}, {"id_sgstamt", "9"}, {"id_cgstamt", "9"}}},
      {"rate -1 stays",
       [](auto&) {},
       {{"id_qty", 2}, {"id_rate", -1}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "-1"}, {"id_amt", "-2"}}},
      {"negative rate with no tax stays",
       [](auto&) {},
       {{"id_qty", 1}, {"id_rate", -118}},
       {{"id_rate", "-118"}, {"id_amt", "-118"}}},
      {"negative rate on an inclusive bill stays",
       [](auto& s) { s.incl = true; },
       {{"id_qty", 1}, {"id_rate", -118}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_rate", "-118"}, {"id_amt", "-118"}}},
      {"exempted sale type",
       [](auto& s) { s.igst_yn = "E"; },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_sgstrt", 9}, {"id_cgstrt", 9}, {"id_agstrt", 12}},
       {{"id_taxable", "100"}, {"id_sgstamt", "0"}, {"id_cgstamt", "0"}, {"id_agstamt", "0"}}},
      {"sale type without IGST",
       [](auto& s) {
         // Inter-state would charge IGST, but "N" in igst_yn suppresses it: the 18 % on the line
         // gives 0 and the taxable value stays 100.
         s.igst_yn = "N";
         s.sc = "C";
       },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_igstrt", 18}},
       {{"id_taxable", "100"}, {"id_igstamt", "0"}}},
      {"bill of supply lines carry no rates",
       [](auto&) {},
       {{"id_qty", 3}, {"id_rate", 10}},
       {{"id_taxable", "30"}, {"id_sgstamt", "0"}, {"id_cgstamt", "0"}, {"id_igstamt", "0"}}},
      {"export with IGST: IGST and cess only",
       [](auto& s) { s.sc = "O"; },
       {{"id_qty", 1},
        {"id_rate", 1000},
        {"id_sgstrt", 9},
        {"id_cgstrt", 9},
        {"id_igstrt", 18},
        {"id_agstrt", 12},
        {"id_sgstamt", 5},
        {"id_cgstamt", 5}},
       {{"id_igstamt", "180"}, {"id_agstamt", "120"}, {"id_sgstamt", "0"}, {"id_cgstamt", "0"}}},
      {"export without IGST",
       [](auto& s) {
         // Without IGST an export line loses its cess too, while the export case above keeps both,
         // 180 and 120.
         s.sc = "O";
         s.igst_yn = "N";
       },
       {{"id_qty", 1}, {"id_rate", 1000}, {"id_igstrt", 18}, {"id_agstrt", 12}},
       {{"id_igstamt", "0"}, {"id_agstamt", "0"}, {"id_taxable", "1000"}}},
      {"inter-state",
       [](auto& s) { s.sc = "C"; },
       {{"id_qty", 1}, {"id_rate", d("333.335")}, {"id_igstrt", 18}},
       {{"id_amt", "333.34"}, {"id_igstamt", "60.00"}}},
      {"inclusive: taxes taken out of the amount",
       [](auto& s) {
         // 1000 less 10 % is 900, which still contains the tax: 900 x 9 / 118 = 68.64 each for
         // SGST and CGST. The taxable value is the remainder, 900 - 137.28 = 762.72; dividing 900
         // by 1.18 would give 762.71 and the parts would no longer add up to 900.
         s.incl = true;
         s.disc1 = 10;
       },
       {{"id_qty", 1}, {"id_rate", 1000}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_netdisc", "100"},
        {"id_sgstamt", "68.64"},
        {"id_cgstamt", "68.64"},
        {"id_taxable", "762.72"}}},
      {"item-level discounts",
       [](auto& s) { s.item_disc = true; },
       {{"id_qty", 10}, {"id_rate", 100}, {"id_spltdrt", 10}, {"id_tdrt", 5}, {"id_cdrt", 2}},
       {{"id_spltd", "100"},
        {"id_td", "45"},
        {"id_cd", "17.10"},
        {"id_netdisc", "162.10"},
        {"id_taxable", "837.90"}}},
      {"item-level second special and rupee discount",
       [](auto& s) { s.item_disc = true; },
       {{"id_qty", 10},
        {"id_rate", 100},
        {"id_spltdrt", 10},
        {"id_sp2per", 10},
        {"id_tdrt", 10},
        {"id_discrs", 50}},
       {{"id_spltd", "100"}, {"id_sp2amt", "90"}, {"id_td", "81"}, {"id_netdisc", "321"}}},
      {"rupee discount first",
       [](auto& s) { s.item_disc = s.rsdiscfst = true; },
       {{"id_qty", 10}, {"id_rate", 100}, {"id_tdrt", 10}, {"id_cdrt", 2}, {"id_discrs", 50}},
       {{"id_td", "95"}, {"id_cd", "17.10"}, {"id_netdisc", "162.10"}, {"id_taxable", "837.90"}}},
      {"trade discount included in the amount",
       [](auto& s) { s.item_disc = s.dorv = true; },
       {{"id_qty", 1}, {"id_rate", 1000}, {"id_tdrt", 5}},
       {{"id_td", "47.62"}, {"id_netdisc", "47.62"}}},
      {"flat discounts of the bill",
       [](auto& s) {
         // The flat discounts cascade: 10 % of 1000 is 100, 5 % of the remaining 900 is 45,
         // together 145. The id_td of 7 already on the line is neither added nor cleared, because
         // item_disc is off.
         s.disc1 = 10;
         s.disc2 = 5;
       },
       {{"id_qty", 10}, {"id_rate", 100}, {"id_td", 7}},
       {{"id_netdisc", "145"}, {"id_taxable", "855"}, {"id_td", "7"}}},
      {"third flat discount",
       [](auto& s) {
         // The third one applies to what the first two leave: 2 % of 855 is 17.10, so 145 grows to
         // 162.10.
         s.disc1 = 10;
         s.disc2 = 5;
         s.disc3 = 2;
       },
       {{"id_qty", 10}, {"id_rate", 100}},
       {{"id_netdisc", "162.10"}}},
      {"line discount",
       [](auto&) {},
       {{"id_qty", 3}, {"id_rate", d("33.333")}, {"id_disc", 10}},
       {{"id_amt", "90.00"}}},
      {"rate from the MRP less the discount",
       [](auto& s) { s.mrpdisc = true; },
       {{"id_qty", 2}, {"id_rate", 95}, {"id_mrp", 112}, {"id_disc", 10}},
       {{"id_rate", "100.80"}, {"id_amt", "201.60"}}},
      {"MRP discount needs an MRP",
       [](auto& s) { s.mrpdisc = true; },
       {{"id_qty", 2}, {"id_rate", 95}, {"id_disc", 10}},
       {{"id_rate", "95"}, {"id_amt", "171"}}},
      {"amount to whole rupees",
       [](auto& s) { s.roamt = true; },
       {{"id_qty", 3}, {"id_rate", d("33.50")}},
       {{"id_amt", "101"}}},
      {"manual tax halves within the state",
       [](auto& s) { s.manual_tax = true; },
       {{"id_qty", 1},
        {"id_rate", 100},
        {"id_sgstrt", 9},
        {"id_cgstrt", 9},
        {"id_agstrt", 12},
        {"id_mtax", d("10.01")}},
       {{"id_sgstamt", "5.01"}, {"id_cgstamt", "5.00"}, {"id_agstamt", "12"}}},
      {"manual tax as IGST elsewhere",
       [](auto& s) {
         // Outside the state there is nothing to halve, so the entered 10.01 becomes IGST whole
         // and replaces the 18 that the rate would give. Within the state SGST takes the half
         // rounded up, 5.01, and CGST the rest, 5.00, which keeps the sum at 10.01.
         s.manual_tax = true;
         s.sc = "C";
       },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_igstrt", 18}, {"id_mtax", d("10.01")}},
       {{"id_igstamt", "10.01"}, {"id_sgstamt", "0"}}},
      {"manual tax switch off",
       [](auto&) {},
       {{"id_qty", 1}, {"id_rate", 100}, {"id_sgstrt", 9}, {"id_cgstrt", 9}, {"id_mtax", 50}},
       {{"id_sgstamt", "9"}, {"id_cgstamt", "9"}}},
      {"cess on the retail price, class 36",
       [](auto&) {},
       {{"id_qty", 2}, {"id_rate", 50}, {"id_mrp", 5}, {"id_agstrt", 36}},
       {{"id_agstamt", "36.00"}},
       {.item_pack = 10, .adl_tax = 36}},
      {"retail-price cess without MRP is 0",
       [](auto&) {},
       {{"id_qty", 2}, {"id_rate", 50}, {"id_agstrt", 36}},
       {{"id_agstamt", "0"}},
       {.item_pack = 10, .adl_tax = 36}},
      {"cess per metric ton",
       [](auto&) {},
       {{"id_qty", 2500}, {"id_rate", 10}, {"id_agstrt", 5}},
       {{"id_agstamt", "1000"}},
       {.cess_mts = 400}},
      {"abatement",
       [](auto& s) { s.st_abate = 30; },
       {{"id_qty", 1}, {"id_rate", 1000}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_sgstamt", "27"}, {"id_cgstamt", "27"}, {"id_taxable", "946"}}},
      {"margin scheme",
       [](auto& s) { s.margin_yn = true; },
       {{"id_qty", 1}, {"id_rate", 1000}, {"id_sgstrt", 9}, {"id_cgstrt", 9}, {"id_margin", 200}},
       {{"id_taxable", "200"}, {"id_sgstamt", "18"}}},
      {"NCCD in the taxable value",
       [](auto&) {},
       {{"id_qty", 1}, {"id_rate", 1000}, {"id_sgstrt", 9}, {"id_cgstrt", 9}, {"id_nccd", 10}},
       {{"id_taxable", "1010"}, {"id_sgstamt", "90.90"}}},
      {"paint: by bags",
       [](auto& s) { s.paint = true; },
       {{"id_qty", 100}, {"id_rate", 50}, {"id_bags", 4}},
       {{"id_amt", "200"}, {"id_qty", "100"}}},
      {"oil by weight",
       [](auto& s) { s.oil = true; },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_bags", 4}, {"id_wgt", 15}, {"id_bw", "W"}},
       {{"id_qty", "60"}, {"id_amt", "6000"}}},
      {"oil by tins",
       [](auto& s) { s.oil = true; },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_bags", 4}, {"id_wgt", 15}, {"id_bw", "B"}},
       {{"id_qty", "60"}, {"id_amt", "400"}}},
      {"pelrome: bags and loose kilograms",
       [](auto& s) { s.pelrome = true; },
       {{"id_rate", 1000}, {"id_bags", 2}, {"id_wgt", 50}, {"id_kg", 5}},
       {{"id_qty", "105"}, {"id_amt", "2100"}}},
      {"pelrome: rate per kg without weight",
       [](auto& s) { s.pelrome = true; },
       {{"id_rate", 20}, {"id_bags", 2}, {"id_kg", 5}},
       {{"id_qty", "5"}, {"id_amt", "100"}}},
      {"pelrome: rate per kg rounds the amount",
       [](auto& s) { s.pelrome = true; },
       {{"id_rate", 100}, {"id_bags", 1}, {"id_wgt", 3}},
       {{"id_qty", "3"}, {"id_amt", "100"}}},
      {"pelrome: a tie rounds up from the exact amount",  // 1.5 x 1.03 / 3 = 0.515
       [](auto& s) { s.pelrome = true; },
       {{"id_rate", d("1.03")}, {"id_wgt", 3}, {"id_kg", d("1.5")}},
       {{"id_qty", "1.5"}, {"id_amt", "0.52"}}},
      {"ferrit: weight 0 becomes 1",
       [](auto& s) { s.ferrit = true; },
       {{"id_qty", 10}, {"id_rate", 30}},
       {{"id_wgt", "1"}, {"id_amt", "300"}}},
      {"ferrit: by weight",
       [](auto& s) { s.ferrit = true; },
       {{"id_qty", 10}, {"id_rate", 10}, {"id_wgt", 3}},
       {{"id_amt", "33.33"}}},
      {"fabric: total metres",
       [](auto& s) { s.fabric = true; },
       {{"id_qty", 3}, {"id_rate", 100}, {"id_pack", d("2.5")}},
       {{"id_wgt", "7.5"}, {"id_amt", "750"}}},
      {"fabric: no metres per piece",
       [](auto& s) { s.fabric = true; },
       {{"id_qty", 3}, {"id_rate", 100}},
       {{"id_wgt", "0"}, {"id_amt", "300"}}},
      {"trind: total weight, amount by pieces",
       [](auto& s) { s.trind = true; },
       {{"id_qty", 4}, {"id_rate", 100}, {"id_pack", d("0.25")}},
       {{"id_wgt", "1"}, {"id_amt", "400"}}},
      {"rate per pack",
       [](auto& s) { s.packrate = true; },
       {{"id_qty", 5}, {"id_rate", 100}},
       {{"id_amt", "41.67"}},
       {.item_pack = 12}},
      {"quintals from bags and packing",
       [](auto& s) { s.bags = s.col_pack = s.qntl = true; },
       {{"id_qty", 1}, {"id_rate", 2000}, {"id_bags", 10}, {"id_pack", 50}},
       {{"id_qty", "5"}, {"id_amt", "10000"}}},
      {"quantity decimals of the cursor",
       [](auto& s) { s.bags = s.col_pack = s.qntl = true; },
       {{"id_qty", 1}, {"id_rate", 100}, {"id_bags", 3}, {"id_pack", d("3.333")}},
       {{"id_qty", "0.1"}, {"id_amt", "10"}},
       {},
       1},
  };
  // The table is a function-local static, built on the first call, so the returned reference stays
  // valid after the function ends.
  return cases;
}

TEST(netcalc, line_cases_to_the_paisa) {
  for (const auto& c : line_cases()) {
    SCOPED_TRACE(c.name);
    // A session for each case, so that its cursor holds this one line and nothing from the case
    // before.
    table::session s{"."};
    auto& lines = create_tmpbill(s, sale_layout::tax_invoice, c.prn_dec);
    lines.append(c.line);
    netcalc_settings st = intra();
    c.set(st);
    // A second run over its own results gives the same values.
    for (int run = 0; run < 2; ++run) {
      // The first run may have replaced its own inputs. After -118 has become 100 the rate must
      // not be backed out again, and a quantity derived from bags must come from the bags once
      // more rather than grow from its earlier result.
      netcalc_line(lines, st, c.item);
      for (auto [col, want] : c.expect)
        EXPECT_EQ(lines.get(col).number(), d(want)) << col << " run " << run;
    }
  }
}

TEST(netcalc, a_cursor_without_some_columns_skips_them) {
  table::session s{"."};
  auto& lines = create_tmpbill(s, sale_layout::note, 2);
  // column gives a negative number for a column the cursor lacks. These are ASSERTs because the
  // rest proves nothing once the note layout has both columns.
  ASSERT_LT(lines.column("id_mtax"), 0);
  ASSERT_LT(lines.column("id_spltdrt"), 0);
  lines.append({{"id_qty", 10}, {"id_rate", 100}, {"id_tdrt", 5}});
  netcalc_settings st = intra();
  // Both switches are on to make the calculation want id_spltdrt and id_mtax, which this layout
  // does not have. The discount whose column exists is still worked out: 5 % of 1000 = 50.
  st.item_disc = st.manual_tax = true;
  netcalc_line(lines, st, {});
  EXPECT_EQ(lines.get("id_amt").number(), d("1000"));
  EXPECT_EQ(lines.get("id_td").number(), d("50"));
  EXPECT_EQ(netcalc_totals(lines).amt, d("1000"));
}

// Rule for inclusive bills: taxable value plus all taxes equals the amount less discounts and
// extra cess, to the paisa. At rate 118 with 9 + 9: 7 x 118 = 826, less 3 % (24.78) leaves 801.22;
// the taxes are 61.11 each and 679.00 is taxable.
TEST(netcalc, inclusive_line_adds_up_to_amount_less_discounts) {
  struct rates {
    int sg, cg, ig, ag;
    const char* sc;
  };
  for (rates r : {rates{9, 9, 0, 0, "S"}, rates{6, 6, 0, 12, "S"}, rates{14, 14, 0, 3, "S"},
                  rates{0, 0, 18, 0, "C"}, rates{0, 0, 28, 15, "C"}, rates{0, 0, 5, 0, "O"}}) {
    // Small and uneven rates strain the rounding. 7 x 0.07 = 0.49 less 0.01 leaves 0.48; each 9 %
    // share, 0.0366, rounds to 0.04, so the taxable value must be 0.40 although a plain division
    // by 1.18 gives 0.41.
    for (const char* rate : {"1", "99.99", "118", "1234.567", "0.07"}) {
      // At the rate 0.07 an extra cess of 3.33 exceeds the whole amount: 0.49 - 0.01 - 3.33 =
      // -2.85. The sum must hold for this negative remainder as well.
      for (const char* extcess : {"0", "3.33"}) {
        SCOPED_TRACE(std::string(r.sc) + " rate " + rate + " extcess " + extcess + " igst " +
                     std::to_string(r.ig));
        table::session s{"."};
        auto& lines = create_tmpbill(s, sale_layout::tax_invoice, 2);
        lines.append({{"id_qty", 7},
                      {"id_rate", d(rate)},
                      {"id_sgstrt", r.sg},
                      {"id_cgstrt", r.cg},
                      {"id_igstrt", r.ig},
                      {"id_agstrt", r.ag},
                      {"id_extcess", d(extcess)}});
        netcalc_settings st = intra();
        st.sc = r.sc;
        st.incl = true;
        st.disc1 = 3;
        netcalc_line(lines, st, {});
        auto n = [&](const char* col) { return lines.get(col).number(); };
        // The comparison is exact, with no tolerance: a difference of one paisa is a failure.
        EXPECT_EQ(
            n("id_taxable") + n("id_sgstamt") + n("id_cgstamt") + n("id_igstamt") + n("id_agstamt"),
            n("id_amt") - n("id_netdisc") - n("id_extcess"));
      }
    }
  }
}

TEST(netcalc, totals_sum_the_live_lines_and_keep_the_current_row) {
  table::session s{"."};
  auto& lines = create_tmpbill(s, sale_layout::tax_invoice, 2);
  netcalc_settings st = intra();
  st.item_tot = true;
  st.disc1 = 10;
  lines.append(
      {{"id_qty", 2}, {"id_rate", 100}, {"id_sgstrt", 9}, {"id_cgstrt", 9}, {"id_extcess", 5}});
  // Must run before the next append, which makes another row current.
  netcalc_line(lines, st, {});
  // Calculated like the others and large, so the totals would be visibly wrong if the deleted line
  // were still summed.
  lines.append({{"id_qty", 1}, {"id_rate", 999}, {"id_sgstrt", 9}, {"id_cgstrt", 9}});
  netcalc_line(lines, st, {});
  lines.delete_row();  // "Delete Row": gone from the bill
  // The deleted line keeps its record number, so this is row 3 and the next one row 4.
  lines.append({{"id_qty", 3}, {"id_rate", 50}, {"id_igstrt", 18}, {"id_agstrt", 1}});
  netcalc_line(lines, st, {});
  lines.append({{"id_qty", 0}, {"id_rate", 10}});
  // The totals pass walks over the lines and has to come back to this row, whose value also goes
  // into the item caption.
  lines.go(1);

  netcalc_result r = netcalc(lines, st, {});
  EXPECT_EQ(lines.recno(), 1u);
  const bill_totals& t = r.totals;
  // Line 1: 200 less 20 = 180, 16.20 + 16.20, extra cess 5; line 3: 150 less 15 = 135,
  // IGST 24.30, cess 1.35; line 4: no quantity, amount 0.
  EXPECT_EQ(t.qty, d("5"));
  EXPECT_EQ(t.amt, d("350"));
  EXPECT_EQ(t.tdisc, d("35"));
  EXPECT_EQ(t.taxable, d("315"));
  EXPECT_EQ(t.tsgst, d("16.20"));
  EXPECT_EQ(t.tcgst, d("16.20"));
  EXPECT_EQ(t.tigst, d("24.30"));
  // Extra cess and percentage cess share one total: 5 + 1.35 = 6.35.
  EXPECT_EQ(t.taddl, d("6.35"));
  EXPECT_EQ(t.sale, d("315"));
  // tax holds SGST and CGST together, 16.20 + 16.20; IGST is kept apart in igst.
  EXPECT_EQ(t.tax, d("32.40"));
  EXPECT_EQ(t.igst, d("24.30"));
  EXPECT_EQ(t.addlcess, d("6.35"));
  // 315 + 32.40 + 24.30 + 6.35 = 378.05.
  EXPECT_EQ(t.netamt, d("378.05"));
  // Value of the current line with its taxes and extra cess: 180 + 32.40 + 5 = 217.40,
  // right-aligned to 12 places.
  EXPECT_EQ(r.itemval, std::optional<std::string>("      217.40"));
  EXPECT_EQ(r.stock, "");

  lines.go(4);  // no quantity: the caption is hidden
  EXPECT_EQ(netcalc(lines, st, {}).itemval, std::nullopt);
  EXPECT_EQ(lines.recno(), 4u);
  // Back on a line with a quantity, so a missing caption can now come from the switch alone.
  st.item_tot = false;
  lines.go(1);
  EXPECT_EQ(netcalc(lines, st, {}).itemval, std::nullopt);
}

// The stock is split into whole bags and a rest: 125 at 50 per bag is 2 bags and 25 kg. The
// division truncates toward zero, so -60 gives -1 bag and -10 kg, both parts carrying the sign.
TEST(netcalc, stock_caption_in_bags_and_kilograms) {
  struct stock_case {
    bool org_stk;
    const char *cls, *wgt, *caption;
  };
  // A bag weight of 0 must not be divided by; the caption then shows zeros, even with 7.5 in
  // stock. Without org_stk the text is empty.
  for (auto c : {stock_case{true, "125", "50", "IN STOCK 2 Bags 25.000 KG "},
                 stock_case{true, "7.5", "0", "IN STOCK 0 Bags 0.000 KG "},
                 stock_case{true, "-60", "50", "IN STOCK -1 Bags -10.000 KG "},
                 stock_case{false, "125", "50", ""}}) {
    SCOPED_TRACE(c.caption);
    table::session s{"."};
    auto& lines = create_tmpbill(s, sale_layout::tax_invoice, 2);
    // The line has a weight of 50 in every case, so the zeros for an item weight of 0 show that
    // the caption goes by the item's weight and not by the line's.
    lines.append({{"id_rate", 100}, {"id_bags", 1}, {"id_wgt", 50}});
    netcalc_settings st = intra();
    st.pelrome = true;
    st.org_stk = c.org_stk;
    EXPECT_EQ(netcalc(lines, st, {.item_cls = d(c.cls), .item_wgt = d(c.wgt)}).stock, c.caption);
  }
}

// The sale type's and printset's rows as the form reads them (padded texts, "Y"
// for on, blanks and missing columns for off) steer the line.
TEST(netcalc, the_sale_type_and_printset_rows_steer_the_line) {
  // Each case pairs the two rows with one line. In the first, "O " has to match despite its
  // trailing blank, and 18 % of 105.50 = 18.99 becomes 19. With an abatement of 40 each tax of 90
  // shrinks to 36, and both come off the value: 1000 - 72 = 928. The margin case taxes 100 but
  // leaves the amount at 500.
  const struct {
    const char* name;
    table::row sale_type, printset;
    table::changes line;
    expectations expect;
  } cases[] = {
      {"export sale type, tax in whole rupees",
       {{"SC", "O "}, {"IGST_YN", "Y"}, {"ROUND_TAX", "Y"}},
       {},
       {{"id_qty", 1}, {"id_rate", d("105.50")}, {"id_sgstrt", 9}, {"id_igstrt", 18}},
       {{"id_taxable", "105.50"}, {"id_igstamt", "19"}, {"id_sgstamt", "0"}}},
      {"abatement of the sale type",
       {{"SC", "S"}, {"IGST_YN", "Y"}, {"ROUND_TAX", "N"}, {"ST_ABATE", d("40")}},
       {},
       {{"id_qty", 1}, {"id_rate", 1000}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_sgstamt", "36"}, {"id_cgstamt", "36"}, {"id_taxable", "928"}}},
      {"exempted sale type",
       {{"SC", "S"}, {"IGST_YN", "E"}},
       {},
       {{"id_qty", 1}, {"id_rate", 100}, {"id_sgstrt", 9}, {"id_cgstrt", 9}},
       {{"id_taxable", "100"}, {"id_sgstamt", "0"}, {"id_cgstamt", "0"}}},
      {"margin-scheme sale type",
       {{"SC", "S"}, {"IGST_YN", "Y"}, {"MARGIN_YN", "Y"}},
       {},
       {{"id_qty", 1}, {"id_rate", 500}, {"id_sgstrt", 9}, {"id_cgstrt", 9}, {"id_margin", 100}},
       {{"id_amt", "500"}, {"id_taxable", "100"}, {"id_sgstamt", "9"}}},
      // Bags x rate = 60.75; TD 10 % of it 6.075 -> 6.08. A blank DORV would back
      // the TD out (5.52), an on ROAMT would give 61.
      {"switches on by Y, off by blank or N",
       {{"SC", "S"}, {"IGST_YN", "Y"}},
       {{"PAINT", "Y"}, {"ITEM_DISC", "Y"}, {"DORV", " "}, {"ROAMT", "N"}},
       {{"id_qty", 10}, {"id_rate", d("20.25")}, {"id_bags", 3}, {"id_tdrt", 10}},
       {{"id_amt", "60.75"}, {"id_td", "6.08"}, {"id_netdisc", "6.08"}, {"id_taxable", "54.67"}}},
      {"no printset columns: every switch off",
       {{"SC", "S"}, {"IGST_YN", "Y"}},
       {},
       {{"id_qty", 10}, {"id_rate", d("20.25")}, {"id_bags", 3}, {"id_tdrt", 10}},
       {{"id_amt", "202.50"}, {"id_netdisc", "0"}, {"id_taxable", "202.50"}}},
      {"manual tax from printset",
       {{"SC", "S"}, {"IGST_YN", "Y"}},
       {{"MANUAL_TAX", "Y"}},
       {{"id_qty", 1},
        {"id_rate", 100},
        {"id_sgstrt", 9},
        {"id_cgstrt", 9},
        {"id_mtax", d("7.25")}},
       {{"id_sgstamt", "3.63"}, {"id_cgstamt", "3.62"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    table::session s{"."};
    auto& lines = create_tmpbill(s, sale_layout::tax_invoice, 2);
    lines.append(c.line);
    // The settings are built from the two rows alone, without the baseline of the other tests, so
    // a row column that is misread shows up in the amounts.
    netcalc_line(lines, netcalc_settings::of(c.sale_type, c.printset), {});
    for (auto [col, want] : c.expect) EXPECT_EQ(lines.get(col).number(), d(want)) << col;
  }
}

// The lookup borrows an area that others are using, so it must restore the row, the active order
// and even an end-of-file position.
TEST(netcalc, item_by_code_leaves_the_items_area_as_it_was) {
  table::session s{"."};
  table::structure is;
  is.add("item_code", 'C', 4);
  is.add("item_desc", 'C', 30);
  is.add("item_pack", 'N', 10, 3);
  is.add("cess_mts", 'N', 10, 2);
  is.add("adl_tax", 'N', 6, 2);
  is.add("item_cls", 'N', 12, 3);
  is.add("item_wgt", 'N', 10, 3);
  auto& items = s.create_cursor("items", is);
  items.append({{"item_code", "0012"},
                {"item_desc", "ZINC"},
                {"item_pack", 10},
                {"adl_tax", 36},
                {"item_cls", 4},
                {"item_wgt", d("0.5")}});
  items.append({{"item_code", "0003"}, {"item_desc", "ALUM"}, {"cess_mts", 400}});
  items.add_order({.name = "item_code", .key = "item_code"});
  items.add_order({.name = "item_desc", .key = "item_desc"});
  // The active order is by description while the search goes by code, so the lookup cannot rely on
  // the order it finds.
  items.set_order("item_desc");
  items.go(1);

  // The code column is 4 wide and the argument has 7 characters, so trailing blanks must not
  // prevent the match.
  netcalc_item it = netcalc_item_of(items, "0012   ");
  EXPECT_EQ(it.item_pack, d("10"));
  EXPECT_EQ(it.adl_tax, d("36"));
  EXPECT_EQ(it.item_wgt, d("0.5"));
  EXPECT_EQ(netcalc_item_of(items, "0003").cess_mts, d("400"));
  // An unknown or empty code gives an item of zeros, not the values of the row that happens to be
  // current.
  EXPECT_EQ(netcalc_item_of(items, "0099").item_pack, d("0"));
  EXPECT_EQ(netcalc_item_of(items, "").item_pack, d("0"));
  EXPECT_EQ(items.recno(), 1u);
  EXPECT_EQ(items.current_order()->name(), "item_desc");
  // One step past the last row puts the area at end of file, where there is no row to go back to
  // by number. The lookup finds 0003, yet must leave the area at end of file again.
  items.go_bottom();
  items.skip(1);
  netcalc_item_of(items, "0003");
  EXPECT_TRUE(items.eof());
}

}  // namespace
}  // namespace vemo::gst
