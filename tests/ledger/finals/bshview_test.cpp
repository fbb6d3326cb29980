// The viewer's figures: section totals, the rows and totals of each view, the
// difference caption, the recompute after a change and the selective list.
#include "ledger/finals/bshview.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "final_year.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

const base::date mar31(2025, 3, 31), jun1(2024, 6, 1);

// Amounts come as text so that they are parsed as exact decimals. The codes are last and optional
// because only a few rows need them.
bshdet_row pair(const char* flag, const char* aname, const char* aamt, const char* lname,
                const char* lamt, const char* acode = "", const char* lcode = "") {
  bshdet_row r;
  r.flag = flag;
  r.aname = aname;
  r.aamt = decimal::parse(aamt);
  r.lname = lname;
  r.lamt = decimal::parse(lamt);
  r.acode = acode;
  r.lcode = lcode;
  return r;
}

TEST(bshview, section_totals_into_the_last_row_of_each_section) {
  // The blank row closing a section is the place its total is written to; the amounts around it
  // are the input of the sums.
  std::vector<bshdet_row> rows = {
      pair("TD", "TO PURCHASES", "900", "BY SALES", "1000"),  pair("TD", "", "0", "", "0"),
      pair("PL", "TO RENT", "100", "BY GROSS PROFIT", "100"), pair("PL", "", "0", "", "0"),
      pair("PA", "TO DIVIDEND", "40", "BY NET PROFIT", "40"), pair("PA", "", "0", "", "0"),
      pair("BS", "CAPITAL", "1000", "CASH", "1000")};
  section_totals(rows);
  // The padding differs by side and section: 25 spaces on the left of the trading account, 26 on
  // its right and 26 on the left of the later total. The names are compared whole, so the count of
  // spaces matters.
  EXPECT_EQ(rows[1].aname, std::string(25, ' ') + "TOTAL ");
  EXPECT_EQ(rows[1].lname, std::string(26, ' ') + "TOTAL ");
  EXPECT_EQ(rows[1].aamt, decimal(900));
  EXPECT_EQ(rows[1].lamt, decimal(1000));
  // One total of the profit and loss and appropriation rows, after the appropriation.
  EXPECT_EQ(rows[3].aname, "");
  EXPECT_EQ(rows[5].aname, std::string(26, ' ') + "TOTAL ");
  // 140 is the rent of 100 plus the dividend of 40. The row came in flagged PA and leaves flagged
  // PL, because the two sections share one total; rows[3], the end of the profit and loss section
  // proper, therefore stays blank.
  EXPECT_EQ(rows[5].aamt, decimal(140));
  EXPECT_EQ(rows[5].flag, "PL");
  // Trading rows of zero amounts: no TOTAL.
  std::vector<bshdet_row> zero = {pair("TD", "TO PURCHASES", "0", "BY SALES", "0"),
                                  pair("TD", "", "0", "", "0")};
  // The sums are zero on both sides, so the names of the last row are left as they were.
  section_totals(zero);
  EXPECT_EQ(zero[1].aname, "");
  EXPECT_EQ(zero[1].lname, "");
}

TEST(bshview, the_rows_each_view_prints) {
  std::vector<bshdet_row> rows = {
      pair("TD", "TO PURCHASES", "900", "BY SALES", "1000"),  pair("TD", "", "0", "", "0"),
      pair("PL", "TO RENT", "100", "BY GROSS PROFIT", "100"), pair("PL", "", "0", "", "0"),
      pair("PA", "TO DIVIDEND", "40", "BY NET PROFIT", "40"), pair("PA", "", "0", "", "0"),
      pair("BS", "CAPITAL", "1000", "CASH", "1000"),          pair("TT", "", "0", "STOCK", "5")};
  // The filter is tried on rows that already went through section_totals, because that call
  // creates the TOTAL names and turns the last appropriation row into a PL row. Without it there
  // would be no TOTAL row to leave out.
  section_totals(rows);
  std::vector<std::string> names;
  for (const bshdet_row& r : print_rows(rows, sheet_view::trading)) names.push_back(r.aname);
  // No TOTAL row, no appropriation row.
  EXPECT_EQ(names, (std::vector<std::string>{"TO PURCHASES", "TO RENT", ""}));
  // Two of the eight rows remain for the balance sheet, so a row flagged other than BS is printed
  // with it too.
  EXPECT_EQ(print_rows(rows, sheet_view::balance_sheet).size(), 2u);
}

// One line of the table: the rows and view to add up, the share_cap option in force, and the
// expected totals and caption as text.
struct view_case {
  const char* name;
  sheet_view view;
  std::vector<bshdet_row> rows;
  const char* share_cap;
  const char *left, *right, *caption;
};

// The sheet holds an authorised capital of 100000 that is information only, and a TOTAL row that
// repeats the sums. Counting the first would give 101000 on the left, counting the second would
// double both sides.
TEST(bshview, the_totals_and_the_caption_of_a_view) {
  const std::vector<bshdet_row> sheet = {
      pair("BS", "AUTHORISED SHARE CAPITAL", "0", "FIXED ASSETS", "0"),
      pair("BS", "     10000 SHARES OF RS.10", "100000", "    ( AS PER SCHEDULE )", "800", "",
           "FIX"),
      pair("BS", "SHARE CAPITAL", "1000", "    (AS PER LIST ATTACHED)", "200", "", "SDD"),
      pair("TD", "TO PURCHASES", "5", "BY SALES", "7"),
      pair("BS", std::string(25, ' ').append("TOTAL ").c_str(), "1000", "TOTAL", "1000")};
  const std::vector<view_case> cs = {
      {"balanced_with_authorised_capital", sheet_view::balance_sheet, sheet, "100000", "1000.00",
       "1000.00", ""},
      {"authorised_capital_counted_without_share_cap", sheet_view::balance_sheet, sheet, "0",
       "101000.00", "1000.00", "Balance Sheet Not Tally Diff.   -100000.00"},
      {"trading", sheet_view::trading, sheet, "100000", "5.00", "7.00",
       "Trading & Pl Not Tally Diff.         2.00"},
  };
  for (const view_case& c : cs) {
    SCOPED_TRACE(c.name);
    options o;
    o.share_cap = decimal::parse(c.share_cap);
    // The difference in the caption is right less left: 1000 - 101000 = -100000.00 and 7 - 5 =
    // 2.00. It is set in a field of 13 characters, which is why the two captions hold different
    // runs of spaces. Equal sides give an empty caption.
    const view_totals t = totals_of(c.rows, c.view, o);
    EXPECT_EQ(t.left.str(2), c.left);
    EXPECT_EQ(t.right.str(2), c.right);
    EXPECT_EQ(t.caption, c.caption);
  }
  // shown_rows gives positions in the full list, not copies of the rows. The TOTAL row, at
  // position 4, is shown although totals_of leaves it out of the sums.
  EXPECT_EQ(shown_rows(sheet, sheet_view::trading), std::vector<size_t>{3});
  EXPECT_EQ(shown_rows(sheet, sheet_view::balance_sheet), (std::vector<size_t>{0, 1, 2, 4}));
  EXPECT_EQ(sheet_title(mar31), "BALANCE SHEET AS ON 31 March 2025");
  EXPECT_EQ(sheet_title(base::date(2024, 4, 1)), "BALANCE SHEET AS ON 1 April 2024");
  // A label of blanks falls back to the standard heading, while a label with text replaces it
  // after its outer spaces are trimmed. The day is written without a leading zero, as in 1 April.
  EXPECT_EQ(trading_title(mar31, "  "), "TRADING AND PROFIT & LOSS A/C AS ON 31 March 2025");
  EXPECT_EQ(trading_title(mar31, " TRADING A/C "), "TRADING A/C AS ON 31 March 2025");
}

// The engine's books of a generated year: no caption in the balance sheet, whose
// totals are the engine's.
TEST(bshview, balanced_books_show_no_difference) {
  for (const char* pvt : {"N", "Y"}) {
    SCOPED_TRACE(pvt);
    // The prefix carries the option's value, so the two rounds build books under different names.
    final_book b(std::string("bshview_balanced_") + pvt);
    auto s = b.session();
    make_year(b, *s);
    b.rows(*s, "setup", {{{"bc_pl", value("9000")}, {"bc_td", value("9100")}}});
    b.rows(*s, "bsheet",
           {{{"pvt_yn", value(pvt)},
             {"share_cap", decimal(*pvt == 'Y' ? 500000 : 0)},
             {"share_nar", value("50000 SHARES OF RS.10")},
             {"clubsale", value("N")},
             {"clubpur", value("N")},
             {"inc_exp", value("N")},
             {"divpf", value("Y")},
             {"drlst", value("Y")},
             {"crlst", value("Y")},
             {"unsec", value("Y")},
             {"depshin", value("N")},
             {"capshin", value("Y")}}});
    // bstk is a named variable because recompute takes the closing stock from it and can also
    // write one back, as the ratio test below relies on.
    decimal bstk = decimal::parse("12345.67");
    const run r = recompute(*s, b.ctx, mar31, bstk);
    ASSERT_FALSE(r.not_tally) << r.not_tally->str();
    const std::vector<bshdet_row> rows = viewer_rows(r);
    const view_totals bs = totals_of(rows, sheet_view::balance_sheet, r.opt);
    EXPECT_EQ(bs.caption, "");
    EXPECT_EQ(bs.left, r.liab_total);
    EXPECT_EQ(bs.right, r.assets_total);
    // The cursor holds the rows; the totals are written once however often asked.
    EXPECT_EQ(s->select("bshdet").reccount(), rows.size());
    // section_totals runs here over rows that came out of recompute. If it added an existing total
    // into the sum again, the amounts would grow on a second pass and the loop would name the row.
    std::vector<bshdet_row> twice = r.bshdet;
    section_totals(twice);
    for (size_t i = 0; i < twice.size(); ++i) EXPECT_EQ(twice[i].aamt, r.bshdet[i].aamt) << i;
  }
}

TEST(bshview, a_recompute_keeps_the_closing_stock_of_the_ratio) {
  final_book b("bshview_ratio");
  auto s = b.session();
  b.rows(*s, "actmst",
         {acct("0001", "CASH", "1002", "0"), acct("0400", "OPENING STOCK", "1400", "0"),
          acct("0500", "PURCHASES", "1500", "0"), acct("0600", "SALES", "1600", "0")});
  b.rows(*s, "vou_trn",
         {vleg("0500", "D", "95000.40", jun1), vleg("0001", "C", "95000.40", jun1),
          vleg("0600", "C", "100000.00", jun1), vleg("0001", "D", "100000.00", jun1)});
  b.rows(*s, "bsheet", {{{"bgp", decimal(10)}}});
  // bstk starts at zero, which leaves recompute to find the closing stock from the 10 percent
  // ratio and hand it back through this variable.
  decimal bstk;
  const run first = recompute(*s, b.ctx, mar31, bstk);
  // A gross profit of 10 percent on sales of 100000 is 10000, which needs a stock of 95000.40 +
  // 10000 - 100000 = 5000.40. The expected 5001 is the next whole number up, and it moves the
  // profit to 10000.60.
  EXPECT_EQ(bstk, decimal(5001));
  EXPECT_EQ(first.grspf.str(2), "10000.60");
  // The trading and profit and loss sections balance: no caption in the trading view.
  EXPECT_EQ(totals_of(first.bshdet, sheet_view::trading, first.opt).caption, "");
  // A sale of 1,000 entered meanwhile: the closing stock stays, the profit takes it.
  b.rows(*s, "vou_trn",
         {vleg("0600", "C", "1000.00", jun1, "", "", 2),
          vleg("0001", "D", "1000.00", jun1, "", "", 2)});
  // The same bstk goes in, now 5001, and is taken as given. Worked out anew from sales of 101000
  // the stock would be 4100.40 before rounding, and the extra sale would not show in full in the
  // profit.
  const run again = recompute(*s, b.ctx, mar31, bstk);
  EXPECT_EQ(bstk, decimal(5001));
  EXPECT_EQ(again.grspf.str(2), "11000.60");
  // A fresh run of the engine with the same closing stock agrees.
  final_books books(*s, mar31);
  // This run bypasses recompute: options, year and closing stock are set by hand, then trad is
  // called before final on the same run object, since final builds on the figures trad leaves
  // there.
  run fresh;
  fresh.opt = again.opt;
  fresh.year = b.year();
  fresh.clstk = decimal(5001);
  trad(books, fresh);
  final(books, fresh);
  EXPECT_EQ(fresh.grspf, again.grspf);
  EXPECT_EQ(fresh.liab_total, again.liab_total);
  EXPECT_EQ(fresh.assets_total, again.assets_total);
  // And the rows: sales less purchases plus the closing stock.
  EXPECT_EQ(again.grspf, decimal::parse("101000.00") - decimal::parse("95000.40") + decimal(5001));
}

// Each account tests one rule. ALPHA moves from -1000 to -1300, ZETA keeps -500 because its leg is
// dated after the day asked for, NIL has no balance, and SQUARED reaches zero only if its closing
// leg of 200.00 is counted. Accounts at zero are left out.
TEST(bshview, the_selective_list_counts_the_closing_legs) {
  final_book b("bshview_selective");
  auto s = b.session();
  b.rows(*s, "actmst",
         {acct("0001", "CASH", "1002", "0"), acct("0502", "ZETA LOANS", "0501", "-500.00"),
          acct("0501", "ALPHA LOANS", "0501", "-1000.00"), acct("0503", "NIL LOANS", "0501", "0"),
          acct("0504", "SQUARED LOANS", "0501", "-200.00")});
  b.rows(*s, "vou_trn",
         {vleg("0501", "C", "300.00", jun1), vleg("0001", "D", "300.00", jun1),
          vleg("0504", "D", "200.00", mar31, "", "AT", 9999),
          vleg("0502", "C", "50.00", base::date(2025, 4, 2))});  // after the date
  const auto rows = selective_list(*s, "0501", mar31);
  ASSERT_EQ(rows.size(), 2u);
  // ZETA was inserted before ALPHA, so the list does not follow the order of entry.
  EXPECT_EQ(rows[0].name, "ALPHA LOANS");
  EXPECT_EQ(rows[0].amount.str(2), "-1300.00");
  EXPECT_EQ(rows[1].name, "ZETA LOANS");
  EXPECT_EQ(rows[1].amount.str(2), "-500.00");
  fill_detail(*s, rows);
  EXPECT_EQ(s->select("detail").reccount(), 2u);
  // The two spaces after "of" belong to the expected title, and the date here is in digits, unlike
  // the titles of the sheet views.
  EXPECT_EQ(selective_title("Unsecured Loans", mar31), "List of  Unsecured Loans AS ON 31/03/2025");
}

}  // namespace
}  // namespace vemo::ledger::finals
