/*
 * Checks the arithmetic of a single line of a purchase-side note and the totals over several.
 * Rates come first, chosen by purchase type and date; debit_calc then works from quantity and
 * basic rate down to the tax, while debit_amount starts from an amount that was typed. Most tests
 * run on plain line values without any files. Only the test of taking an item needs books, because
 * it goes through purtmp and the items table.
 */
#include "gst/notes/debit_lines.h"

#include <gtest/gtest.h>

#include "gst/notes/debit_books.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using purchase::line;

decimal d(const char* s) { return decimal::parse(s); }

// The date lies after the change of rates and there is no bill date, so an item taken with these
// terms gets its current rates.
debit_terms terms(const char* type, bool reverse = false) {
  return {type, reverse, date(2025, 10, 10), {}};
}

TEST(debit_lines, the_line_calculation) {
  struct {
    const char* what;
    const char* type;
    line l;
    const char *rate, *amt, *sgst, *cgst, *igst, *tax;
  } cases[] = {
      {"TD, CD and Disc.Rs. at 18 % within the state", "PSR",
       [] {
         // The discounts apply one after the other: 100 less 10 % is 90, less 2 % is 88.20. Five
         // pieces make 441, and the 10 rupees come off the amount, not the rate, giving 431. Each
         // 9 % is 38.79.
         line l;
         l.qty = 5;
         l.basic = 100;
         l.tdrt = 10;
         l.cdrt = 2;
         l.discrs = 10;
         l.ptax = 18;
         l.psgrt = l.pcgrt = 9;
         return l;
       }(),
       "88.2", "431", "38.79", "38.79", "0", "77.58"},
      {"1.30 at 5 % between states: twice the half", "PCR",
       [] {
         // Half the rate is worked and rounded first: 2.5 % of 1.30 is 0.0325, so 0.03, and
         // doubled 0.06. Working 5 % directly would give 0.065 and round to 0.07.
         line l;
         l.qty = 1;
         l.basic = d("1.30");
         l.ptax = l.pigrt = 5;
         return l;
       }(),
       "1.3", "1.3", "0", "0", "0.06", "0.06"},
      {"the adjustment enters once", "PSR",
       [] {
         // Only the full rate of 18 is set here, so the two halves of 9 come from it. The
         // adjustment of 0.50 is added to the total tax alone, 18 + 0.50 = 18.50, and would reach
         // 19 if a second pass added it again.
         line l;
         l.qty = 1;
         l.basic = 100;
         l.ptax = 18;
         l.gst_ro = d("0.50");
         return l;
       }(),
       "100", "100", "9", "9", "0", "18.5"},
      {"unregistered without reverse charge: no tax", "SSU",
       [] {
         line l;
         l.qty = 1;
         l.basic = 100;
         l.ptax = 18;
         return l;
       }(),
       "100", "100", "0", "0", "0", "0"},
      {"a basic rate of 0 works nothing", "PSR",
       [] {
         // With no basic rate the calculation leaves the amount of 50 as it stands and charges no
         // tax on it.
         line l;
         l.qty = 2;
         l.amt = 50;
         l.ptax = 18;
         return l;
       }(),
       "0", "50", "0", "0", "0", "0"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    line l = c.l;
    debit_calc(l, terms(c.type));
    // A line is worked again whenever it is stored or changed, so the result must not build on the
    // previous one.
    debit_calc(l, terms(c.type));  // a second pass changes nothing
    EXPECT_EQ(l.rate, d(c.rate));
    EXPECT_EQ(l.amt, d(c.amt));
    EXPECT_EQ(l.psgamt, d(c.sgst));
    EXPECT_EQ(l.pcgamt, d(c.cgst));
    EXPECT_EQ(l.pigamt, d(c.igst));
    EXPECT_EQ(l.ptaxamt, d(c.tax));
  }
}

TEST(debit_lines, an_amount_typed) {
  // A typed amount is taxed directly at the full rate between states: 5 % of 1.30 is 0.065,
  // rounded to 0.07. The entry -118 is read as tax included and becomes 118 / 1.18 = 100, whereas
  // -1 and -0.50 stay negative amounts before tax. With quantity 0 the basic rate stays 0, and 9 %
  // of -0.50 rounds away from zero to -0.05.
  struct {
    const char* what;
    const char* type;
    const char *typed, *qty, *basic, *ptax, *sg, *ig;
    const char *amt, *new_basic, *sgst, *igst, *tax;
  } cases[] = {
      {"1.30 typed at 5 % gives 0.07", "PCR", "1.30", "1", "1.30", "5", "0", "5", "1.3", "1.3", "0",
       "0.07", "0.07"},
      {"-118 includes 9 + 9 %", "PSR", "-118", "1", "0", "18", "9", "0", "100", "100", "9", "0",
       "18"},
      {"-1 is taken as typed", "PSR", "-1", "1", "0", "18", "9", "0", "-1", "-1", "-0.09", "0",
       "-0.18"},
      {"-0.50 is taken as typed", "PSR", "-0.50", "0", "0", "18", "9", "0", "-0.5", "0", "-0.05",
       "0", "-0.1"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    line l;
    l.amt = d(c.typed);
    l.qty = d(c.qty);
    l.basic = d(c.basic);
    l.ptax = d(c.ptax);
    l.psgrt = l.pcgrt = d(c.sg);
    l.pigrt = d(c.ig);
    debit_amount(l, terms(c.type));
    EXPECT_EQ(l.amt, d(c.amt));
    EXPECT_EQ(l.basic, d(c.new_basic));
    EXPECT_EQ(l.psgamt, d(c.sgst));
    EXPECT_EQ(l.pigamt, d(c.igst));
    EXPECT_EQ(l.ptaxamt, d(c.tax));
  }
}

TEST(debit_lines, rates_by_type_and_date) {
  // The first four are the current SGST, CGST, IGST and cess, the last four the previous ones. The
  // two cess rates differ, so the cess also shows which set was taken.
  const purchase::item_rates it{d("2.5"), d("2.5"), d("5"),  d("1"),
                                d("6"),   d("6"),   d("12"), d("2")};
  struct {
    const char* what;
    const char* type;
    bool reverse;
    // A filled refdt takes the place of dt: the note of 25 September gets the previous rates
    // because its bill is of the 15th. The 21st still counts as before the change. The
    // unregistered types in the table get current rates even on 1 September, except PSU without
    // reverse charge, which gets none.
    date dt, refdt;
    const char *ptax, *sg, *ig, *cess;
  } cases[] = {
      {"current after the cut-over", "PSR", false, date(2025, 9, 25), {}, "5", "2.5", "0", "1"},
      {"the against-bill date decides", "PSR", false, date(2025, 9, 25), date(2025, 9, 15), "12",
       "6", "0", "2"},
      {"on the cut-over the previous", "PCR", false, date(2025, 9, 21), {}, "12", "0", "12", "2"},
      {"PSU without reverse charge: 0", "PSU", false, date(2025, 10, 1), {}, "0", "0", "0", "0"},
      {"PSU under reverse charge: current",
       "PSU",
       true,
       date(2025, 9, 1),
       {},
       "5",
       "2.5",
       "0",
       "1"},
      {"SSU shows its rate", "SSU", false, date(2025, 10, 1), {}, "5", "2.5", "0", "1"},
      {"PCU current whatever the flag", "PCU", false, date(2025, 9, 1), {}, "5", "0", "5", "1"},
      {"SCU current whatever the date", "SCU", false, date(2025, 9, 1), {}, "5", "0", "5", "1"},
      {"an unknown type: none", "XYZ", false, date(2025, 10, 1), {}, "0", "0", "0", "0"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    line l;
    debit_rates(l, it, {c.type, c.reverse, c.dt, c.refdt});
    EXPECT_EQ(l.ptax, d(c.ptax));
    EXPECT_EQ(l.psgrt, d(c.sg));
    EXPECT_EQ(l.pigrt, d(c.ig));
    EXPECT_EQ(l.pagrt, d(c.cess));
  }
}

TEST(debit_lines, running_totals) {
  line a, b2;
  a.qty = 2;
  a.amt = 100;
  a.ptaxamt = 18;
  a.psgamt = a.pcgamt = 9;
  a.pagamt = 1;
  b2.qty = 1;
  b2.amt = 50;
  b2.ptaxamt = 6;
  b2.pigamt = 6;
  // The tax is 18 + 6 plus 1 of cess, 25 in all. The IGST figure is the 6 of the second line plus
  // the cess of 1, which stands on the first line; the 9 + 9 counts in the tax but not in
  // sgst_cgst.
  const debit_running r = debit_running_totals({a, b2}, false);
  EXPECT_EQ(r.qty, decimal(3));
  EXPECT_EQ(r.amt, decimal(150));
  EXPECT_EQ(r.gst, decimal(25));
  EXPECT_EQ(r.igst, decimal(7));  // a line with IGST: IGST + cess
  EXPECT_EQ(r.sgst_cgst, decimal());
  EXPECT_EQ(r.net, decimal(175));
  EXPECT_EQ(debit_running_totals({a}, false).sgst_cgst, decimal(19));
  // With the flag set the net leaves the tax out: 100 + 50 = 150.
  EXPECT_EQ(debit_running_totals({a, b2}, true).net, decimal(150));
}

TEST(debit_lines, an_item_taken_again_or_another) {
  testing::debit_books b("vemo_debit_lines");
  table::area& c = gst::create_purtmp(*b.s, gst::purchase_layout::debit_note);
  table::area& items = b.area("items");
  const debit_terms t = terms("PSR");
  c.append_blank();
  items.go(ledger::row_of_code(items, "item_code", "0010"));
  take_debit_item(c, items, t);
  // Values changed by hand after the item was taken. Taking the same item again works the line
  // from them: 3 x 90 = 270 and 5 % tax of 13.50.
  c.replace({{"id_qty", decimal(3)}, {"id_basic", decimal(90)}, {"id_idesc", "BAGS"}});
  take_debit_item(c, items, t);  // the same item: quantity, basic rate and detail stay
  auto shown = [&] {
    std::string out;
    for (const char* col : {"id_icode", "id_qty", "id_basic", "id_idesc", "id_hsn", "id_unit",
                            "id_amt", "id_ptaxamt", "tmpicode"}) {
      const table::value v = c.get(col);
      // Trailing zeros are dropped from numbers and blanks from text, so the width of a column
      // does not affect the comparison.
      out += (out.empty() ? "" : "|") + (v.type() == table::value::kind::number
                                             ? v.number().normalized().str()
                                             : base::alltrim(v.text()));
    }
    return out;
  };
  EXPECT_EQ(shown(), "0010|3|90|BAGS|1006|KGS|270|13.5|0010");
  // Another item: its HSN, unit, purchase rate and detail; the quantity stays.
  items.go(ledger::row_of_code(items, "item_code", "0011"));
  // The item's size becomes the detail of the line. The basic rate of 90 typed before gives way to
  // this item's 100, so the line comes to 300 with 12 % tax of 36.
  items.replace({{"hsn", "1509"}, {"item_unit", "LTR"}, {"item_size", " 1 LTR "}});
  take_debit_item(c, items, t);
  EXPECT_EQ(shown(), "0011|3|100|1 LTR|1509|LTR|300|36|0011");
}

TEST(debit_lines, posting_heads_of_five_natures) {
  // Each accepted nature is tried by itself; 0602 and an empty code stand for those refused.
  for (const char* ok : {"0800", "1500", "1600", "1301", "1302"})
    EXPECT_TRUE(posting_head_nature(ok));
  EXPECT_FALSE(posting_head_nature("0602"));
  EXPECT_FALSE(posting_head_nature(""));
}

}  // namespace
}  // namespace vemo::gst::notes
