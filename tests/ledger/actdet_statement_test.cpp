// The screen ledger's builder: opening line, running balance, wrapped
// narrations, totals and the other-legs panel.
#include "ledger/books/actdet.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "books.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;

base::date day(int m, int d) { return base::date(2024, m, d); }

// The members depend on their order: the session is opened from the folder, and the postings hold
// that session and the folder's context.
struct statement_books : ::testing::Test {
  books_folder b{"ledger_statement"};
  std::unique_ptr<table::session> s = b.session();
  postings p{*s, b.ctx};

  void SetUp() override {
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0100", "RENT", "0"),
            account("0200", "PARTY", "500.00"), account("0300", "SALES", "0"),
            account("0400", "ZERO", "-100.00")});
    // Adds 0550 to 0590, five accounts of one name, which give the panel test more legs than the
    // panel has room for.
    for (int i = 5; i <= 9; ++i)
      b.rows(*s, "actmst", {account(("05" + std::to_string(i) + "0").c_str(), "OTHER", "0")});
  }
  void journal(base::date d, std::vector<entry_line> lines) {
    voucher v = entry_voucher('J', d, lines, "0001");
    p.add(v);
  }
  // Reads the display lines back from the actdet cursor, so build_actdet must have run first.
  // Trailing blanks are cut, which makes a line shorter than its full width when its last columns
  // are empty.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    table::area& a = s->select("actdet");
    for (a.go_top(); !a.eof(); a.skip()) out.push_back(base::rtrim(a.get("narr").text()));
    return out;
  }
};

TEST_F(statement_books, lines_totals_and_balances_follow_the_period_and_the_opening) {
  // Falls before the periods that begin in May, so it enters them through the opening: 500.00 -
  // 200.00 = 300.00 debit.
  journal(day(4, 10), {line("0200", "C", "200.00", "EARLY"), line("0100", "D", "200.00")});
  journal(day(5, 2), {line("0200", "D", "100.00", "SHORT"), line("0100", "C", "100.00")});
  journal(day(5, 3), {line("0200", "C", "400.00", "ZEROED"), line("0100", "D", "400.00")});
  journal(day(5, 4), {line("0400", "D", "100.00",
                           "A NARRATION THAT RUNS WELL PAST THE FORTY FIVE CHARACTERS OF A LINE"),
                      line("0100", "C", "100.00")});
  // A display line by its columns: date, narration, debit, credit, balance.
  using cols = std::vector<std::string>;
  auto split = [](const std::string& l) {
    auto at = [&](std::size_t from, std::size_t n) {
      // A trimmed line can end before a column starts, and substr throws when its start lies past
      // the end; such a column counts as blank.
      return from < l.size() ? base::alltrim(l.substr(from, n)) : std::string();
    };
    // The last column begins at 84 and is 15 wide, which makes 99 the full width of a line.
    EXPECT_LE(l.size(), 99u);
    return cols{at(0, 10), at(12, 45), at(58, 12), at(71, 12), at(84, 15)};
  };
  struct kase {
    const char* what;
    const char* code;
    base::date from, to;
    bool opening;
    std::vector<cols> lines;
    const char *dr, *cr, *bal;
  };
  // The totals include the opening line: in the first case 300.00 + 100.00 gives the debit total
  // 400.00, and the credit of 400.00 brings the balance to nil. In the wrapped case the TO prefix
  // counts towards the 45 characters: the first line has 44, and FIVE would take it to 49.
  for (const kase& k : {
           kase{"opening from am_obal and earlier legs, a zero balance as NIL",
                "0200",
                day(5, 1),
                day(5, 31),
                true,
                {{"01/05/2024", "OPENING BALANCE :", "300.00", "", "300.00 DR"},
                 {"02/05/2024", "TO SHORT", "100.00", "", "400.00 DR"},
                 {"03/05/2024", "BY ZEROED", "", "400.00", "- NIL -"}},
                "400.00",
                "400.00",
                "     - NIL -   "},
           kase{"preop N starts at zero",
                "0200",
                day(5, 1),
                day(5, 2),
                false,
                {{"02/05/2024", "TO SHORT", "100.00", "", "100.00 DR"}},
                "100.00",
                "0.00",
                "      100.00 DR"},
           kase{"a from after the to gives the opening alone",
                "0200",
                day(5, 1),
                day(4, 1),
                true,
                {{"01/05/2024", "OPENING BALANCE :", "300.00", "", "300.00 DR"}},
                "300.00",
                "0.00",
                "      300.00 DR"},
           kase{"a credit opening and a narration wrapped at 45",
                "0400",
                day(4, 1),
                day(5, 31),
                true,
                {{"01/04/2024", "OPENING BALANCE :", "", "100.00", "100.00 CR"},
                 {"04/05/2024", "TO A NARRATION THAT RUNS WELL PAST THE FORTY", "100.00", "",
                  "- NIL -"},
                 {"", "FIVE CHARACTERS OF A LINE", "", "", ""}},
                "100.00",
                "100.00",
                "     - NIL -   "},
           kase{"an opening netting to zero shows no line",
                "0400",
                day(5, 5),
                day(5, 31),
                true,
                {},
                "0.00",
                "0.00",
                "     - NIL -   "},
           kase{"a missing account is an empty ledger",
                "0999",
                day(4, 1),
                day(5, 31),
                true,
                {},
                "0.00",
                "0.00",
                "     - NIL -   "},
       }) {
    SCOPED_TRACE(k.what);
    // Every build must replace the lines of the one before; the cases that expect no lines at all
    // would fail on leftovers.
    const statement st = build_actdet(*s, k.code, k.from, k.to, k.opening);
    std::vector<cols> got;
    for (const std::string& l : shown()) got.push_back(split(l));
    EXPECT_EQ(got, k.lines);
    EXPECT_EQ(st.tot_dr.str(2), k.dr);
    EXPECT_EQ(st.tot_cr.str(2), k.cr);
    EXPECT_EQ(st.tot_bal, k.bal);
  }
  // Continuation lines carry no voucher.
  build_actdet(*s, "0400", day(4, 1), day(5, 31), true);
  table::area& a = s->select("actdet");
  // The last row is the second half of the wrapped narration, so its voucher number has to be
  // zero.
  a.go_bottom();
  EXPECT_EQ(a.get("vou_no").number().str(0), "0");
  // The print cursor: one row per entry, a blank side at zero.
  build_actdet(*s, "0200", day(5, 1), day(5, 31), true);
  table::area& lgr = s->select("tmplgr");
  std::vector<std::string> rows;
  for (lgr.go_top(); !lgr.eof(); lgr.skip())
    rows.push_back(base::rtrim(lgr.get("type").text()) + "|" + base::rtrim(lgr.get("desc").text()) +
                   "|" + lgr.get("netbal").number().str(2) + "|" +
                   base::rtrim(lgr.get("dc").text()));
  EXPECT_EQ(rows, (std::vector<std::string>{"OP|TO OPENING BALANCE|300.00|DR",
                                            "JV|TO SHORT|400.00|DR", "JV|BY ZEROED|0.00|"}));
  // The build leaves the account master standing on the account it was asked for.
  EXPECT_EQ(base::rtrim(s->select("actmst").get("am_code").text()), "0200");
}

TEST_F(statement_books, the_panel_lists_four_other_legs_and_never_the_cash_leg) {
  // The credits 10 + 5 x 100 + 90 match the debit of 600. The cash leg comes ahead of the others,
  // so it would take a place in the panel if it were not passed over; six other legs remain for
  // four places.
  journal(day(5, 2),
          {line("0200", "D", "600.00", "SPLIT"), line("0001", "C", "10.00"),
           line("0550", "C", "100.00"), line("0560", "C", "100.00"), line("0570", "C", "100.00"),
           line("0580", "C", "100.00"), line("0590", "C", "100.00"), line("0300", "C", "90.00")});
  // The voucher is found by date, type and number; it is the first journal in a new folder, hence
  // 1.
  const auto lines = other_legs(*s, {day(5, 2), "JV", 1}, "0200", "0001");
  EXPECT_EQ(lines[0], "OTHER                                     100.00 C  ");
  EXPECT_FALSE(lines[3].empty());
  EXPECT_EQ(lines[4], "");
  for (const auto& l : lines) EXPECT_EQ(l.find("CASH"), std::string::npos);
}

TEST_F(statement_books, an_amount_above_nine_digits_widens_its_field) {
  journal(day(5, 6), {line("0300", "D", "1234567890.50", "LARGE"),
                      line("0100", "C", "1234567890.50")});
  const statement st = build_actdet(*s, "0300", day(5, 1), day(5, 31), true);
  ASSERT_EQ(shown().size(), 1u);
  // The amount takes 13 characters where the column has 12, which pushes everything after it to
  // the right, so the tail is compared as it stands rather than by columns. The 14 blanks are the
  // empty credit column and a separator on either side.
  EXPECT_EQ(shown()[0].substr(58), "1234567890.50              1234567890.50 DR");
  EXPECT_EQ(st.tot_bal, "1234567890.50 DR");
  const auto panel = other_legs(*s, {day(5, 6), "JV", 1}, "0100", "0001");
  // Seen from 0100 the panel shows the other account with that leg's own side, D, and the long
  // amount is kept whole here too.
  EXPECT_EQ(base::rtrim(panel[0]), base::padr("SALES", 35) + " 1234567890.50 D");
}

TEST(statement_text, balance_and_wrap) {
  // A negative balance prints as a credit without its sign. Both this and the nil text are 15
  // characters wide, so they line up in the balance column.
  EXPECT_EQ(balance_text(decimal::parse("-12.5")), "       12.50 CR");
  EXPECT_EQ(balance_text(decimal()), "     - NIL -   ");
  EXPECT_EQ(amount_text(decimal::parse("1234567890.5")), "1234567890.50");
  // TO AB fills the width of 5 exactly and the blank at the break is dropped. A word longer than
  // the width is cut, as in the next line.
  EXPECT_EQ(wrap("TO AB CD", 5), (std::vector<std::string>{"TO AB", "CD"}));
  EXPECT_EQ(wrap("ABCDEFGH", 5), (std::vector<std::string>{"ABCDE", "FGH"}));
  // Into lines kept from an earlier call, longer and more of them.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"TO AB CD", {"TO AB", "CD"}},
      {"", {""}},
      {"   ", {""}},
      {"AB CDEFGHIJKL M", {"AB", "CDEFG", "HIJKL", "M"}},
      {"ABCDEFGHIJ", {"ABCDE", "FGHIJ"}},
      {"A  B   CDE FG", {"A B", "CDE", "FG"}},
  };
  std::vector<std::string> lines;
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    // Five old lines are more than any case yields, so wrap has to remove the surplus as well as
    // overwrite longer text.
    lines = {"A LONGER LINE BEFORE", "X", "Y", "Z", "W"};
    wrap(text, 5, lines);
    EXPECT_EQ(lines, want);
    EXPECT_EQ(wrap(text, 5), want);
  }
}

}  // namespace
}  // namespace vemo::ledger::books
