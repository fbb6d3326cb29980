/*
 * Posts small sets of accounts and legs, runs the cash book over a period and checks the report it
 * writes. Most tests go through the fixture's run(), which returns the report as lines, and cut
 * the table rows into six cells to compare as text; the printer codes are checked on the file's
 * raw bytes instead. Accounts, legs and alerts stay in place between runs within one test, so a
 * test that runs the book more than once has to choose its periods with that in mind.
 */
#include "ledger/books/cashbook.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cash_folder.h"
#include "ledger/books/book_text.h"
#include "runtime/scripted_messages.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using table::value;
using vemo::testing::columns;

// The cells of one printed row: receipts on the left, payments on the right, each side with a name
// or narration, a cash amount and a transfer amount.
struct row_cols {
  std::string lname, lcash, ltrf, rname, rcash, rtrf;
};
// The ranges are 1-based with both ends included and leave out the borders. Cells come back
// trimmed, so an amount compares as "100.00" and an empty cell as "".
row_cols cols(const std::string& l) {
  return {columns(l, 3, 37),   columns(l, 40, 51),   columns(l, 55, 66),
          columns(l, 71, 105), columns(l, 108, 119), columns(l, 123, 134)};
}
// A table row has a border at its first and 136th characters, which tells it from headings and
// rules. A row widened by an oversized amount does not keep its borders in these places.
bool is_row(const std::string& l) { return l.size() >= 136 && l[0] == '|' && l[135] == '|'; }

// googletest builds a new fixture for each test, so folder, tables and alerts start empty every
// time.
class cashbook_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_cashbook"};
  runtime::scripted_messages msg;

  std::vector<std::string> run(cash_book_options o) {
    return vemo::testing::cash_folder::lines(cash_book(*f.s, f.ctx, msg, o));
  }
  // Matches the receipts side only, in report order. An entry found on the payments side alone has
  // to be searched for through rname.
  static std::vector<row_cols> rows_named(const std::vector<std::string>& lines,
                                          const std::string& lname) {
    std::vector<row_cols> out;
    for (const auto& l : lines)
      if (is_row(l) && cols(l).lname == lname) out.push_back(cols(l));
    return out;
  }
  // The 0-based index of the first row with this name on the receipts side, or -1, so callers
  // check the result before indexing with it.
  static int row_index(const std::vector<std::string>& lines, const std::string& lname) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (is_row(lines[i]) && cols(lines[i]).lname == lname) return static_cast<int>(i);
    return -1;
  }
  // For lines outside the table, such as page and day headings: compares the start of the trimmed
  // line, so centring does not matter.
  static int index_of(const std::vector<std::string>& lines, const std::string& starts) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (base::alltrim(lines[i]).rfind(starts, 0) == 0) return static_cast<int>(i);
    return -1;
  }
};

// One period from 1 to 6 May holds the special cases, each on a day of its own. Legs posted before
// and after it check that the first feeds the opening and the last is left out.
TEST_F(cashbook_test, the_days_of_the_edge_cases) {
  f.account("0001", "CASH IN HAND", "1002", "1000");
  f.account("0002", "PETTY CASH", "1002", "500");
  f.account("0100", "RAM LAL", "1004", "0", {{"am_town", value("AMRITSAR")}});
  f.account("0200", "SALES", "1600", "0",
            {{"am_ccb", value("Y")}, {"am_ccbdc", value("C")}, {"am_ccbnr", value("CASH SALES")}});
  f.account("0300", "SUNDRY SALES", "1600", "0");
  // The opening is the cash account's balance on the day: the other
  // cash-balance account's opening and movements stay out.
  f.leg(date(2024, 4, 15), "CV", 1, "0001", "D", "200", "C", "CASH");
  // With this receipt before the period, the first opening must be 1000 + 200 = 1200.00. The 500
  // and 300 of account 0002 would make it 2000.00.
  f.leg(date(2024, 4, 15), "CV", 1, "0100", "C", "200", "C", "RECEIVED");
  f.leg(date(2024, 4, 20), "JV", 1, "0002", "D", "300", "T", "OPENING ADJ");
  // A transfer between the two cash-balance accounts.
  f.leg(date(2024, 5, 2), "CV", 1, "0001", "C", "100", "C", "TO PETTY");
  f.leg(date(2024, 5, 2), "CV", 1, "0002", "D", "100", "C", "TRANSFER TO PETTY CASH");
  // A transfer voucher with a leg on the cash account.
  f.leg(date(2024, 5, 3), "JV", 1, "0001", "D", "50", "T", "ADJUSTED");
  f.leg(date(2024, 5, 3), "JV", 1, "0100", "C", "50", "T", "ADJUSTED");
  // Only the cash account and a "BA" voucher: not printed.
  f.leg(date(2024, 5, 4), "CV", 1, "0001", "D", "10", "C", "CASH ONLY");
  f.leg(date(2024, 5, 4), "BA", 1, "0100", "D", "5", "T", "BANK");
  // An account on both sides; the cash memo's party.
  f.leg(date(2024, 5, 5), "CV", 1, "0100", "C", "30", "C", "RECEIVED");
  f.leg(date(2024, 5, 5), "CV", 2, "0100", "D", "20", "C", "PAID");
  // vou_scode puts a party behind the narration: 0100 prints as "BY CASH SALE RAM LAL". The next
  // leg names the cash account itself and prints "CASH", not that account's name.
  f.leg(date(2024, 5, 5), "CV", 3, "0300", "C", "40", "C", "CASH SALE",
        {{"vou_scode", value("0100")}});
  f.leg(date(2024, 5, 5), "CV", 4, "0300", "C", "5", "C", "MEMO", {{"vou_scode", value("0001")}});
  // A club run ended by the continuation of a 28-character narration.
  f.leg(date(2024, 5, 6), "CV", 1, "0200", "C", "10", "C", "SALE ONE");
  // The text is 10 + 1 + 10 + 1 + 6 = 28 characters and its last word goes to a row of its own.
  // That row closes the run, so the sales club as 10 + 20 = 30 and then 30 alone.
  f.leg(date(2024, 5, 6), "CV", 2, "0200", "C", "20", "C", "AAAAAAAAAA BBBBBBBBBB CCCCCC");
  f.leg(date(2024, 5, 6), "CV", 3, "0200", "C", "30", "C", "SALE THREE");
  f.leg(date(2024, 5, 7), "CV", 1, "0100", "C", "1", "C", "AFTER THE LAST DAY");

  cash_book_options o;
  o.dt = date(2024, 5, 1);
  o.dt1 = date(2024, 5, 6);
  o.cbpty = "Y";
  const auto lines = run(o);

  std::vector<std::string> openings, closings, days;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    if (is_row(l) && cols(l).lname == "Opening Cash-in-Hand") openings.push_back(cols(l).lcash);
    if (is_row(l) && cols(l).rname == "CASH IN HAND =>") {
      closings.push_back(cols(l).rcash);
      // The row before the totals is empty on both sides.
      ASSERT_GE(i, 3u);
      const row_cols e = cols(lines[i - 3]);
      EXPECT_TRUE(is_row(lines[i - 3]));
      EXPECT_EQ(e.lname + e.lcash + e.ltrf + e.rname + e.rcash + e.rtrf, "") << lines[i - 3];
    }
    if (base::alltrim(l).rfind("Cash Book For ", 0) == 0) days.push_back(base::alltrim(l));
  }
  // Each opening after the first is the closing before it: 1200 - 100 = 1100, unchanged on 3 May,
  // then 1100 + 30 + 40 + 5 - 20 = 1155, then 1155 + 10 + 20 + 30 = 1215. The 50 of the transfer
  // voucher and the 10 of 4 May, both debited to the cash account, are not in these figures.
  EXPECT_EQ(openings, (std::vector<std::string>{"1200.00", "1100.00", "1100.00", "1155.00"}));
  EXPECT_EQ(closings, (std::vector<std::string>{"1100.00", "1100.00", "1155.00", "1215.00"}));
  EXPECT_EQ(days,
            (std::vector<std::string>{"Cash Book For 2 May 2024", "Cash Book For 3 May 2024",
                                      "Cash Book For 5 May 2024", "Cash Book For 6 May 2024"}));
  // On 3 May the receipts side shows a transfer of 50.00 whose other leg is on the cash account,
  // so the day's transfer totals differ and one alert is expected.
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Transfer Total Difference : 03/05/2024"});

  // Searched by the payments side, which rows_named does not look at. The row just above the
  // narration must carry the account's name.
  const auto petty = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return is_row(l) && cols(l).rname == "TO TRANSFER TO PETTY CASH";
  });
  ASSERT_NE(petty, lines.end());
  EXPECT_EQ(cols(*petty).rcash, "100.00");
  EXPECT_EQ(cols(*(petty - 1)).rname, "PETTY CASH");
  const auto adjusted = rows_named(lines, "BY ADJUSTED");
  ASSERT_EQ(adjusted.size(), 1u);
  EXPECT_EQ(adjusted[0].ltrf, "50.00");
  EXPECT_EQ(adjusted[0].lcash, "");

  const auto both = rows_named(lines, "RAM LAL, AMRITSAR");
  ASSERT_EQ(both.size(), 2u);  // 3 May's receipt, 5 May's both sides
  EXPECT_EQ(both[1].rname, "RAM LAL, AMRITSAR");
  EXPECT_EQ(rows_named(lines, "BY CASH SALE RAM LAL").size(), 1u);
  EXPECT_EQ(rows_named(lines, "BY MEMO CASH").size(), 1u);

  const auto clubbed = rows_named(lines, "CASH SALES");
  ASSERT_EQ(clubbed.size(), 2u);
  EXPECT_EQ(clubbed[0].lcash, "30.00");  // 10 and 20, up to the continuation row
  EXPECT_EQ(clubbed[1].lcash, "30.00");
  EXPECT_EQ(rows_named(lines, "CCCCCC").size(), 1u);
  // Clubbed legs lose their own narration: only the club name "CASH SALES" stands for them.
  EXPECT_TRUE(rows_named(lines, "BY SALE ONE").empty());
  for (const auto& l : lines) EXPECT_EQ(l.find("AFTER THE LAST DAY"), std::string::npos);
}

TEST_F(cashbook_test, pages_break_at_fifty_lines_with_carried_totals_and_the_heading_again) {
  f.account("0001", "CASH IN HAND", "1002", "0");
  f.account("0100", "RAM LAL", "1004", "0", {{"am_town", value("AMRITSAR")}});
  f.account("0101", "SHAM LAL", "1004", "0");
  for (int i = 1; i <= 60; ++i)
    f.leg(date(2024, 5, 2), "CV", i, "0100", "C", "10", "C", "R " + std::to_string(i));
  // Equal debit and credit keep the transfer totals level, so no alert is expected. They also put
  // a short payments side beside the long receipts side, to show that the two run independently
  // over the page break.
  f.leg(date(2024, 5, 2), "JV", 1, "0101", "D", "5", "T", "TRANSFER");
  f.leg(date(2024, 5, 2), "JV", 1, "0101", "C", "5", "T", "TRANSFER");
  cash_book_options o;
  o.dt = date(2024, 5, 1);
  o.dt1 = date(2024, 5, 31);
  const auto lines = run(o);
  // Header 10, opening row 11, then 39 rows reach 50: R 1 to R 38 on the first page
  // (the receipts' heading row first, SHAM LAL's on the payments side beside it).
  const int cf = row_index(lines, "C/F :");
  ASSERT_GT(cf, 0);
  const row_cols c = cols(lines[size_t(cf)]);
  // The 38 receipts of 10 that fit on the first page.
  EXPECT_EQ(c.lcash, "380.00");
  EXPECT_EQ(c.ltrf, "");  // SHAM LAL's receipt comes after RAM LAL's rows
  EXPECT_EQ(c.rtrf, "5.00");
  EXPECT_TRUE(base::alltrim(lines[size_t(cf) - 2]).rfind("|      BY R 38", 0) == 0);
  const int bf = row_index(lines, "B/F :");
  ASSERT_GT(bf, cf);
  EXPECT_EQ(lines[size_t(bf) - 1], std::string(136, '-'));  // right under the page heading
  EXPECT_EQ(index_of(lines, "Page # 002"), cf + 3);
  const row_cols b = cols(lines[size_t(bf)]);
  EXPECT_EQ(b.lcash, "380.00");
  // The heading again, on the receipts side only: the payments side has ended.
  const row_cols again = cols(lines[size_t(bf) + 1]);
  EXPECT_EQ(again.lname, "RAM LAL, AMRITSAR");
  EXPECT_EQ(again.rname, "");
  // The first receipt not on the page before, so no row is lost or printed twice at the break.
  EXPECT_EQ(cols(lines[size_t(bf) + 2]).lname, "BY R 39");
  EXPECT_TRUE(msg.alerts().empty());
}

// The same two days are run twice, with 30 and with 5 legs on the first day; only the long day may
// push the next one to a new page.
TEST_F(cashbook_test, a_day_after_a_long_day_starts_on_a_new_page_and_page_numbers_can_go) {
  f.account("0001", "CASH IN HAND", "1002", "0");
  f.account("0100", "RAM LAL", "1004", "0");
  struct day_case {
    int month;
    int legs_first_day;
    bool new_page;
  };
  // 30 legs: 10 + 1 + 31 rows + 1 + 6 = 49 lines used, the next day's 2 rows do not fit.
  for (const day_case& c : {day_case{5, 30, true}, day_case{6, 5, false}}) {
    SCOPED_TRACE(c.legs_first_day);
    // Each case has its own month because the legs of the case before are still in the table and
    // must fall outside the period.
    for (int i = 1; i <= c.legs_first_day; ++i)
      f.leg(date(2024, c.month, 2), "CV", i, "0100", "C", "10", "C", "R " + std::to_string(i));
    f.leg(date(2024, c.month, 3), "CV", 1, "0100", "C", "10", "C", "NEXT DAY");
    cash_book_options o;
    o.dt = date(2024, c.month, 1);
    o.dt1 = date(2024, c.month, 30);
    o.ppn = "N";
    const auto lines = run(o);
    // The day heading is built with long_date, as the book's text is expected to read, so the
    // search finds the second day and not the first.
    const int day2 = index_of(lines, long_date(date(2024, c.month, 3)).insert(0, "Cash Book For "));
    ASSERT_GT(day2, 0);
    // The column heading directly under the day heading is the sign of a new page. After 5 legs
    // the count is 10 + 1 + 6 + 1 + 6 = 24 lines, which leaves room on the same page.
    EXPECT_EQ(base::alltrim(lines[size_t(day2) + 1]).rfind("R E C E I P T S", 0) == 0, c.new_page);
    // "PRINT PAGE NO (YN)" "N": the second heading line is empty.
    EXPECT_EQ(index_of(lines, "Page #"), -1);
    const int name = index_of(lines, "ALPHA TRADERS");
    ASSERT_GE(name, 0);
    EXPECT_EQ(lines[size_t(name) + 1], "");
  }
}

TEST_F(cashbook_test, printed_and_filed_books_carry_the_codes_and_an_empty_period_the_closing) {
  f.account("0001", "CASH IN HAND", "1002", "0");
  f.account("0100", "RAM LAL", "1004", "0");
  // The party's leg marked "C" is enough for a cash row; no matching leg on account 0001 is
  // posted.
  f.leg(date(2024, 5, 2), "CV", 1, "0100", "C", "10", "C", "RECEIVED");
  cash_book_options o;
  o.dt = date(2024, 5, 1);
  o.dt1 = date(2024, 5, 31);
  // Both settings must give the same file name and the same codes at start, day heading and end.
  for (const char* psf : {"P", "F"}) {
    o.psf = psf;
    const auto file = cash_book(*f.s, f.ctx, msg, o);
    EXPECT_EQ(file, f.program / "reports" / "CASHBOOK.PRN");
    const std::string bytes = vemo::testing::file_bytes(file);
    // A hex escape in C++ takes in all hex digits that follow it, so a letter from A to F straight
    // after one would change the byte. The letters used here, P, G and H, are outside that range.
    EXPECT_EQ(bytes.rfind("\r\n\x1bP\x12\x1bG\x0e    ", 0), 0u) << psf;
    EXPECT_NE(bytes.find("\x0e\x1bG        Cash Book For 2 May 2024        \x14\x1bH\x1bG\x0f"),
              std::string::npos);
    // 9 is the length of the expected ending, counted in bytes after the escapes; the two have to
    // change together.
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "\r\n\x12\x1bP\x1bP\x12\f");
  }
  o.psf = "S";
  o.dt = date(2024, 6, 1);
  o.dt1 = date(2024, 5, 1);  // the form checks nothing
  // With "S" and a start later than the end, no day is printed and no printer codes are written:
  // only the line end and the form feed are left.
  EXPECT_EQ(vemo::testing::file_bytes(cash_book(*f.s, f.ctx, msg, o)), "\r\n\f");
}

TEST_F(cashbook_test, an_amount_beyond_its_picture_is_written_whole) {
  // The amount has 14 characters against a width of 12 and must keep its digits, while -5 is
  // padded on the left to 12. A page number is likewise not cut to three digits.
  EXPECT_EQ(amount12(base::decimal::parse("12345678901.25")), "12345678901.25");
  EXPECT_EQ(amount12(base::decimal::parse("-5")), "       -5.00");
  EXPECT_EQ(page3(1234), "1234");
  f.account("0001", "CASH IN HAND", "1002", "0");
  f.account("0100", "RAM LAL", "1004", "0");
  f.leg(date(2024, 5, 2), "CV", 1, "0100", "C", "12345678901.25", "C", "BIG");
  cash_book_options o;
  o.dt = date(2024, 5, 1);
  o.dt1 = date(2024, 5, 31);
  const auto lines = run(o);
  // Found by its text, as cols would cut this row at the wrong places: the borders after the
  // amount have moved to the right.
  const auto big = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("BY BIG") != std::string::npos;
  });
  ASSERT_NE(big, lines.end());
  // The usual 136 characters plus the 2 by which the amount exceeds its 12.
  EXPECT_EQ(big->size(), 138u);
  EXPECT_NE(big->find("|12345678901.25 |"), std::string::npos);
}

}  // namespace
}  // namespace vemo::ledger::books
