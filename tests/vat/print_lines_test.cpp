// The summary lines of a single-tax bill, entry by entry, for each variant.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "vat/bills/print_lines.h"

namespace vemo::vat {
namespace {

using base::decimal;
using table::value;

// A bill is a map of column values laid over a plain bill of 100.00 with 5 % tax, and
// summary_lines turns it into numbered text entries. The table of cases sets options through a
// setup function and compares each entry, blanks included. Two further tests cover a bill with so
// many charges that the list outgrows its 24 entries, and the words for time, form and amount. The
// input only points to the bill, so the map must live as long as the input is used.
decimal d(const char* s) { return decimal::parse(s); }
// 21 columns of label and 11 of amount. A label longer than 21 would not fit the layout the
// expectations assume.
std::string amt(const std::string& label, const char* amount) {
  return base::padr(label, 21) + base::padl(amount, 11);
}
// Both rules end in column 32, under the last digit of the amounts; the proforma's covers just the
// amount column, this one starts two columns earlier.
const std::string sep = std::string(19, ' ') + std::string(13, '=');
const std::string sep_pro = std::string(21, ' ') + std::string(11, '=');

// Unlike the bill, which has defaults from plain_bill, setup must be given: the loop calls it
// without a test, and an empty std::function throws.
struct lines_case {
  const char* name;
  std::map<std::string, value> bill;
  std::function<void(summary_input&)> setup;
  // Entry number (from 1) and text; entries not named are blank.
  std::map<size_t, std::string> expect;
  size_t size = 24;
};

// Gross 100.00 with tax 5.00 at 5 %.
std::map<std::string, value> plain_bill(std::map<std::string, value> more = {}) {
  // Values in more replace those of the plain bill. Nothing is worked out again, so a case that
  // changes the discount has to supply matching tax and net itself if it wants them to agree.
  std::map<std::string, value> b{{"IM_VR", value("V")},          {"IM_GRS_AMT", value(d("100"))},
                                 {"IM_TAXAMT", value(d("5"))},    {"IM_TAX", value(d("5"))},
                                 {"IM_TXB_AMT", value(d("100"))}, {"IM_NET_AMT", value(d("105"))},
                                 {"IM_BC", value("C")}};
  for (auto& [k, v] : more) b[k] = v;
  return b;
}

// Shared by the cases that need a tax label and a name for the first discount. The discount name
// is a fallback: a bill with its own IM_DIS1NM, such as "Special", shows that instead.
void vat_type(summary_input& in) {
  in.type.prn_tax = "VAT  ";
  in.set.fst_discnm = "Trade Disc.";
}

TEST(SummaryLines, EntryByEntry) {
  const std::string tax = amt("VAT  5.00%", "5.00");
  // A discount brings in a sub-total and a taxable line, each with a separator before it, so the
  // tax moves from entry 2 to 7 and the net from 4 to 9.
  const std::vector<lines_case> cases = {
      {"plain screen",
       plain_bill(),
       vat_type,
       {{1, amt("Gross Amount ", "100.00")}, {2, tax}, {3, sep}, {4, amt("NET AMOUNT ", "105.00")},
        {5, sep}}},
      {"plain print reads TOTAL",
       plain_bill(),
       [](summary_input& in) {
         vat_type(in);
         in.variant = summary_variant::print;
       },
       {{1, amt("TOTAL    ", "100.00")}, {2, tax}, {3, sep}, {4, amt("NET AMOUNT ", "105.00")},
        {5, sep}}},
      {"discount with its rate",
       plain_bill({{"IM_DIS1AMT", value(d("10"))},
                   {"IM_DISC1", value(d("10"))},
                   {"IM_TXB_AMT", value(d("90"))},
                   {"IM_TAXAMT", value(d("4.5"))},
                   {"IM_NET_AMT", value(d("94.5"))}}),
       vat_type,
       {{1, amt("Gross Amount ", "100.00")},
        {2, amt("Trade Disc. 10.00%", "10.00")},
        {3, sep},
        {4, amt("Sub-Total ", "90.00")},
        {5, sep},
        {6, amt("Taxable Amount", "90.00")},
        {7, amt("VAT  5.00%", "4.50")},
        {8, sep},
        {9, amt("NET AMOUNT ", "94.50")},
        {10, sep}}},
      {"discount without its rate when the box is off",
       plain_bill({{"IM_DIS1AMT", value(d("10"))},
                   {"IM_DISC1", value(d("10"))},
                   {"IM_DIS1NM", value("Special")}}),
       [](summary_input& in) {
         vat_type(in);
         // The sub-total is worked out, 100 - 10 = 90, but the taxable amount and the net are read
         // from the bill, which still says 100 and 105.
         in.disc_pct = false;
       },
       {{1, amt("Gross Amount ", "100.00")}, {2, amt("Special", "10.00")}, {3, sep},
        {4, amt("Sub-Total ", "90.00")}, {5, sep}, {6, amt("Taxable Amount", "100.00")},
        {7, tax}, {8, sep}, {9, amt("NET AMOUNT ", "105.00")}, {10, sep}}},
      {"credit bill balance at 21 with new_print",
       plain_bill({{"IM_BC", value("B")}, {"IM_NET_AMT", value(d("50"))}}),
       [](summary_input& in) {
         vat_type(in);
         // new_print fixes the balance at entries 21 to 23; without it, as in the next case, the
         // three lines follow the net directly at 6 to 8.
         in.set.new_print = true;
         // The balance includes this bill: 150 less the net 50 leaves a last balance of 100.00 Dr.
         in.lgrbal = d("150");
       },
       {{1, amt("Gross Amount ", "100.00")}, {2, tax}, {3, sep}, {4, amt("NET AMOUNT ", "50.00")},
        {5, sep}, {21, "Last Bal   100.00 Dr"}, {22, "Bill Amt.  50.00 Dr"},
        {23, "Net Bal.   150.00 Dr"}}},
      {"credit bill balance right after the net",
       plain_bill({{"IM_BC", value("B")}, {"IM_NET_AMT", value(d("50"))}}),
       [](summary_input& in) {
         vat_type(in);
         in.lgrbal = d("150");
       },
       {{1, amt("Gross Amount ", "100.00")}, {2, tax}, {3, sep}, {4, amt("NET AMOUNT ", "50.00")},
        {5, sep}, {6, "Last Bal   100.00 Dr"}, {7, "Bill Amt.  50.00 Dr"},
        {8, "Net Bal.   150.00 Dr"}}},
      {"cash bill has no balance lines",
       plain_bill({{"IM_BC", value("C")}}),
       [](summary_input& in) {
         vat_type(in);
         // A balance is set here as well, so it is the C in IM_BC that keeps the three lines away.
         in.lgrbal = d("150");
       },
       {{1, amt("Gross Amount ", "100.00")}, {2, tax}, {3, sep}, {4, amt("NET AMOUNT ", "105.00")},
        {5, sep}}},
      {"excise-inclusive block at 17",
       plain_bill({{"IM_EXAMT", value(d("8"))},
                   {"IM_EXRT", value(d("8"))},
                   {"IM_EDUAMT", value(d("0.16"))},
                   {"IM_EDURT", value(d("2"))}}),
       [](summary_input& in) {
         vat_type(in);
         // The duty is part of the price, so it adds no line above the net, and the net stays
         // 105.00. The amounts are only shown in the block from entry 17.
         in.type.inclexcise = true;
         in.set.excise = true;
       },
       {{1, amt("Gross Amount ", "100.00")}, {2, tax}, {3, sep}, {4, amt("NET AMOUNT ", "105.00")},
        {5, sep}, {17, amt("Assasible Value ", "100.00")},
        {18, amt("Excise   @  8.00%", "8.00")}, {19, amt("Edu.Cess @  2.00%", "0.16")}}},
      {"excise-inclusive print puts S&H cess at 22",
       plain_bill({{"IM_EXAMT", value(d("8"))},
                   {"IM_EXRT", value(d("8"))},
                   {"IM_SHAMT", value(d("0.08"))},
                   {"IM_SHRT", value(d("1"))}}),
       [](summary_input& in) {
         vat_type(in);
         in.type.inclexcise = true;
         in.set.excise = true;
         // Entry 19 stays blank because this bill has no education cess; the S&H line keeps its
         // own place and does not move up.
         in.variant = summary_variant::print;
       },
       {{1, amt("TOTAL    ", "100.00")}, {2, tax}, {3, sep}, {4, amt("NET AMOUNT ", "105.00")},
        {5, sep}, {17, amt("Assasible Value ", "100.00")},
        {18, amt("Excise   @  8.00%", "8.00")}, {22, amt("S&H Cess @  1.00%", "0.08")}}},
      {"export proforma: 20 entries of 35, rate without blank, two balance lines",
       plain_bill({{"IM_DIS1AMT", value(d("10"))},
                   {"IM_DISC1", value(d("10"))},
                   {"IM_NET_AMT", value(d("50"))}}),
       [](summary_input& in) {
         vat_type(in);
         in.variant = summary_variant::proforma;
         // The proforma prints the discount's rate even with the box off. It also has no
         // sub-total, and it shows a balance for a bill whose IM_BC is C, where the other variants
         // show none.
         in.disc_pct = false;
         in.lgrbal = d("150");
       },
       {{1, amt("TOTAL    ", "100.00")}, {2, amt("Trade Disc.10.00%", "10.00")},
        {3, sep_pro}, {4, amt("Taxable Amount", "100.00")}, {5, amt("VAT  5.00%", "5.00")},
        {6, sep_pro}, {7, amt("NET AMOUNT ", "50.00")}, {8, sep_pro}, {9, "Last Bal 100.00 Dr"},
        {10, "NET  Bal 150.00 Dr"}},
       20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    summary_input in;
    in.bill = &c.bill;
    c.setup(in);
    const summary_values out = summary_lines(in);
    // Stops the test on a wrong size, since the loop below runs over the entries returned and
    // would not notice missing ones.
    ASSERT_EQ(out.ad.size(), c.size);
    // Blank entries are compared at full width, 35 for the proforma and 40 otherwise.
    const size_t width = in.variant == summary_variant::proforma ? 35 : 40;
    for (size_t i = 1; i <= out.ad.size(); ++i) {
      // An entry without an expectation must be blank, so a line that turns up in the wrong place
      // fails too.
      auto it = c.expect.find(i);
      EXPECT_EQ(out.ad[i - 1], it == c.expect.end() ? std::string(width, ' ') : it->second)
          << "entry " << i;
    }
  }
}

TEST(SummaryLines, ThirtyLinesGrowTheList) {
  // Every optional amount is non-zero, since a zero one would give no line and lower the count.
  // IM_BC is B because a cash bill would lose the three balance lines.
  std::map<std::string, value> b = plain_bill(
      {{"IM_DIS1AMT", value(d("1"))}, {"IM_DIS2AMT", value(d("1"))},
       {"IM_DIS3AMT", value(d("1"))}, {"IM_DIS4AMT", value(d("1"))},
       {"IM_EXAMT", value(d("1"))},   {"SB_AMT", value(d("1"))},
       {"IM_KRAMT", value(d("1"))},   {"IM_EDUAMT", value(d("1"))},
       {"IM_SHAMT", value(d("1"))},   {"SCHG_AMT", value(d("1"))},
       {"IM_TCSAMT", value(d("1"))},  {"IM_PACKING", value(d("1"))},
       {"IM_POSTAGE", value(d("1"))}, {"IM_FRTAMT", value(d("1"))},
       {"IM_RO", value(d("0.1"))},    {"ADVANCE", value(d("1"))},
       {"IM_STABATE", value(d("1"))}, {"VAT_ON", value(d("50"))},
       {"IM_BC", value("B")}});
  summary_input in;
  in.bill = &b;
  vat_type(in);
  // Excise is switched on for the duty and cess lines that are counted below.
  in.set.excise = true;
  in.lgrbal = d("10");
  const summary_values out = summary_lines(in);
  // Gross, 4 discounts, separator and sub-total, duty and 4 cesses, separator and taxable,
  // tax, surcharge, TCS, packing, postage, freight, round-off, 3 of the net, 2 of
  // the advance, abatement, 2 of tax-on, 3 of the balance.
  ASSERT_EQ(out.ad.size(), 32u);
  EXPECT_EQ(out.ad[0], amt("Gross Amount ", "100.00"));
  // Only the label is compared, to show that the balance comes last; its amount is left unchecked.
  EXPECT_EQ(out.ad[31].substr(0, 11), "Net Bal.   ");
  // Entries 28 and 29: 50 % of 100.00 is 50.00. The trim leaves their indentation out of the
  // comparison.
  EXPECT_EQ(base::alltrim(out.ad[27]), "Tax Charged on  50.00% of 100.00");
  EXPECT_EQ(base::alltrim(out.ad[28]), "i.e Taxable Amount 50.00");
}

TEST(SummaryLines, WordsTimesAndForm) {
  struct time_case {
    const char* time;
    std::string words;
  };
  // The time is a decimal number with the minutes as two digits after the point: 9.05 is five
  // minutes and 10.30 is thirty, not three. With no minutes the number word is missing, but
  // "Minutes " stays.
  for (const auto& c : std::vector<time_case>{{"9.05", "NINE  Hours   FIVE  Minutes "},
                                              {"10.30", "TEN  Hours   THIRTY  Minutes "},
                                              {"10", "TEN  Hours   Minutes "}}) {
    SCOPED_TRACE(c.time);
    auto b = plain_bill({{"RTIME", value(d(c.time))}, {"IM_FORM", value("C   ")}});
    summary_input in;
    in.bill = &b;
    in.set.excise = true;
    const auto out = summary_lines(in);
    EXPECT_EQ(out.timer, c.words);
    EXPECT_EQ(out.agform, "Sale Against Form-\"C   \"");
    // The words are those of the net amount, 105, not of the gross 100.
    EXPECT_EQ(out.rupees, "ONE HUNDRED FIVE ONLY");
  }
  // The plain bill has neither RTIME nor IM_FORM, so both texts stay empty instead of showing a
  // label without a value.
  auto b = plain_bill();
  summary_input in;
  in.bill = &b;
  const auto out = summary_lines(in);
  EXPECT_TRUE(out.timer.empty());
  EXPECT_TRUE(out.agform.empty());
  // cad1 has its ten entries even when there is nothing to put in them; the first is 50 blanks,
  // not an empty string.
  ASSERT_EQ(out.cad1.size(), 10u);
  EXPECT_EQ(out.cad1[0], std::string(50, ' '));
}

}  // namespace
}  // namespace vemo::vat
