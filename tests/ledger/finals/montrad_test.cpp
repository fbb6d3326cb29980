// The monthly trading account: the summary and a month's detail over small
// books as a table of cases, a generated year against a recompute from the legs,
// the side-by-side rows and both prints.
#include "ledger/finals/montrad.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "final_book.h"
#include "platform/report_text.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

// These dates all fall in the accounting year April 2024 to March 2025, with January and March in
// its second calendar year. The tests below post legs on such dates into a fresh book, read them
// with month_books, work out twelve rows with month_summary, and pass one of those rows to
// month_detail_of for the month's two sides. The prints are then checked from the table, the file
// or the raw bytes they leave.
const base::date apr10(2024, 4, 10), may5(2024, 5, 5), may20(2024, 5, 20), jan15(2025, 1, 15),
    mar31(2025, 3, 31);

// The account type decides where a leg counts: 1500 in purchases, 1600 in sales, 1301 in trading.
// The 1201 account is left out of the summary but shows in the month's detail. The paise on the
// opening stock and the balances on the two OLD accounts are there to show rounding and the
// difference between summary and detail.
std::vector<changes> accounts() {
  return {acct("0001", "CASH", "1002", "0"),
          acct("0400", "OPENING STOCK", "1400", "10000.40"),
          acct("0500", "PURCHASES", "1500", "0"),
          acct("0501", "PURCHASES OLD", "1500", "300"),
          acct("0600", "SALES", "1600", "0"),
          acct("0601", "SALES OLD", "1600", "-200"),
          acct("0700", "CARRIAGE", "1301", "0"),
          acct("0800", "WAGES OLD HEAD", "1201", "0")};
}

// Looks a row up by calendar month, so 5 is May and 1 is January of the second year. The reference
// points into rows, which has to outlive it.
const month_row& month(const std::vector<month_row>& rows, int mno) {
  for (const month_row& m : rows)
    if (m.mno == mno) return m;
  throw std::runtime_error("no month");
}
// The text has to match exactly, including the space that ends "TO OPENING STOCK ". The pointer is
// into side and is null when no row has that text.
const side_row* row_of(const std::vector<side_row>& side, const std::string& text) {
  for (const side_row& r : side)
    if (r.text == text) return &r;
  return nullptr;
}

// One row expected in the month's detail: 'D' looks on the debit side, any other letter on the
// credit side. The same text must then be absent from the opposite side.
struct detail_want {
  char side;
  const char* text;
  const char* amt;  // nullptr: not on that side
};

// One set of legs with the figures expected for one month. Amounts are kept as text and parsed as
// decimals, so no binary fraction can blur a paisa.
struct month_case {
  const char* name;
  std::vector<changes> legs;
  const char* pct;
  int mno;
  // The summary row of the month.
  const char *opstk, *sale, *pur, *trad, *gpf, *clsstk;
  std::vector<detail_want> detail;
  // The detail's own sales, gross profit and closing stock. They differ from the summary because
  // the detail adds the opening balances of the sales and purchase accounts: in the May case sales
  // are 4,000.55 + 200 = 4,200.55, and 10 % of that is 420.055, kept unrounded.
  const char *dsale, *dgp, *dclstk;
};

// Worked through for May: April closes at 10,000.40 + 5,000.25 + 800 - 8,000 = 7,800.65, so May
// opens with 7,801. Its summary closes at 7,801 + 3,000 + 100 + 400.06 - 4,000.55 = 7,300.51,
// shown as 7,301. Its detail closes at 7,801 + 3,000 + 300 + 100 + 70 + 420.055 - 4,200.55 =
// 7,490.505, with no rounding.
std::vector<month_case> cases() {
  // In the credit case the summary does take the 500 off: 10,000 - 500 + 200 - 1,000 = 8,700. The
  // detail does not: 10,000 + 300 + 240 - 1,200 = 9,340.
  std::vector<month_case> cs;
  // May at 10 %: April's closing stock, whole rupees, opens May; the opening
  // balances of purchase and sales accounts stand in May's detail only.
  cs.push_back({"may",
                {vleg("0500", "D", "5000.25", apr10), vleg("0600", "C", "8000.00", apr10),
                 vleg("0500", "D", "3000.00", may5), vleg("0600", "C", "4000.55", may20),
                 vleg("0700", "D", "100.00", may5), vleg("0800", "D", "70.00", may5)},
                "10",
                5,
                "7801",
                "4000.55",
                "3000.00",
                "100.00",
                "400.06",
                "7301",
                {{'D', "TO OPENING STOCK ", "7801"},
                 {'D', "TO PURCHASES", "3000.00"},
                 {'D', "TO PURCHASES OLD", "300"},
                 {'C', "BY SALES", "4000.55"},
                 {'C', "BY SALES OLD", "200"},
                 {'D', "TO CARRIAGE", "100.00"},
                 {'D', "TO WAGES OLD HEAD", "70.00"},
                 {'D', "TO GROSS PROFIT", "420.055"},
                 {'C', "BY CLOSING STOCK", "7490.505"}},
                "4200.55",
                "420.055",
                "7490.505"});
  // A book-closing leg in the month counts nowhere.
  cs.push_back({"after_book_closing",
                {vleg("0500", "D", "3000.00", mar31), vleg("0600", "C", "4000.00", mar31),
                 vleg("0600", "D", "4000.00", mar31, "", "AT", 9999),
                 vleg("0500", "C", "3000.00", mar31, "", "AT", 9999)},
                "10",
                3,
                "10000",
                "4000.00",
                "3000.00",
                "0",
                "400.00",
                "9400",
                {{'D', "TO PURCHASES", "3000.00"}, {'C', "BY SALES", "4000.00"}},
                "4200.00",
                "420.00",
                "9520.00"});
  // A purchase account in credit in the month stands on the "BY" side and is
  // not taken off the closing stock.
  cs.push_back({"purchase_in_credit",
                {vleg("0500", "C", "500.00", jan15), vleg("0600", "C", "1000.00", jan15)},
                "20",
                1,
                "10000",
                "1000.00",
                "-500.00",
                "0",
                "200.00",
                "8700",
                {{'C', "BY PURCHASES", "500.00"},
                 {'D', "TO PURCHASES OLD", "300"},
                 {'C', "BY SALES", "1000.00"},
                 {'D', "TO GROSS PROFIT", "240.00"},
                 {'C', "BY CLOSING STOCK", "9340.00"}},
                "1200.00",
                "240.00",
                "9340.00"});
  return cs;
}

TEST(month_summary, a_table_of_months) {
  for (const month_case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Each case gets a folder named after it, so the legs of one never reach the books of another.
    final_book b(std::string("finals_montrad_") + c.name);
    auto s = b.session();
    b.rows(*s, "actmst", accounts());
    b.rows(*s, "vou_trn", c.legs);
    const final_books books = month_books(*s);
    const decimal pct = decimal::parse(c.pct);
    const auto rows = month_summary(books, b.year(), pct);
    ASSERT_EQ(rows.size(), 12u);
    const month_row& m = month(rows, c.mno);
    EXPECT_EQ(m.opstk, decimal::parse(c.opstk));
    EXPECT_EQ(m.sale, decimal::parse(c.sale));
    EXPECT_EQ(m.pur, decimal::parse(c.pur));
    EXPECT_EQ(m.trad, decimal::parse(c.trad));
    EXPECT_EQ(m.gpf, decimal::parse(c.gpf));
    EXPECT_EQ(m.clsstk, decimal::parse(c.clsstk));
    // The summary row goes into the detail, which opens with that row's whole-rupee stock, and the
    // same percentage has to be given to both.
    const month_detail d = month_detail_of(books, m, pct);
    for (const detail_want& w : c.detail) {
      const side_row* got = row_of(w.side == 'D' ? d.debit : d.credit, w.text);
      ASSERT_NE(got, nullptr) << w.text;
      EXPECT_EQ(got->amt, decimal::parse(w.amt)) << w.text;
      const side_row* other = row_of(w.side == 'D' ? d.credit : d.debit, w.text);
      EXPECT_EQ(other, nullptr) << w.text;
    }
    EXPECT_EQ(d.sale, decimal::parse(c.dsale));
    EXPECT_EQ(d.gp, decimal::parse(c.dgp));
    EXPECT_EQ(d.clstk, decimal::parse(c.dclstk));
    // The places of these three rows are fixed: opening stock first among the debits, gross profit
    // last, and closing stock last among the credits, whatever accounts stand between.
    EXPECT_EQ(d.debit.front().text, "TO OPENING STOCK ");
    EXPECT_EQ(d.debit.back().text, "TO GROSS PROFIT");
    EXPECT_EQ(d.credit.back().text, "BY CLOSING STOCK");
  }
}

// The same two legs in each month make the carried stock the only thing that changes. April closes
// at 10,000.40 + 1,234.37 + 187.54 - 1,500.33 = 9,921.98, so May opens with 9,922.
TEST(month_summary, months_run_april_to_march_each_opening_with_the_last_whole_closing) {
  final_book b("finals_montrad_carried");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  std::vector<changes> legs;
  for (int i = 0; i < 12; ++i) {
    const base::date d = base::date(2024, 4, 3).add_months(i);
    legs.push_back(vleg("0500", "D", "1234.37", d));
    legs.push_back(vleg("0600", "C", "1500.33", d));
  }
  b.rows(*s, "vou_trn", legs);
  const auto rows = month_summary(month_books(*s), b.year(), decimal::parse("12.5"));
  const char* names[] = {"APRIL 2024", "MAY 2024",   "JUNE 2024", "JULY 2024",
                         "AUG. 2024",  "SEPT. 2024", "OCT. 2024", "NOV. 2024",
                         "DEC. 2024",  "JAN. 2025",  "FEB. 2025", "MARCH 2025"};
  ASSERT_EQ(rows.size(), 12u);
  // Only April opens with paise, straight from the opening stock account. From May on the opening
  // is the rounded closing of the month before.
  decimal open = decimal::parse("10000.40");
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(rows[i].mnth, names[i]);
    EXPECT_EQ(rows[i].opstk, open);
    EXPECT_EQ(rows[i].gpf, decimal::parse("187.54"));  // 187.54125 to paise
    EXPECT_EQ(rows[i].clsstk, base::round(rows[i].clsstk, 0));
    EXPECT_EQ(rows[i].clsstk, base::round(open + rows[i].pur + rows[i].gpf - rows[i].sale, 0));
    open = rows[i].clsstk;
  }
}

// A generated year: each month's sales, purchases and trading equal a recompute
// from the voucher rows without book-closing legs.
TEST(month_summary, equals_a_recompute_from_the_legs) {
  final_book b("finals_montrad_generated");
  auto s = b.session();
  std::vector<changes> acts = accounts();
  acts.push_back(acct("0502", "PURCHASES B", "1500", "50"));
  acts.push_back(acct("0701", "FREIGHT", "1301", "0"));
  b.rows(*s, "actmst", acts);
  const char* codes[] = {"0500", "0501", "0502", "0600", "0601", "0700", "0701", "0800", "0001"};
  std::vector<changes> legs;
  // A fixed start and unsigned arithmetic, which wraps without error, give the same 600 legs on
  // each run, so a failure can be repeated.
  unsigned x = 12345;
  struct expect {
    decimal sale, pur, trad;
  };
  // Keyed by calendar month, which is enough because the accounting year holds each month once.
  std::map<int, expect> want;
  for (int i = 0; i < 600; ++i) {
    x = x * 1103515245u + 12345u;
    const char* code = codes[(x >> 8) % 9];
    const bool debit = (x >> 4) % 3 != 0;
    const long long paise = static_cast<long long>((x >> 12) % 500000);
    // Offsets 0 to 364 run from 1 April 2024 to 31 March 2025, so no leg falls outside the year.
    const base::date d = base::date(2024, 4, 1) + static_cast<long>((x >> 16) % 365);
    const bool at = (x >> 3) % 17 == 0;
    // Adding 100 and dropping the first digit keeps the leading zero of the paise: 12305 gives
    // "123" and "105", hence "123.05".
    const decimal amt = decimal::parse(std::to_string(paise / 100) + "." +
                                       std::to_string(100 + paise % 100).substr(1));
    legs.push_back(vleg(code, debit ? "D" : "C", amt.str(2).c_str(), d, "", at ? "AT" : "", i));
    // The book-closing leg is already in the books but is left out of the expected sums, so the
    // test fails if the summary counts it.
    if (at) continue;
    // Debits are positive here. Purchases and trading add the net, while sales subtract it so that
    // credits come out positive. Legs on 0800 and 0001 add to none of the three.
    const decimal net = debit ? amt : -amt;
    const std::string c(code);
    expect& e = want[d.month()];
    if (c == "0600" || c == "0601") e.sale -= net;
    if (c == "0500" || c == "0501" || c == "0502") e.pur += net;
    if (c == "0700" || c == "0701") e.trad += net;
  }
  b.rows(*s, "vou_trn", legs);
  const auto rows = month_summary(month_books(*s), b.year(), decimal(15));
  decimal open = decimal::parse("10000.40");
  for (const month_row& m : rows) {
    SCOPED_TRACE(m.mnth);
    // A month without a counted leg gets a new entry of zeros here, which is what its row should
    // show.
    const expect& e = want[m.mno];
    EXPECT_EQ(m.sale, e.sale);
    EXPECT_EQ(m.pur, e.pur);
    EXPECT_EQ(m.trad, e.trad);
    // The profit is rounded to paise before it enters the closing stock, which is then rounded to
    // whole rupees. Leaving out the first rounding could tip a closing stock near the half rupee.
    const decimal gp = base::round((e.sale * decimal(15)).div(decimal(100), 6), 2);
    EXPECT_EQ(m.gpf, gp);
    EXPECT_EQ(m.clsstk, base::round(open + e.pur + e.trad + gp - e.sale, 0));
    open = m.clsstk;
  }
}

TEST(montrad, pairs_the_ith_to_row_with_the_ith_by_row_and_writes_the_month) {
  final_book b("finals_montrad_pairs");
  // Reports go below this book's own folder. The setting holds for the whole process, so the last
  // line of the test clears it.
  base::set_report_folder(b.program / "reports");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vou_trn",
         {vleg("0500", "D", "3000.00", may5), vleg("0600", "C", "4000.55", may20),
          vleg("0700", "D", "100.00", may5)});
  const final_books books = month_books(*s);
  const auto rows = month_summary(books, b.year(), decimal(10));
  const month_row& m = month(rows, 5);
  const month_detail d = month_detail_of(books, m, decimal(10));
  print_heading h;
  h.org_name = "TEST CO";
  const std::string file = montrad(*s, h, d, m, "TXT");
  table::area& c = s->select("montrad");
  // The table has as many rows as the longer side, and the shorter side is blank in the rows
  // beyond its end.
  ASSERT_EQ(c.reccount(), std::max(d.debit.size(), d.credit.size()));
  c.go_top();
  EXPECT_EQ(base::rtrim(c.text("ass")), "TO OPENING STOCK");
  EXPECT_EQ(base::rtrim(c.text("lib")), "BY SALES");
  EXPECT_EQ(base::rtrim(c.text("libac")), "0600");
  // The opening stock row carries no account code, unlike the purchase and sales rows that can
  // lead to an account.
  EXPECT_EQ(base::rtrim(c.text("assac")), "");
  c.skip();
  EXPECT_EQ(base::rtrim(c.text("ass")), "TO PURCHASES");
  EXPECT_EQ(base::rtrim(c.text("assac")), "0500");
  EXPECT_EQ(base::rtrim(c.text("lib")), "BY SALES OLD");
  decimal to, by;
  c.scan([&](table::area& r) {
    to += r.get("assamt").number();
    by += r.get("libamt").number();
  });
  // The closing stock is the balancing figure, so the sides agree: before any rounding, 10,000 +
  // 3,000 + 300 + 100 + 420.055 equals 4,200.55 + 9,619.505.
  EXPECT_EQ(to, by);
  EXPECT_EQ(std::filesystem::path(file).filename(), "MONTRAD.TXT");
  const auto lines = platform::read_report_lines(file);
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  EXPECT_NE(all.find("TRADING A/C FOR MONTH OF MAY 2024"), std::string::npos) << all;
  EXPECT_NE(all.find("TO OPENING STOCK"), std::string::npos);
  size_t totals = 0;
  for (size_t at = all.find("TOTAL RS...."); at != std::string::npos;
       at = all.find("TOTAL RS....", at + 1))
    ++totals;
  // The total is printed twice, once for each side of the account.
  EXPECT_EQ(totals, 2u);
  base::set_report_folder({});
}

std::string read_all(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(mon_trad, the_summary_print_with_its_codes_and_ruled_lines) {
  print_heading h;
  h.org_name = "TEST CO";
  h.org_add1 = "MAIN ROAD";
  h.org_add2 = "TOWN";
  h.org_ptr = "D";
  // The values follow the order of the struct's fields, not of the printed columns: 60 is the
  // closing stock and 5.05 the gross profit, though the print shows the profit first.
  month_row m{"APRIL 2024", decimal::parse("100"), decimal::parse("50.5"), decimal(), decimal(),
              decimal::parse("60"), decimal::parse("5.05"), 4};
  platform::text_report out;
  write_mon_trad(out, h, {m});
  const std::string e = "\x1b";
  std::string want;
  // The line break goes before each line, so the output starts with one and the closing form feed
  // follows the last codes directly.
  auto line = [&](const std::string& t) { want += "\r\n" + t; };
  const auto blanks = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
  // Headings are centred, with an odd space going to the right: the name has 16 + 7 + 17 = 40
  // places and the lines below it 33 + 14 + 33 and 29 + 22 + 29, both 80.
  line(e + "P\x12" + e + "G" + e + "\x0e" + blanks(16) + "TEST CO" + blanks(17) + e + "H" + e +
       "\x10");
  line(blanks(33) + "MAIN ROAD TOWN" + blanks(33));
  line("");
  line(e + "G" + blanks(29) + "MONTH WISE TRADING A/C" + blanks(29) + e + "H" + e + "M");
  // The 92 dashes and two bars make 94 characters, the width of the month rows: 15 for the month,
  // six columns of 13 and the last bar.
  const std::string rule = "|" + std::string(92, '-') + "|";
  line(rule);
  line("| MONTH        | OP.STOCK   |     SALE   |  PURCHASE  |   TRADING  | GROSS P.F  | "
       "CLS.STOCK  |");
  line(rule);
  // Purchases and trading are zero in this row and print as blanks, not as 0.00.
  line("| APRIL 2024   |     100.00 |      50.50 |            |            |       5.05 |      "
       "60.00 |");
  line("|              |            |            |            |            |            |      "
       "      |");
  line(rule);
  // The TOTAL cell spans the month and opening stock columns. Gross profit and closing stock stay
  // blank here although the month has both.
  line("|           TOTAL           |      50.50 |            |            |            |      "
       "      |");
  line(rule);
  line(e + "P\x12");
  want += "\f";
  // The whole output is compared byte by byte, so a change to a space, a code or a line break in
  // the print shows up here.
  EXPECT_EQ(out.bytes(), want);
  for (const std::string& l : {std::string("| APRIL 2024   |     100.00 |")}) {
    EXPECT_EQ(l[15], '|');
    EXPECT_EQ(l[28], '|');
  }
}

TEST(mon_trad, before_a_percentage_the_heading_and_blank_totals_only) {
  final_book b("finals_montrad_print_empty");
  base::set_report_folder(b.program / "reports");
  print_heading h;
  h.org_name = "TEST CO";
  h.org_ptr = "L";
  // An empty list of months is a valid call: it still writes the headings, the rules and a total
  // line with blank amounts.
  const std::string file = mon_trad(h, {}, "TXT");
  const auto lines = platform::read_report_lines(file);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[9], "|           TOTAL           |            |            |            |     "
                      "       |            |");
  EXPECT_EQ(read_all(file).find('\f'), std::string::npos);  // "L": no form feed
  base::set_report_folder({});
}

}  // namespace
}  // namespace vemo::ledger::finals
