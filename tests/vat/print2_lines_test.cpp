// The summary values of a multi-tax bill: the per-rate table the print works
// out again, and the summary lines entry by entry for Screen and Print, the
// tax table, the round-off and ledger-balance placements, and the legends'
// tax totals.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "vat/bills/print2_lines.h"

namespace vemo::vat {
namespace {

using base::decimal;
using table::value;

// Each test starts from the same two-rate bill, changes the bill or the input through a small
// function, and compares what multi_summary_lines returns. The input holds a pointer to the bill's
// map, so the map has to outlive the input, and changes made to it after two_rates still count.
// The first test reads the rate rows and their totals, the second the whole list of text entries,
// the last the figures and words used in the legends.
decimal d(const char* s) { return decimal::parse(s); }
// Label in 21 columns and amount right-aligned in 11, 32 in all: the amount ends in the same
// column as the rule below.
std::string amt(const std::string& label, const char* amount) {
  return base::padr(label, 21) + base::padl(amount, 11);
}
const std::string rule = std::string(21, ' ') + "===========";
const std::string heading = "Taxable Amt.  Tax%   Tax Amount";

// Two decimals are forced, so a row reads "90.00|4.00|3.60" whatever scale the decimals carry.
std::vector<std::string> rows_of(const multi_summary& m) {
  std::vector<std::string> out;
  for (const rate_row& r : m.taxcalc)
    out.push_back(r.sale.str(2) + "|" + r.tax.str(2) + "|" + r.taxamt.str(2));
  return out;
}

// 100.00 at 4 % and 50.00 at 12.5 % with a first discount of 10 %, net 144.23.
multi_summary_input two_rates(std::map<std::string, value>& bill) {
  // The figures agree with each other: 150 less 15 is 135, the taxes are 3.60 and 5.63 (5.625
  // rounded up), and 135 + 9.23 gives the net 144.23.
  bill = {{"IM_VR", value("V")},
          {"IM_DATE", value(base::date(2015, 6, 15))},
          {"IM_DISC1", value(d("10"))},
          {"IM_DIS1AMT", value(d("15"))},
          {"IM_NET_AMT", value(d("144.23"))},
          {"IM_BC", value("B")},
          {"IM_INCL", value("N")}};
  multi_summary_input in;
  in.bill = &bill;
  // Each line is tax rate, quantity, amount.
  in.lines = {{d("4"), d("1"), d("100")}, {d("12.5"), d("2"), d("50")}};
  in.type.found = true;
  in.type.prn_tax = "VAT";
  in.type.tax_rt = d("4");
  in.type.sur_prn = "SURCHARGE ";
  in.type.ro_prn = "ROUND OFF";
  in.type.pck_prn = "PACKING";
  return in;
}

TEST(MultiSummary, the_rate_table_worked_out_again) {
  // An empty set function leaves the two-rate bill unchanged; the loop tests for it, since calling
  // an empty std::function throws.
  struct rate_case {
    const char* name;
    std::function<void(multi_summary_input&, std::map<std::string, value>&)> set;
    std::vector<std::string> rows;
  };
  const std::vector<rate_case> cases = {
      {"10 % off each line, taxes to the paisa", nullptr, {"90.00|4.00|3.60", "45.00|12.50|5.63"}},
      {"taxes to rupees",
       [](multi_summary_input& in, auto&) { in.type.round_tax = true; },
       {"90.00|4.00|4.00", "45.00|12.50|6.00"}},
      {"inclusive with a 10 % surcharge: 112.50 at 12.5 % is 98.90",
       [](multi_summary_input& in, auto& b) {
         // The surcharge is part of the inclusive price, so 12.5 % becomes 13.75 %: 112.50 /
         // 1.1375 = 98.90, and 12.5 % of that is 12.36.
         in.type.incl_tax = true;
         in.type.sur_per = d("10");
         in.lines = {{d("12.5"), d("1"), d("112.50")}};
         b["IM_DISC1"] = value(d("0"));
       },
       {"98.90|12.50|12.36"}},
      {"a line of quantity 0 counts where its rate has another; alone it makes no row",
       [](multi_summary_input& in, auto&) {
         // Rate 4 has a line with a quantity, so the 10 is added: 110 less 10 % is 99.00. Rate 5
         // has only a line of quantity 0 and its 70 is dropped.
         in.lines.push_back({d("4"), d("0"), d("10")});
         in.lines.push_back({d("5"), d("0"), d("70")});
       },
       {"99.00|4.00|3.96", "45.00|12.50|5.63"}},
      {"a sale type not found: no back-out, taxes to the paisa",
       [](multi_summary_input& in, auto&) {
         // The reset clears the type that two_rates marked as found. The two switches set after it
         // must then have no effect: 3.60 is not rounded to 4.00, and 90.00 is not backed out.
         in.type = {};
         in.type.round_tax = true;
         in.type.incl_tax = true;
       },
       {"90.00|4.00|3.60", "45.00|12.50|5.63"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, value> bill;
    multi_summary_input in = two_rates(bill);
    if (c.set) c.set(in, bill);
    const multi_summary m = multi_summary_lines(in);
    EXPECT_EQ(rows_of(m), c.rows);
  }
  std::map<std::string, value> bill;
  // The input is a temporary, but it lives until the call is over, and the map it points to is a
  // local declared before it.
  const multi_summary m = multi_summary_lines(two_rates(bill));
  EXPECT_EQ(m.dis1amt, d("15"));
  // 90 + 45 after the discount, with 3.60 + 5.63 as tax. Both tax totals are equal because this
  // bill has no surcharge.
  EXPECT_EQ(m.ttamt, d("135"));
  EXPECT_EQ(m.ttaxamt, d("9.23"));
  EXPECT_EQ(m.totaltax, d("9.23"));
}

TEST(MultiSummary, the_lines_entry_by_entry) {
  // Keys count from 1, as the entries do in the case names. The whole list is compared, so an
  // entry that is not named has to be blank.
  struct lines_case {
    const char* name;
    std::function<void(multi_summary_input&, std::map<std::string, value>&)> set;
    std::map<size_t, std::string> expect;  // entries not named are 38 blanks
    size_t size = 35;
  };
  const std::string total = amt("TOTAL    ", "135.00");
  const std::string disc = amt("LESS DISC 10.00%", "15.00");
  // The rate in the label is the sale type's 4 %, while the amount is the tax of both rates
  // together.
  const std::string vat = amt("VAT  4.00%", "9.23");
  const std::string net = amt("NET AMOUNT ", "144.23");
  // The columns are 12, 6 and 12 wide. Print has one column less for the taxable value, so its
  // cases drop the first blank with substr(1).
  const std::string r4 = "       90.00  4.00        3.60";
  const std::string r12 = "       45.00 12.50        5.63";
  // Entries close up when one is missing, so later numbers shift. With totamt equal to the net,
  // one TAX DETAIL line replaces rule, net and rule, and the heading moves from 7 to 5. Only
  // new_print pins the heading to 21.
  const std::vector<lines_case> cases = {
      {"Screen",
       nullptr,
       {{1, total},
        {2, disc},
        {3, vat},
        {4, rule},
        {5, net},
        {6, rule},
        {7, heading},
        {8, r4},
        {9, r12}}},
      {"Print: the taxable value in 11",
       [](multi_summary_input& in, auto&) { in.variant = summary_variant::print; },
       {{1, total},
        {2, disc},
        {3, vat},
        {4, rule},
        {5, net},
        {6, rule},
        {7, heading},
        {8, r4.substr(1)},
        {9, r12.substr(1)}}},
      {"Screen: numbered lines adding up to the net make the TAX DETAIL line",
       [](multi_summary_input& in, auto&) { in.totamt = d("144.23"); },
       {{1, total},
        {2, disc},
        {3, vat},
        {4, "===== TAX DETAIL ===="},
        {5, heading},
        {6, r4},
        {7, r12}}},
      {"kind R without showtax has no tax table; with it, it has",
       [](multi_summary_input&, auto& b) { b["IM_VR"] = value("R"); },
       {{1, total}, {2, disc}, {3, vat}, {4, rule}, {5, net}, {6, rule}}},
      {"new_print: the table's heading is line 21",
       [](multi_summary_input& in, auto&) { in.new_print = true; },
       {{1, total},
        {2, disc},
        {3, vat},
        {4, rule},
        {5, net},
        {6, rule},
        {21, heading},
        {22, r4},
        {23, r12}}},
      {"surcharge, packing, round-off after the charges on Screen, four surcharge lines",
       [](multi_summary_input&, auto& b) {
         // 0.92 is 10 % of the tax 9.23, and Total Tax is their sum, 10.15. The net also adds up:
         // 135 + 9.23 + 0.92 + 5 - 0.15 = 150.
         b["SCHG_AMT"] = value(d("0.92")), b["SCHG_PER"] = value(d("10"));
         b["IM_PACKING"] = value(d("5")), b["IM_RO"] = value(d("-0.15"));
         b["IM_NET_AMT"] = value(d("150"));
       },
       {{1, total},
        {2, disc},
        {3, vat},
        {4, amt("SURCHARGE 10.00%", "0.92")},
        {5, amt("PACKING", "5.00")},
        {6, amt("ROUND OFF", "-0.15")},
        {7, rule},
        {8, amt("NET AMOUNT ", "150.00")},
        {9, rule},
        {10, heading},
        {11, r4},
        {12, r12},
        {13, "SURCHARGE    10.00        0.92"},
        {14, std::string(30, '-')},
        {15, "Total Tax                10.15"},
        {16, std::string(30, '-')}}},
      {"Print: the round-off after the tax table; taxed packing has no line",
       [](multi_summary_input& in, auto& b) {
         in.variant = summary_variant::print;
         in.type.pack_tax = true;
         // The net stays at 144.23 although packing and round-off were added: the printed net is
         // the bill's own IM_NET_AMT, not a sum of the lines.
         b["IM_PACKING"] = value(d("5")), b["IM_RO"] = value(d("-0.15"));
       },
       {{1, total},
        {2, disc},
        {3, vat},
        {4, rule},
        {5, net},
        {6, rule},
        {7, heading},
        {8, r4.substr(1)},
        {9, r12.substr(1)},
        {10, amt("ROUND OFF", "-0.15")}}},
      {"inclusive on Screen with new_print: round-off after the net, no tax line",
       [](multi_summary_input& in, auto& b) {
         in.new_print = true;
         // With inclusive tax the VAT line goes, so the rule moves up to entry 3. The tax table is
         // still printed.
         b["IM_INCL"] = value("Y"), b["IM_RO"] = value(d("0.2"));
       },
       {{1, total},
        {2, disc},
        {3, rule},
        {4, net},
        {5, rule},
        {6, amt("ROUND OFF", "0.20")},
        {21, heading},
        {22, r4},
        {23, r12}}},
      {"a ledger balance: its line and lines 22 to 24",
       [](multi_summary_input& in, auto&) { in.lgrbal = d("1000"); },
       {{1, total},
        {2, disc},
        {3, vat},
        {4, rule},
        {5, net},
        {6, rule},
        {7, heading},
        {8, r4},
        {9, r12},
        {10, "Ledger Bal 1000.00 Dr"},
        {22, "Last Bal     855.77 Dr"},
        {23, "Current Bill 144.23 Dr"},
        {24, "NET  Bal     1000.00 Dr"}}},
      {"Screen without new_print: a cash memo's balance has no Ledger Bal line",
       [](multi_summary_input& in, auto& b) {
         // The balance given already includes this bill, so the last balance is the difference:
         // -100 - 144.23 = -244.23, shown as 244.23 Cr. In the case above, 1000 - 144.23 gives
         // 855.77 Dr.
         in.lgrbal = d("-100");
         b["IM_BC"] = value("C");
       },
       {{1, total},
        {2, disc},
        {3, vat},
        {4, rule},
        {5, net},
        {6, rule},
        {7, heading},
        {8, r4},
        {9, r12},
        {22, "Last Bal     244.23 Cr"},
        {23, "Current Bill 144.23 Dr"},
        {24, "NET  Bal     100.00 Cr"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, value> bill;
    // Bill and input are made anew for each case, so no change carries over to the next.
    multi_summary_input in = two_rates(bill);
    if (c.set) c.set(in, bill);
    const multi_summary m = multi_summary_lines(in);
    std::vector<std::string> want(c.size, std::string(38, ' '));
    for (const auto& [n, t] : c.expect) want[n - 1] = t;
    EXPECT_EQ(m.ad, want);
  }
  std::map<std::string, value> bill;
  multi_summary_input in = two_rates(bill);
  // Set after two_rates, yet seen by the call, because the input only points to the map.
  bill["IM_VR"] = value("R");
  in.showtax = true;
  // Index 6 is entry 7, the heading's place in the plain Screen case.
  EXPECT_EQ(multi_summary_lines(in).ad[6], heading);
}

TEST(MultiSummary, the_legends_tax_totals_words_and_form) {
  std::map<std::string, value> bill;
  multi_summary_input in = two_rates(bill);
  // With 100 on each line, the tax amounts equal the rates.
  in.lines = {
      {d("14.5"), d("1"), d("100")}, {d("6.25"), d("1"), d("100")}, {d("15.95"), d("1"), d("100")}};
  // IM_DIS1AMT is still 15, but the taxes come out on the full 100: the rate table follows the
  // discount's percentage, not its amount.
  bill["IM_DISC1"] = value(d("0"));
  bill["SCHG_AMT"] = value(d("1"));
  bill["IM_FORM"] = value("C   ");
  const multi_summary m = multi_summary_lines(in);
  EXPECT_EQ(m.totaltax, d("37.70"));  // 14.50 + 6.25 + 15.95 + 1
  // The 20.75 is 14.50 + 6.25, and its 10 %, 2.075, becomes 2. The 15.95 is kept apart in nonitc1.
  EXPECT_EQ(m.nonitc, d("22.75"));    // 20.75 and its 10 % to rupees
  EXPECT_EQ(m.nonitc1, d("15.95"));
  // The blanks of the stored form code stay inside the quotes.
  EXPECT_EQ(m.agform, "Sale Against Form-\"C   \"");
  EXPECT_EQ(m.packtax, decimal());
  EXPECT_FALSE(m.rupees.empty());
}

}  // namespace
}  // namespace vemo::vat
