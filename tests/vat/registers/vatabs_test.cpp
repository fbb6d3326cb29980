// The VAT abstract over small books: the edge cases as a table of the lines it
// prints and its summary, the page breaks between sections, a generated year
// against a recompute from its legs, and the files byte for byte.
#include "vat/registers/vatabs.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "base/paths.h"
#include "tax_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

// The books run from April 2024 to March 2025, and these dates fall in all four quarters: April
// and May in the first column, August in the second, November in the third, February and March in
// the fourth.
const date apr10(2024, 4, 10), may10(2024, 5, 10), aug5(2024, 8, 5), nov1(2024, 11, 1),
    feb2(2025, 2, 2), mar31(2025, 3, 31);

// The tests find a printed line by its account name, so a name changed here must also change in
// the expected rows and in the map of the year test. The lines do not follow the codes: sis_output
// expects CST 2% (0703) before VAT 4% (0700).
std::vector<changes> accounts() {
  return {acct("0001", "CASH IN HAND", "1002"),
          acct("0102", "SITA STORES", "1004"),
          acct("0600", "SALE 4%"),
          acct("0601", "SALE 12.5%"),
          acct("0603", "SALE INTERSTATE"),
          acct("0700", "VAT 4%", "0603"),
          acct("0701", "VAT 12.5%", "0603"),
          acct("0703", "CST 2%", "0603"),
          acct("0702", "SURCHARGE ON VAT", "0603"),
          acct("0500", "PURCHASE 4%", "1500"),
          acct("0710", "INPUT VAT 4%", "0603"),
          acct("0712", "SURCHARGE ON ITC", "0603")};
}
// A row ties a goods account to its tax account, rate and, when given, surcharge account. Only the
// two 4% rows name a surcharge account, 0702 for sales and 0712 for purchases. The SIS row is what
// makes 0703 an inter-state account.
std::vector<changes> setup_rows() {
  return {vrow("Sale", "STX", "0600", "0700", "4", "0702"),
          vrow("Sale", "STX", "0601", "0701", "12.5"), vrow("Sale", "SIS", "0603", "0703", "2"),
          vrow("Purc", "PST", "0500", "0710", "4", "0712")};
}

// A printed line: serial, name, the four quarters, total, returns, net.
using row = std::array<std::string, 9>;

// Cases are filled by position, so a new field belongs at the end, with a default, or every case
// below shifts. A case that leaves out setup gets setup_rows(); deposits_only passes {} to start
// with no setup at all.
struct abstract_case {
  const char* name;
  std::vector<changes> legs;
  std::vector<changes> quarters;  // vat15
  date from = date(2024, 4, 1), to = mar31;
  std::vector<row> want;       // every line with a name, total lines too
  std::string heads, amounts;  // the summary's two lines after ten blanks ("" none)
  std::vector<changes> setup = setup_rows();
};

// Only lays out the amounts line; it does no sums, so a case states its own total and net. The
// figures must obey total = out - (itc + in) and net = total - dep: one_quarter has 80.00 - 0 =
// 80.00, then 80.00 - 90.00 = -10.00. A zero is passed as "", because the register prints it
// blank.
std::string summary(const std::string& out, const std::string& itc, const std::string& in,
                    const std::string& total, const std::string& dep, const std::string& net) {
  auto f = [](const std::string& s) { return base::padl(s, 12); };
  return f(out) + "  -(" + f(itc) + " +  " + f(in) + ")  " + f(total) + "    " + f(dep) + "   " +
         f(net);
}
// Expected when the net is above zero, as the 40.00 of returns_only.
const std::string owe =
    "OUTPUT  VAT          ITC B/F      INPUT  VAT          TOTAL       VAT DEP.      LESS TAX DEP.";
// Expected when the net is zero or below, as the -10.00 of one_quarter. Only the last heading
// differs from the other line.
const std::string excess =
    "OUTPUT  VAT          ITC B/F      INPUT  VAT          TOTAL       VAT DEP.      EXCESS ITC";
// Label of a section's total line. Such a row has no serial, which is how the year test tells it
// from an account line.
const char* const T = "TOTAL Rs.....";

// Rows are listed in print order, each section's accounts followed by its total. The name goes
// into the book's name as well as the trace, so keep it unique. Net is the total less returns: in
// returns_only 1000.00 - 100.00 = 900.00.
std::vector<abstract_case> cases() {
  // In the first case the period July to September drops the legs of May and November, while the
  // deposits ignore the period: quarter 1 gives 30 + 20 = 50.00 and quarter 3 gives 30 + 10 =
  // 40.00, each in its own column.
  std::vector<abstract_case> cs;
  // One quarter: its column only; the deposits of every quarter.
  cs.push_back({"one_quarter",
                {leg(1, may10, "0600", "C", "1000.00"), leg(2, aug5, "0600", "C", "2000.00"),
                 leg(2, aug5, "0700", "C", "80.00"), leg(3, nov1, "0600", "C", "500.00")},
                {quarter_row(1, {"30", "20"}), quarter_row(3, {"30", "10"})},
                date(2024, 7, 1),
                date(2024, 9, 30),
                {{"1", "SALE 4%", "", "2000.00", "", "", "2000.00", "", "2000.00"},
                 {"", T, "", "2000.00", "", "", "2000.00", "", "2000.00"},
                 {"2", "VAT 4%", "", "80.00", "", "", "80.00", "", "80.00"},
                 {"", T, "", "80.00", "", "", "80.00", "", "80.00"},
                 {"3", "VAT DEP.", "50.00", "", "40.00", "", "90.00", "", "90.00"},
                 {"", T, "50.00", "", "40.00", "", "90.00", "", "90.00"}},
                excess,
                summary("80.00", "", "", "80.00", "90.00", "-10.00")});
  // A sale account of returns only is left out, its returns in no total.
  cs.push_back({"returns_only",
                {leg(1, apr10, "0600", "C", "1000.00"), leg(2, may10, "0600", "D", "100.00"),
                 leg(3, may10, "0601", "D", "300.00"), leg(1, apr10, "0700", "C", "40.00")},
                {},
                date(2024, 4, 1),
                mar31,
                {{"1", "SALE 4%", "1000.00", "", "", "", "1000.00", "100.00", "900.00"},
                 {"", T, "1000.00", "", "", "", "1000.00", "100.00", "900.00"},
                 {"2", "VAT 4%", "40.00", "", "", "", "40.00", "", "40.00"},
                 {"", T, "40.00", "", "", "", "40.00", "", "40.00"}},
                owe,
                summary("40.00", "", "", "40.00", "", "40.00")});
  // The book-closing journal never counts.
  {
    // Dated inside the period, this debit would print as a return of 1000.00 and bring the net to
    // nothing if it counted. The "AT" is what keeps it out: transfer_narration has a JV debit with
    // "TRF." on the same account, and that one does count.
    leg_of closing{9, mar31, "0600", "D", "1000.00", "AMT TRF. TO TRADING A/C", "JV", "AT"};
    // With no tax account, brought forward credit or deposit in the book, no summary is expected,
    // hence the two empty strings.
    cs.push_back({"closing_leg",
                  {leg(1, apr10, "0600", "C", "1000.00"), leg(closing)},
                  {},
                  date(2024, 4, 1),
                  mar31,
                  {{"1", "SALE 4%", "1000.00", "", "", "", "1000.00", "", "1000.00"},
                   {"", T, "1000.00", "", "", "", "1000.00", "", "1000.00"}},
                  "",
                  ""});
  }
  // "VAT TRF." on a tax account is left out; on a sale account it counts.
  cs.push_back({"transfer_narration",
                {leg(1, apr10, "0600", "C", "1000.00"), leg(1, apr10, "0700", "C", "40.00"),
                 leg(5, aug5, "0700", "D", "40.00", "VAT TRF. TO VAT PAYABLE", "JV"),
                 leg(6, aug5, "0600", "D", "200.00", "VAT TRF. ADJUSTED", "JV")},
                {},
                date(2024, 4, 1),
                mar31,
                {{"1", "SALE 4%", "1000.00", "", "", "", "1000.00", "200.00", "800.00"},
                 {"", T, "1000.00", "", "", "", "1000.00", "200.00", "800.00"},
                 {"2", "VAT 4%", "40.00", "", "", "", "40.00", "", "40.00"},
                 {"", T, "40.00", "", "", "", "40.00", "", "40.00"}},
                owe,
                summary("40.00", "", "", "40.00", "", "40.00")});
  // An inter-state output account is listed but adds nothing to OUTPUT VAT.
  cs.push_back({"sis_output",
                {leg(1, nov1, "0603", "C", "500.00"), leg(1, nov1, "0703", "C", "10.00"),
                 leg(2, feb2, "0600", "C", "1000.00"), leg(2, feb2, "0700", "C", "40.00")},
                {},
                date(2024, 4, 1),
                mar31,
                {{"1", "SALE 4%", "", "", "", "1000.00", "1000.00", "", "1000.00"},
                 {"2", "SALE INTERSTATE", "", "", "500.00", "", "500.00", "", "500.00"},
                 {"", T, "", "", "500.00", "1000.00", "1500.00", "", "1500.00"},
                 {"3", "CST 2%", "", "", "10.00", "", "10.00", "", "10.00"},
                 {"4", "VAT 4%", "", "", "", "40.00", "40.00", "", "40.00"},
                 {"", T, "", "", "10.00", "40.00", "50.00", "", "50.00"}},
                owe,
                summary("40.00", "", "", "40.00", "", "40.00")});
  // Net VAT 0 is an excess; the serial runs on into the purchase sections.
  cs.push_back({"net_zero_serial_runs_on",
                {leg(1, apr10, "0600", "C", "1000.00"), leg(1, apr10, "0700", "C", "40.00"),
                 leg(2, apr10, "0500", "D", "1000.00", "BILL", "PV"),
                 leg(2, apr10, "0710", "D", "40.00", "BILL", "PV")},
                {},
                date(2024, 4, 1),
                mar31,
                {{"1", "SALE 4%", "1000.00", "", "", "", "1000.00", "", "1000.00"},
                 {"", T, "1000.00", "", "", "", "1000.00", "", "1000.00"},
                 {"2", "VAT 4%", "40.00", "", "", "", "40.00", "", "40.00"},
                 {"", T, "40.00", "", "", "", "40.00", "", "40.00"},
                 {"3", "PURCHASE 4%", "1000.00", "", "", "", "1000.00", "", "1000.00"},
                 {"", T, "1000.00", "", "", "", "1000.00", "", "1000.00"},
                 {"4", "INPUT VAT 4%", "40.00", "", "", "", "40.00", "", "40.00"},
                 {"", T, "40.00", "", "", "", "40.00", "", "40.00"}},
                excess,
                summary("40.00", "", "40.00", "", "", "")});
  // Deposits only: the deposit section under a heading, OUTPUT and INPUT VAT blank.
  cs.push_back({"deposits_only",
                {},
                {quarter_row(1, {"60", "40"}, {}, "25"), quarter_row(2, {}, {"50", "", ""})},
                date(2024, 4, 1),
                mar31,
                {{"1", "CST DEP.", "", "50.00", "", "", "50.00", "", "50.00"},
                 {"2", "VAT DEP.", "100.00", "", "", "", "100.00", "", "100.00"},
                 {"", T, "100.00", "50.00", "", "", "150.00", "", "150.00"}},
                excess,
                summary("", "25.00", "", "-25.00", "100.00", "-125.00"),
                {}});
  // In the last case the CST deposit of 50.00 has a line and enters the section total of 150.00,
  // but not the summary: 0 - (25.00 + 0) = -25.00, then -25.00 - 100.00 = -125.00.
  return cs;
}

// Picks the account, deposit and total lines out of the text by shape: nine fields and a name in
// the second. Lines of another shape, such as the summary, fall away, so the caller looks for
// those itself.
std::vector<row> named_lines(const std::string& text) {
  std::vector<row> out;
  for (const std::string& l : lines_of(text)) {
    const auto f = fields(l);
    // The size is tested first, so f[1] exists when it is read, and the copy below fits the nine
    // strings of a row exactly.
    if (f.size() != 9 || f[1].empty() || f[1] == "A/C HEAD") continue;
    row r;
    std::copy(f.begin(), f.end(), r.begin());
    out.push_back(r);
  }
  return out;
}

// Each case gets a book of its own, so no legs or deposits leak from one to the next. The table
// lines are compared first, then the two summary lines, which are searched for by their heading.
TEST(vatabs, the_cases_of_the_abstract) {
  for (const abstract_case& c : cases()) {
    SCOPED_TRACE(c.name);
    tax_book b(std::string("vatabs_") + c.name);
    auto s = b.session();
    b.rows(*s, "actmst", accounts());
    b.rows(*s, "vatsetup", c.setup);
    b.rows(*s, "vou_trn", c.legs);
    b.rows(*s, "vat15", c.quarters);
    // The 1 asks for the screen form, as in the file test at the end; that is why no escape codes
    // are expected below.
    const std::string text = vatabs_text(*s, b.ctx, {c.from, c.to, 1});
    EXPECT_EQ(named_lines(text), c.want) << text;
    const auto ls = lines_of(text);
    // Both stay empty when no heading is found, which is what a case without a summary expects.
    std::string heads, amounts;
    // Written as i + 1 < size so that the line after the heading can be read, and so that an empty
    // list does not wrap the unsigned size below zero.
    for (size_t i = 0; i + 1 < ls.size(); ++i)
      if (ls[i].rfind("          OUTPUT  VAT", 0) == 0) {
        // The ten leading blanks are cut from both lines, since summary() and the two headings are
        // written without them.
        heads = ls[i].substr(10);
        amounts = ls[i + 1].substr(10);
        // The closing form feed can stand at the end of the amounts line and is no part of the
        // amounts. The empty test comes first because back() needs at least one character.
        if (!amounts.empty() && amounts.back() == '\f') amounts.pop_back();
      }
    EXPECT_EQ(heads, c.heads);
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);  // no codes on the screen
    EXPECT_EQ(text.back(), '\f');                     // org_ptr "D"
  }
}

// `n` accounts of a section, each with one leg.
void accounts_of(std::vector<changes>& act, std::vector<changes>& setup, std::vector<changes>& legs,
                 int first, int n, const char* type, bool tax) {
  // Each account adds one line of 100.00 in the first quarter, so the number of lines and the
  // totals follow from n alone. With first = 1000 and i = 3 the code is "1003" and the name "SALE
  // 1003".
  for (int i = 0; i < n; ++i) {
    const std::string code = std::to_string(first + i);
    act.push_back(acct(code, (tax ? "TAX " : "SALE ") + std::to_string(first + i)));
    // The code goes into either the tax or the goods place of the setup row and the other stays
    // blank, so the account is listed in one section only.
    if (tax)
      setup.push_back(vrow(type, "STX", "", code));
    else
      setup.push_back(vrow(type, "STX", code, ""));
    // The voucher number is the account number, so ranges given to two calls must not overlap if
    // vouchers are to stay separate.
    legs.push_back(leg(first + i, apr10, code, "C", "100.00"));
  }
}

// A section ending at line 51 sends the next section to a new page; one ending
// at line 50 lets the next go on under the same heading. Sale accounts end at
// 32 (heading 9, two lines each, total block 3); ten tax accounts of eight end
// at 51; five tax accounts and the surcharge account end at 50.
TEST(vatabs, a_section_ending_above_line_50_ends_the_page) {
  // With 8 taxes the tax section ends at 32 + 16 + 3 = 51, so the surcharge section moves to page
  // 2. With 5 it ends at 32 + 10 + 3 = 45; the surcharge section then ends at 45 + 2 + 3 = 50, and
  // the purchases still follow on page 1.
  struct page_case {
    const char* name;
    int taxes;
    const char* next;  // the first line of the section after the one ending
    bool new_page;
  };
  for (const page_case& c :
       {page_case{"at_51", 8, "A SURCHARGE", true}, page_case{"at_50", 5, "A PURCHASE", false}}) {
    SCOPED_TRACE(c.name);
    tax_book b(std::string("vatabs_pages_") + c.name);
    auto s = b.session();
    std::vector<changes> act, setup, legs;
    accounts_of(act, setup, legs, 1000, 10, "Sale", false);
    accounts_of(act, setup, legs, 2000, c.taxes, "Sale", true);
    act.push_back(acct("0900", "A SURCHARGE"));
    // Goods and tax accounts are blank here, so this row brings in the surcharge account alone,
    // which forms a section of its own with one line and a total.
    setup.push_back(vrow("Sale", "STX", "", "", "0", "0900"));
    legs.push_back(leg(50, apr10, "0900", "C", "7.00"));
    act.push_back(acct("0950", "A PURCHASE"));
    setup.push_back(vrow("Purc", "PST", "0950", ""));
    // Purchases grow on the debit side, so this leg counts in the quarter and not as a return.
    legs.push_back(leg(51, apr10, "0950", "D", "9.00", "BILL", "PV"));
    b.rows(*s, "actmst", act);
    b.rows(*s, "vatsetup", setup);
    b.rows(*s, "vou_trn", legs);
    const std::string text = vatabs_text(*s, b.ctx, {date(2024, 4, 1), mar31, 2});
    const size_t ff = text.find('\f');
    const size_t next = text.find(c.next);
    // Stops here if the section is missing, since the position comparisons below would mean
    // nothing.
    ASSERT_NE(next, std::string::npos);
    EXPECT_EQ(text.back(), '\f');  // the closing feed of org_ptr "D"
    if (c.new_page) {
      // A missing feed gives npos, the largest value, so it fails here before ff - 135 is used.
      // The 135 characters are the two "!" and the 133 dashes between them; the feed follows the
      // rule directly, with no newline in between.
      ASSERT_LT(ff, next);
      const size_t page2 = text.find("PAGE #    2", ff);
      // The second page's heading has to come before the section that was moved; a heading that is
      // not found is npos and fails too.
      EXPECT_LT(page2, next);
      // The line before the form feed closes the tax section: a rule.
      EXPECT_EQ(text.substr(ff - 135, 135), "!" + std::string(133, '-') + "!");
      // The break falls after a section's total, so there is no running sum to carry. Only a break
      // inside a section prints one, as the next test shows.
      EXPECT_EQ(text.find("C/F"), std::string::npos);
    } else {
      // The sole feed is the closing one, so all the sections share a page.
      EXPECT_EQ(ff, text.size() - 1);
      EXPECT_EQ(text.find("PAGE #    2"), std::string::npos);
    }
  }
}

// 27 lines of one section: the 27th after the carried forward block, the page
// heading and the brought forward line.
TEST(vatabs, the_27th_line_of_a_section_is_brought_forward) {
  tax_book b("vatabs_27");
  auto s = b.session();
  std::vector<changes> act, setup, legs;
  accounts_of(act, setup, legs, 1000, 27, "Sale", false);
  b.rows(*s, "actmst", act);
  b.rows(*s, "vatsetup", setup);
  b.rows(*s, "vou_trn", legs);
  const auto ls = lines_of(vatabs_text(*s, b.ctx, {date(2024, 4, 1), mar31, 1}));
  std::vector<std::string> names;
  // The same filter as named_lines, keeping just the serial, name and total of each line.
  for (const std::string& l : ls) {
    const auto f = fields(l);
    if (f.size() == 9 && !f[1].empty() && f[1] != "A/C HEAD")
      names.push_back(f[0] + "|" + f[1] + "|" + f[6]);
  }
  // The 27 accounts plus the carried forward, brought forward and closing total lines. An ASSERT,
  // because the checks below index up to 29.
  ASSERT_EQ(names.size(), 27u + 3u);
  EXPECT_EQ(names[25], "26|SALE 1025|100.00");
  // 26 lines of 100.00 have been printed by then; the brought forward line repeats the sum.
  EXPECT_EQ(names[26], "|TOTAL Rs..... C/F.....|2600.00");
  EXPECT_EQ(names[27], "|TOTAL Rs.....B/F.....|2600.00");
  // The serial runs on over the page break.
  EXPECT_EQ(names[28], "27|SALE 1026|100.00");
  // The closing total covers both pages, 2600.00 + 100.00, and not just the line on the second.
  EXPECT_EQ(names[29], "|TOTAL Rs.....|2700.00");
}

// A generated year: each printed line equals a recompute from its legs, and
// the summary from the lines and vat15.
TEST(vatabs, a_year_against_a_recompute) {
  tax_book b("vatabs_year");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vatsetup", setup_rows());
  std::vector<changes> legs;
  // The ten accounts of setup_rows(). Cash and the party are left out, so a leg always belongs to
  // a listed account and the vouchers need not balance.
  const char* codes[] = {"0600", "0601", "0603", "0700", "0701",
                         "0703", "0702", "0500", "0710", "0712"};
  // Three of the six narrations hold "DEP." or "TRF.", which drop a leg on a tax account but not
  // on a goods account, so both sides of that rule are met.
  const char* words[] = {"BILL", "VAT DEP. Q1", "CST TRF.", "BILL", "AMT TRF. X", "BILL"};
  // A fixed seed gives the same legs on each run, so a failure can be repeated. Another seed or a
  // changed shift below makes a different book.
  unsigned x = 11;
  std::vector<leg_of> made;
  for (long n = 1; n <= 400; ++n) {
    // Relies on unsigned wrap-around, which the language defines; a signed type would overflow
    // here.
    x = x * 1103515245u + 12345u;
    leg_of g;
    g.no = n;
    // An offset of 0 to 364 days covers 1 April 2024 to 31 March 2025 and never leaves the year.
    g.day = date(2024, 4, 1) + static_cast<long>((x >> 8) % 365);
    g.code = codes[(x >> 4) % 10];
    g.dc = (x >> 16) % 3 == 0 ? "D" : "C";
    // Purchase accounts swap the sides, so that about a third of the legs are returns in both
    // kinds of account.
    if (g.code == "0500" || g.code == "0710" || g.code == "0712")
      g.dc = (x >> 16) % 3 == 0 ? "C" : "D";
    // Rupees run from 1 to 900 and paise from 10 to 99, so there are always two decimals and no
    // amount is zero.
    g.amt = std::to_string(1 + (x >> 12) % 900) + "." + std::to_string(10 + (x >> 3) % 90);
    g.desc = words[(x >> 20) % 6];
    // About one leg in 17 gets the book-closing tag and must be missing from the register.
    g.sptag = (x >> 24) % 17 == 0 ? "AT" : "";
    made.push_back(g);
    legs.push_back(leg(g));
  }
  b.rows(*s, "vou_trn", legs);
  // VAT deposits are 100 + 10 + 5 = 115 and the credit brought forward is 12.50. The CST deposits
  // 7 and 1 must stay out of the summary.
  b.rows(*s, "vat15",
         {quarter_row(1, {"100", "10"}, {}, "12.50"), quarter_row(4, {"5"}, {"7", "1"})});
  // Both ends cut through a quarter, so the first column holds just 15 to 30 June and the fourth
  // just 1 to 20 January.
  const date from(2024, 6, 15), to(2025, 1, 20);
  const std::string text = vatabs_text(*s, b.ctx, {from, to, 1});
  // The recompute: name -> quarters and returns, by section side and filter.
  auto expect_of = [&](const std::string& code, bool purchase, bool tax) {
    // Slots 0 to 3 are the quarters and slot 4 the returns. A debit on a purchase account or a
    // credit on a sale account goes to its quarter; the opposite side goes to returns, whatever
    // its date in the period.
    std::array<decimal, 5> f{};
    for (const leg_of& g : made) {
      // Both ends of the period count.
      if (g.code != code || g.sptag == "AT" || g.day < from || g.day > to) continue;
      if (tax &&
          (g.desc.find("DEP.") != std::string::npos || g.desc.find("TRF.") != std::string::npos))
        continue;
      const int m = g.day.month();
      // January to March fail all three tests and fall through to slot 3, the last quarter of the
      // books' year.
      const size_t q = m >= 4 && m <= 6 ? 0 : m >= 7 && m <= 9 ? 1 : m >= 10 ? 2 : 3;
      ((g.dc == "D") == purchase ? f[q] : f[4]) += decimal::parse(g.amt);
    }
    return f;
  };
  // From the printed name to the code and two flags, purchase and tax, in the order expect_of
  // takes them. The register prints no codes, so the name is the only way back.
  const std::map<std::string, std::pair<std::string, std::pair<bool, bool>>> of = {
      {"SALE 4%", {"0600", {false, false}}},         {"SALE 12.5%", {"0601", {false, false}}},
      {"SALE INTERSTATE", {"0603", {false, false}}}, {"VAT 4%", {"0700", {false, true}}},
      {"VAT 12.5%", {"0701", {false, true}}},        {"CST 2%", {"0703", {false, true}}},
      {"SURCHARGE ON VAT", {"0702", {false, true}}}, {"PURCHASE 4%", {"0500", {true, false}}},
      {"INPUT VAT 4%", {"0710", {true, true}}},      {"SURCHARGE ON ITC", {"0712", {true, true}}}};
  // A zero amount is printed blank, so it is expected as an empty string.
  auto shown = [](const decimal& d) { return d.is_zero() ? std::string() : d.str(2); };
  int listed = 0;
  decimal out, in;
  for (const row& r : named_lines(text)) {
    // Total lines have no serial, and the deposits come from vat15, so neither can be recomputed
    // from legs.
    if (r[0].empty() || r[1] == "VAT DEP." || r[1] == "CST DEP.") continue;
    SCOPED_TRACE(r[1]);
    // Must stop here on an unknown name, because at() below would throw.
    ASSERT_TRUE(of.count(r[1]));
    const auto& [code, kind] = of.at(r[1]);
    const auto f = expect_of(code, kind.first, kind.second);
    for (size_t q = 0; q < 4; ++q) EXPECT_EQ(r[2 + q], shown(f[q]));
    EXPECT_EQ(r[7], shown(f[4]));
    const decimal net = f[0] + f[1] + f[2] + f[3] - f[4];
    EXPECT_EQ(r[8], shown(net));
    // Input VAT is the purchase tax and its surcharge, each net of returns.
    if (code == "0710" || code == "0712") in += net;
    ++listed;
  }
  // Makes sure the loop really compared all ten accounts; a register that printed nothing would
  // otherwise pass it.
  EXPECT_EQ(listed, 10);
  // OUTPUT VAT: the STX tax and surcharge accounts' counted credits less debits.
  for (const char* code : {"0700", "0701", "0702"}) {
    // CST 2% is not in the list, as an inter-state account adds nothing to OUTPUT VAT.
    const auto f = expect_of(code, false, true);
    out += f[0] + f[1] + f[2] + f[3] - f[4];
  }
  const decimal total = out - (in + decimal::parse("12.50"));
  const decimal net = total - decimal::parse("115");
  const auto ls = lines_of(text);
  const auto at = std::find_if(ls.begin(), ls.end(), [](const std::string& l) {
    return l.rfind("          OUTPUT  VAT", 0) == 0;
  });
  ASSERT_NE(at, ls.end());
  std::string got = (at + 1)->substr(10);
  if (!got.empty() && got.back() == '\f') got.pop_back();
  EXPECT_EQ(got, summary(shown(out), "12.50", shown(in), shown(total), "115.00", shown(net)));
}

// The files as written, for the screen and for a printer.
TEST(vatabs, files_byte_for_byte) {
  tax_book b("vatabs_files");
  // The folder is set apart from the book's session and stays set, so it is put back at the end of
  // the test.
  base::set_report_folder(b.program / "reports");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vatsetup", setup_rows());
  b.rows(*s, "vou_trn",
         {leg(1, apr10, "0600", "C", "1000.00"), leg(1, apr10, "0700", "C", "40.00"),
          leg(1, apr10, "0702", "C", "4.00"), leg(2, aug5, "0600", "D", "100.00"),
          leg(2, aug5, "0700", "D", "4.00"), leg(3, nov1, "0603", "C", "1234567890.50"),
          leg(4, feb2, "0500", "D", "600.00", "BILL", "PV"),
          leg(4, feb2, "0710", "D", "24.00", "BILL", "PV")});
  // By the rules of the year test the summary works out as OUTPUT VAT 40 - 4 + 4 = 40, less 3 +
  // 24, giving 13; deposits of 20 + 5 + 1 = 26 then leave -13, an excess.
  b.rows(*s, "vat15", {quarter_row(1, {"20"}, {}, "3.00"), quarter_row(3, {"5", "1"}, {"2"})});
  const std::string screen = vatabs1(*s, b.ctx, {date(2024, 4, 1), mar31, 1});
  EXPECT_EQ(std::filesystem::path(screen).filename(), "VATABS.PRN");
  const std::string dir = VEMO_FIXTURES "/vat/";
  EXPECT_EQ(read_all(screen), read_all(dir + "VATABS.screen.txt"));
  // Changed only after the screen file has been made and compared, since that run needs the
  // earlier setting.
  b.ctx.year.org_ptr = "L";
  const std::string printed = vatabs1(*s, b.ctx, {date(2024, 4, 1), mar31, 2});
  EXPECT_EQ(read_all(printed), read_all(dir + "VATABS.printed.txt"));
  // Nothing to list and no summary: the file holds nothing.
  tax_book e("vatabs_empty");
  // The empty book has its own folder and context, so the "L" set on the first book does not reach
  // it and the closing feed is still written.
  base::set_report_folder(e.program / "reports");
  auto es = e.session();
  EXPECT_EQ(read_all(vatabs1(*es, e.ctx, {date(2024, 4, 1), mar31, 1})), "\f");
  base::set_report_folder({});
}

}  // namespace
}  // namespace vemo::vat
