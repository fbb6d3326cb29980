// The purchase line calculation, its rates by type and date, and the running totals.
#include "gst/purchase/line_calc.h"

#include <gtest/gtest.h>

namespace vemo::gst::purchase {
namespace {

// Amounts are written as text and parsed, so an expected value such as 0.01 does not pass through
// a binary floating-point literal before it is compared.
decimal d(const char* s) { return decimal::parse(s); }

TEST(purchase_line, rates_by_type_and_bill_date) {
  // The first four figures are the current SGST, CGST, IGST and cess rates, the last four the
  // earlier set. The two sets differ in each position, so a rate taken from the wrong set or the
  // wrong column shows up in the row that used it.
  const item_rates it{d("9"), d("9"), d("18"), d("1"), d("6"), d("6"), d("12"), d("2")};
  struct row {
    const char* type;
    bool reverse;
    base::date bill;
    const char *ptax, *sg, *ig, *cess;
  };
  // A bill of 21/9/2025 takes the earlier set (12 % split 6 + 6, cess 2), a bill one day later the
  // current one (18 % split 9 + 9, cess 1). An empty bill date counts as earlier. PCR, PIM and PCU
  // put the whole rate into IGST. PSU and SCU without reverse charge get no GST, and their cess is
  // 1 even for a January bill, so the date does not choose it there.
  const row rows[] = {
      {"PSR", false, base::date(2025, 9, 21), "12", "6", "0", "2"},  // up to the cut-off: earlier
      {"PSR", false, base::date(2025, 9, 22), "18", "9", "0", "1"},
      {"PSR", false, base::date(), "12", "6", "0", "2"},
      {"PCR", false, base::date(2025, 9, 22), "18", "0", "18", "1"},
      {"PIM", false, base::date(2025, 1, 1), "12", "0", "12", "2"},
      {"PSU", true, base::date(2025, 9, 22), "18", "9", "0", "1"},
      {"PCU", true, base::date(2025, 9, 22), "18", "0", "18", "1"},
      {"PSU", false, base::date(2025, 1, 1), "0", "0", "0", "1"},  // current cess stays
      {"SCU", false, base::date(2025, 1, 1), "0", "0", "0", "1"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.type) + " " + r.bill.dmy());
    // A fresh line per row keeps a rate set by one row from hiding a rate that the next row fails
    // to set.
    line l;
    set_rates(l, it, {r.type, r.reverse}, r.bill);
    EXPECT_EQ(l.ptax, d(r.ptax));
    EXPECT_EQ(l.psgrt, d(r.sg));
    // One expected column serves both halves, because SGST and CGST carry equal rates.
    EXPECT_EQ(l.pcgrt, d(r.sg));
    EXPECT_EQ(l.pigrt, d(r.ig));
    EXPECT_EQ(l.pagrt, d(r.cess));
  }
}

// A line of `qty` x `basic` at `gst` % (split for within-state types).
line at(const char* qty, const char* basic, const char* gst, const std::string& type) {
  line l;
  l.qty = d(qty);
  l.basic = d(basic);
  l.ptax = d(gst);
  // The split has to follow the type: `calc` is given half rates for within-state types and one
  // full IGST rate otherwise. At 5 % PSR gets 2.5 + 2.5, PCR gets 5. The rate field stays unset,
  // as `calc` derives it from the basic rate.
  if (within_state(type)) {
    l.psgrt = l.pcgrt = d(gst).div(2, 3);
  } else {
    l.pigrt = d(gst);
  }
  return l;
}

TEST(purchase_line, calculation_cases) {
  struct row {
    const char* what;
    line l;
    line_item item;
    line_terms terms;
    const char *rate, *basic, *amt, *sg, *cg, *ig, *tax, *cess, *net;
  };
  // Takes the line by value and hands back the changed copy, so a row of the table can adjust one
  // field in place without a named variable.
  auto with = [](line l, auto f) {
    f(l);
    return l;
  };
  // Figures that need a trace: -118 at 18 % is 118 x 100 / 118 = 100 before tax. PSU on 100.1 at 5
  // % gives 5.005, rounded to 5.01, then 2.51 for SGST and the remaining 2.50 for CGST. Cess per
  // tonne on 2500 is 2500 / 1000 x 400 = 1000, and composition keeps it while dropping the
  // percentage cess. Cess on MRP is 2 x 10 x 5 = 100 at 36 % = 36.
  const row rows[] = {
      {"within state 18 %",
       at("10", "100", "18", "PSR"),
       {},
       {"PSR"},
       "100",
       "100",
       "1000",
       "90",
       "90",
       "0",
       "180",
       "0",
       "1180"},
      {"adjustment 0.01 is added once, SGST + CGST = GST",
       with(at("10", "100", "18", "PSR"), [](line& l) { l.gst_ro = d("0.01"); }),
       {},
       {"PSR"},
       "100",
       "100",
       "1000",
       "90.01",
       "90",
       "0",
       "180.01",
       "0",
       "1180.01"},
      {"adjustment -0.01",
       with(at("10", "100", "18", "PSR"), [](line& l) { l.gst_ro = d("-0.01"); }),
       {},
       {"PSR"},
       "100",
       "100",
       "1000",
       "89.99",
       "90",
       "0",
       "179.99",
       "0",
       "1179.99"},
      {"inter state",
       at("3", "33.33", "5", "PCR"),
       {},
       {"PCR"},
       "33.33",
       "33.33",
       "99.99",
       "0",
       "0",
       "5",
       "5",
       "0",
       "104.99"},
      {"rate -118 includes 18 %",
       with(at("1", "0", "18", "PSR"), [](line& l) { l.rate = d("-118"); }),
       {},
       {"PSR"},
       "100",
       "100",
       "100",
       "9",
       "9",
       "0",
       "18",
       "0",
       "118"},
      {"rate -1 is taken as typed: basic 0 gives nothing",
       with(at("1", "0", "18", "PSR"), [](line& l) { l.rate = d("-1"); }),
       {},
       {"PSR"},
       "-1",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0"},
      {"TD 10 % CD 2 %",
       with(at("1", "100", "0", "PCR"),
            [](line& l) {
              // The discounts apply one after the other: 100 less 10 % is 90, and 90 less 2 % is
              // 88.2. Adding them to 12 % would give 88, which this row would reject.
              l.tdrt = 10;
              l.cdrt = 2;
            }),
       {},
       {"PCR"},
       "88.2",
       "100",
       "88.2",
       "0",
       "0",
       "0",
       "0",
       "0",
       "88.2"},
      {"Disc.Rs. 50 on 10 x 100",
       with(at("10", "100", "0", "PCR"), [](line& l) { l.discrs = 50; }),
       {},
       {"PCR"},
       "95",
       "100",
       "950",
       "0",
       "0",
       "0",
       "0",
       "0",
       "950"},
      {"Disc.Rs. under bar-code billing is the sale rate",
       with(at("10", "100", "0", "PCR"), [](line& l) { l.discrs = 50; }),
       {},
       {"PCR", false, false, true},
       "100",
       "100",
       "1000",
       "0",
       "0",
       "0",
       "0",
       "0",
       "1000"},
      {"reverse charge PSU splits t/2 and the rest",
       at("1", "100.05", "5", "PSU"),
       {},
       {"PSU", true},
       "100.05",
       "100.05",
       "100.05",
       "2.5",
       "2.5",
       "0",
       "5",
       "0",
       "105.05"},
      {"reverse charge PSU odd paisa",
       at("1", "100.1", "5", "PSU"),
       {},
       {"PSU", true},
       "100.1",
       "100.1",
       "100.1",
       "2.51",
       "2.5",
       "0",
       "5.01",
       "0",
       "105.11"},
      {"unregistered without reverse charge: no tax",
       with(at("1", "100", "0", "PSU"), [](line& l) { l.pagrt = 1; }),
       {},
       {"PSU"},
       "100",
       "100",
       "100",
       "0",
       "0",
       "0",
       "0",
       "1",
       "101"},
      {"composition supplier: no GST, no cess by %",
       with(at("1", "100", "18", "PSR"), [](line& l) { l.pagrt = 1; }),
       {},
       {"PSR", false, true},
       "100",
       "100",
       "100",
       "0",
       "0",
       "0",
       "0",
       "0",
       "100"},
      {"cess per tonne",
       with(at("2500", "1", "5", "PCR"), [](line& l) { l.pagrt = 1; }),
       {d("400")},
       {"PCR"},
       "1",
       "1",
       "2500",
       "0",
       "0",
       "125",
       "125",
       "1000",
       "3625"},
      {"composition keeps the cess per tonne",
       at("2500", "1", "5", "PCR"),
       {d("400")},
       {"PCR", false, true},
       "1",
       "1",
       "2500",
       "0",
       "0",
       "0",
       "0",
       "1000",
       "3500"},
      {"cess on MRP value",
       at("2", "10", "0", "PCR"),
       {0, d("10"), d("36"), d("5")},
       {"PCR"},
       "10",
       "10",
       "20",
       "0",
       "0",
       "0",
       "0",
       "36",
       "56"},
      {"cess on MRP value, MRP 0",
       at("2", "10", "0", "PCR"),
       {0, d("10"), d("36"), 0},
       {"PCR"},
       "10",
       "10",
       "20",
       "0",
       "0",
       "0",
       "0",
       "0",
       "20"},
      {"basic 0 stops with zero taxes",
       with(at("2", "0", "18", "PSR"),
            [](line& l) {
              // Leftovers of an earlier calculation. With a basic rate of 0 the amount of 50
              // stays, while the tax of 9 and the net of 59 must be cleared to zero.
              l.amt = 50;
              l.ptaxamt = 9;
              l.netamt = 59;
            }),
       {},
       {"PSR"},
       "0",
       "0",
       "50",
       "0",
       "0",
       "0",
       "0",
       "0",
       "0"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // `calc` writes its results into the line it is given, and the rows are const, so each case
    // works on a copy.
    line l = r.l;
    calc(l, r.item, r.terms);
    EXPECT_EQ(l.rate, d(r.rate));
    EXPECT_EQ(l.basic, d(r.basic));
    EXPECT_EQ(l.amt, d(r.amt));
    EXPECT_EQ(l.psgamt, d(r.sg));
    EXPECT_EQ(l.pcgamt, d(r.cg));
    EXPECT_EQ(l.pigamt, d(r.ig));
    EXPECT_EQ(l.ptaxamt, d(r.tax));
    EXPECT_EQ(l.pagamt, d(r.cess));
    EXPECT_EQ(l.netamt, d(r.net));
    // The halves must add up to the tax even when the adjustment falls on one of them: 90.01 + 90
    // = 180.01.
    if (r.terms.sltype == "PSR") {
      EXPECT_EQ(l.psgamt + l.pcgamt, l.ptaxamt);
    }
    // The copy feeds the first results back in as input. The 0.01 adjustment must not be added
    // again (the net stays 1180.01), and a rate already turned from -118 into 100 must not be
    // reduced once more.
    line again = l;  // a second calculation changes nothing
    calc(again, r.item, r.terms);
    EXPECT_EQ(again.amt, l.amt);
    EXPECT_EQ(again.netamt, l.netamt);
  }
}

TEST(purchase_line, typed_amounts) {
  struct row {
    const char* what;
    line l;
    const char *typed, *amt, *rate, *basic;
  };
  // With no basic rate the amount decides the rate: 1180 inclusive at 18 % is 1000, and quantity 1
  // makes the rate 1000. With a basic rate of 100 the typed 310 stays although 3 x 100 is 300.
  // Quantity 0 leaves the rate at 0 instead of dividing. A small negative such as -0.5 is not read
  // as tax inclusive.
  const row rows[] = {
      {"inclusive -1180 at 18 %", at("1", "0", "18", "PCR"), "-1180", "1000", "1000", "1000"},
      {"amount with a basic rate keeps the amount", at("3", "100", "18", "PCR"), "310", "310",
       "100", "100"},
      {"zero quantity divides nothing", at("0", "0", "18", "PCR"), "500", "500", "0", "0"},
      {"-0.5 is taken as typed", at("1", "0", "18", "PCR"), "-0.5", "-0.5", "-0.5", "-0.5"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    line l = r.l;
    // The typed figure has to be in the line before the call, because `amount_typed` reads it from
    // there and may replace it.
    l.amt = d(r.typed);
    amount_typed(l, {}, {"PCR"});
    EXPECT_EQ(l.amt, d(r.amt));
    EXPECT_EQ(l.rate, d(r.rate));
    EXPECT_EQ(l.basic, d(r.basic));
  }
}

TEST(purchase_line, running_totals_leave_tax_out_under_reverse_charge) {
  // Line a comes to 200 + 36 tax = 236, line b to 50 + 2.5 = 52.5.
  line a = at("2", "100", "18", "PSR"), b = at("1", "50", "5", "PCR");
  calc(a, {}, {"PSR"});
  calc(b, {}, {"PCR"});
  // Set after `calc`, so the net of line b does not contain it. That is why the line nets add up
  // to 288.5 while the total net is 288.5 + 3 = 291.5.
  b.extcess = 3;
  running_totals t = totals({a, b}, false);
  EXPECT_EQ(t.qty, d("3"));
  EXPECT_EQ(t.amt, d("250"));
  // The tax total takes in the extra cess as well: 36 + 2.5 + 3 = 41.5.
  EXPECT_EQ(t.tax, d("36") + d("2.5") + d("3"));
  EXPECT_EQ(t.cess, d("3"));
  EXPECT_EQ(t.igst, d("2.5"));
  EXPECT_EQ(t.sgst_cgst, d("36"));
  EXPECT_EQ(t.line_net, d("288.5"));
  EXPECT_EQ(t.net, d("291.5"));
  // Under reverse charge GST and cess both stay out of the net, leaving 200 + 50.
  EXPECT_EQ(totals({a, b}, true).net, d("250"));
}

TEST(purchase_line, dialog_figures) {
  struct hpc_row {
    hpc_figures f;
    std::optional<const char*> rate;
    const char* amt;
  };
  // In the first two rows the figures 5, 2 and 1 bring the rate from 100 to 94. The last figure is
  // a percentage taken off after that: 94 less 10 % is 84.6, times 10 is 846.
  const hpc_row hpc[] = {
      {{10, 100, 5, 2, 1, 0}, "94", "940"},
      {{10, 100, 5, 2, 1, 10}, "84.6", "846"},
      {{3, d("10.01"), 0, 0, 0, 0}, "10.01", "30.03"},
      {{0, 100, 5, 2, 1, 10}, std::nullopt, "0"},  // no division by a zero quantity
  };
  for (const hpc_row& r : hpc) {
    const hpc_result got = hpc_net(r.f);
    EXPECT_EQ(got.rate.has_value(), r.rate.has_value());
    // Both sides are tested before they are read, since reading an empty optional is undefined and
    // the check above does not stop the test.
    if (r.rate && got.rate) {
      EXPECT_EQ(*got.rate, d(*r.rate));
    }
    EXPECT_EQ(got.amt, d(r.amt));
  }
  EXPECT_EQ(bag_qty(4, d("12.5")), std::optional<decimal>(50));
  // A zero in either factor gives no value rather than a quantity of 0, so a caller can tell
  // "nothing to fill in" from a result.
  EXPECT_FALSE(bag_qty(0, 5));
  EXPECT_FALSE(bag_qty(4, 0));
  // 6.5 x 7.40 = 48.1. A first figure of zero or below gives no rate.
  EXPECT_EQ(milk_rate(d("6.5"), d("7.40")), std::optional<decimal>(d("48.1")));
  EXPECT_FALSE(milk_rate(0, d("7.40")));
  EXPECT_FALSE(milk_rate(d("-1"), d("7.40")));
}

}  // namespace
}  // namespace vemo::gst::purchase
