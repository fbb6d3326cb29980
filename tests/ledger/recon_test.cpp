/*
 * Checks the bank reconciliation statement and the list through which clearing dates are entered.
 * The tests post legs on bank account 0200, then either run rec_stat and compare fixed columns of
 * its lines, or build a recon_list and write dates with set_clearing. The statement starts from
 * the book balance, takes off debits the bank has not cleared by the date and adds back such
 * credits. The code under test and the test bodies share one session, so a row altered directly in
 * vou_trn is what the next call meets.
 */
#include "ledger/books/recon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cash_folder.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

class recon_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_recon"};

  // The bank account is left out here because its opening balance differs from test to test;
  // bank() has to run before a statement is asked for.
  recon_test() {
    f.account("0001", "CASH IN HAND", "1002", "0");
    f.account("0100", "RAM TRADERS", "1004", "0");
  }
  // A negative opening balance is a credit one: "-1000" leads to a statement ending in 1,000.00
  // Cr.
  void bank(const char* obal) { f.account("0200", "STATE BANK OF INDIA", "1003", obal); }
  // A bank leg and its other leg on `party`, with the same narration and amount.
  void pair(date d, const char* type, int no, const char* dc, const char* amt,
            const std::string& desc, date cleared = {}, const char* party = "0100") {
    // The clearing date goes on the bank leg alone. The second leg takes the opposite side, so the
    // pair balances, and its account supplies the party name shown behind the narration.
    f.leg(d, type, no, "0200", dc, amt, "T", desc, {{"vou_cleaon", value(cleared)}});
    f.leg(d, type, no, party, *dc == 'D' ? "C" : "D", amt, "T", desc);
  }
  // Mode 1 makes the screen form and mode 2 the printed one, which breaks into pages.
  std::vector<std::string> statement(date as_on, int mode = 1) {
    return vemo::testing::cash_folder::lines(rec_stat(*f.s, f.ctx, mode, as_on, "0200"));
  }
  static bool has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // The text column (14-53) of the body rows.
  static std::vector<std::string> texts(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // Index 8 is the first body row, after one empty line and seven heading lines; the full rule
    // of 96 dashes ends the body. Trimming on the right alone keeps the indent that a cut
    // narration is expected to show.
    for (size_t i = 8; i < lines.size() && lines[i] != std::string(96, '-'); ++i)
      if (lines[i].size() > 53 && lines[i][11] == '|')
        out.push_back(base::rtrim(lines[i].substr(13, 40)));
    return out;
  }
};

TEST_F(recon_test, the_statement_of_the_edge_cases) {
  struct leg {
    date d;
    const char* dc;
    const char* amt;
    std::string desc;
    date cleared;
  };
  struct edge {
    const char* what;
    const char* obal;
    std::vector<leg> legs;
    std::vector<std::string> texts;  // the body rows' texts, in order
    std::string balance, side;       // of the "Balance :" line
  };
  const date as_on(2024, 6, 30);
  const std::string long_narr = "CHQ 456789 FOR THE RENT OF THE GODOWN AT LUDHIANA";  // 49
  // The balances follow from book less uncleared debits plus uncleared credits. Deposit and
  // cheque: 8500 + 2000 - 500 = 10000 in the books, then - 2000 + 500 gives 8,500.00 Dr. In the
  // first case the books hold 300 and the 100 cleared a day late comes off, leaving 200.00. A zero
  // balance is marked Dr.
  const std::vector<edge> edges = {
      {"cleared after the date: listed; on it: not",
       "0",
       {{date(2024, 5, 1), "D", "100", "AFTER", date(2024, 7, 1)},
        {date(2024, 5, 2), "D", "200", "ON THE DATE", as_on}},
       {"Balance as on 30/06/2024", "Entries Debited, But Not Credit in Bank", "AFTER RAM TRADERS"},
       "200.00",
       "Dr"},
      {"dated after the date: neither listed nor counted",
       "0",
       {{date(2024, 7, 1), "C", "100", "LATER", {}}},
       {"Balance as on 30/06/2024"},
       "0.00",
       "Dr"},
      {"a credit section without a debit one; a credit balance",
       "-1000",
       {{date(2024, 4, 9), "C", "250", "CHQ 1", {}}},
       {"Balance as on 30/06/2024", "Entries Credited, But Not Debit in Bank", "CHQ 1 RAM TRADERS"},
       "1,000.00",
       "Cr"},
      {"deposit and cheque not cleared",
       "8500",
       {{date(2024, 4, 5), "D", "2000", "DEPOSIT", {}},
        {date(2024, 4, 6), "C", "500", "CHQ 2", {}}},
       {"Balance as on 30/06/2024", "Entries Debited, But Not Credit in Bank",
        "DEPOSIT RAM TRADERS", "Entries Credited, But Not Debit in Bank", "CHQ 2 RAM TRADERS"},
       "8,500.00",
       "Dr"},
      {"a narration past 42 characters is cut and gets no party",
       "0",
       {{date(2024, 4, 5), "C", "50", long_narr, {}}},
       {"Balance as on 30/06/2024", "Entries Credited, But Not Debit in Bank",
        "   " + long_narr.substr(0, 37)},
       "0.00",
       "Dr"},
  };
  for (const edge& e : edges) {
    SCOPED_TRACE(e.what);
    f.s->close_all();
    // The cases share one folder, so the rows of the case before must go or they would count in
    // this balance. Account 0001 goes too and is not entered again, as no case posts to it.
    for (const char* t : {"actmst", "vou_trn"}) {
      auto& a = data::open(*f.s, t);
      for (a.go_top(); !a.eof(); a.skip()) a.delete_row();
    }
    f.account("0100", "RAM TRADERS", "1004", "0");
    bank(e.obal);
    int no = 0;
    for (const leg& l : e.legs) pair(l.d, "JV", ++no, l.dc, l.amt, l.desc, l.cleared);
    const auto lines = statement(as_on);
    EXPECT_EQ(texts(lines), e.texts);
    // The sizes are unsigned: with fewer than three lines the subtractions below would wrap round
    // to a huge index.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], std::string(96, '-'));
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 56),
              std::string(10, ' ') + " | " + base::padr("Balance :", 40) + " | ");
    // The total column starts at offset 74 and is 15 wide; the side follows at 92, after a
    // separator.
    EXPECT_EQ(base::alltrim(lines[lines.size() - 2].substr(74, 15)), e.balance);
    EXPECT_EQ(lines[lines.size() - 2].substr(89), " | " + e.side + " |");
  }
}

TEST_F(recon_test, the_balance_row_shows_the_book_balance_as_amount_and_total) {
  bank("10000");
  pair(date(2024, 4, 5), "JV", 1, "D", "2000", "DEPOSIT");
  const auto lines = statement(date(2024, 6, 30));
  // 10000 opening plus the 2000 deposit: the first row is the book balance, so a leg the bank has
  // not cleared is still in it.
  EXPECT_EQ(lines[8],
            "           | Balance as on 30/06/2024                 |       12,000.00 |"
            "       12,000.00 | Dr |" +
                std::string(15, ' ') + "0");
  // The entry's key after column 96, for the viewer.
  EXPECT_EQ(lines[10].substr(96), "20240405JV     1");
}

TEST_F(recon_test, the_screen_and_the_printed_statement_byte_by_byte) {
  // The books come to 10000 + 2000 - 500 + 300 - 300 + 100 - 250 = 11350; the 999 is dated too
  // late to count. Uncleared are debits of 2100 and credits of 750, so the bank side is back at
  // 10000.
  bank("10000");
  pair(date(2024, 4, 5), "CV", 1, "D", "2000", "BY CASH DEPOSIT", {}, "0001");
  pair(date(2024, 4, 10), "JV", 1, "C", "500", "CHQ NO 123456 TO RAM");
  pair(date(2024, 4, 12), "JV", 2, "D", "300", "CLEARED BEFORE", date(2024, 4, 15));
  pair(date(2024, 4, 20), "JV", 1, "C", "300", "CLEARED ON THE DATE", date(2024, 6, 30));
  pair(date(2024, 4, 25), "JV", 1, "D", "100", "CLEARED AFTER", date(2024, 7, 2));
  pair(date(2024, 5, 3), "JV", 1, "C", "250",
       "CHQ NO 654321 TO RAM TRADERS FOR THE GODOWN RENT OF APRIL");
  pair(date(2024, 7, 1), "JV", 1, "D", "999", "AFTER THE DATE");
  const auto screen = rec_stat(*f.s, f.ctx, 1, date(2024, 6, 30), "0200");
  // Whole files are compared, so a change of one blank in the layout needs the stored fixture
  // changed with it.
  EXPECT_EQ(vemo::testing::file_bytes(screen),
            vemo::testing::fixture_bytes("books/reconsil_screen.prn"));
  f.ctx.year.org_ptr = "L";
  const auto printed = rec_stat(*f.s, f.ctx, 2, date(2024, 6, 30), "0200");
  EXPECT_EQ(vemo::testing::file_bytes(printed),
            vemo::testing::fixture_bytes("books/reconsil_print.prn"));
}

TEST_F(recon_test, pages_hold_51_rows_and_continue) {
  bank("0");
  // Sixty cheques with the balance row and the section heading make 62 rows, enough to pass the 51
  // of one page. The last is dated 31 May, within the statement's date.
  for (int i = 1; i <= 60; ++i)
    pair(date(2024, 4, 1) + i, "JV", 1, "C", "1", "CHQ " + std::to_string(i));
  const auto lines = statement(date(2024, 6, 30), 2);
  // 1 empty, 7 heading, 51 rows, then the continuation line.
  EXPECT_EQ(lines[59], base::padl(" Continued to next page ---", 96, '-'));
  EXPECT_NE(lines[60].find("Page #   2"), std::string::npos);
  // The file was written by the statement call above. Its raw bytes show that the form feed comes
  // straight after the continuation text, ahead of the line end and the printer codes.
  const std::string bytes = vemo::testing::file_bytes(base::report_folder() / "RECONSIL.PRN");
  EXPECT_NE(bytes.find("Continued to next page ---\f\r\n\x1bP\x12\x1bM"), std::string::npos);
}

TEST_F(recon_test, on_random_clearing_dates_the_balance_is_the_recompute) {
  bank("12345.67");
  // The fixed seed gives the same 400 legs on every run, so a failure can be repeated.
  std::mt19937 rnd(79);
  const date first(2024, 4, 1);
  decimal book, uncleared_dr, uncleared_cr;
  const date as_on(2024, 11, 30);
  for (int i = 0; i < 400; ++i) {
    // Dates run to 25 January 2025, past the statement's date, so legs that must be ignored are
    // among them.
    const date d = first + long(rnd() % 300);
    const bool debit = rnd() % 2;
    const decimal amt = decimal::from_units(1 + rnd() % 5000000, 2);
    date cleared;
    // About two legs in three get a clearing date, 0 to 39 days after their own; the rest stay
    // uncleared.
    if (rnd() % 3) cleared = d + long(rnd() % 40);
    f.leg(d, "JV", i + 1, "0200", debit ? "D" : "C", amt.str(2).c_str(), "T", "LEG",
          {{"vou_cleaon", value(cleared)}});
  }
  // The independent recompute, straight over the rows.
  book = decimal::parse("12345.67");
  auto& v = data::open(*f.s, "vou_trn");
  for (v.go_top(); !v.eof(); v.skip()) {
    if (v.text("vou_acode") != "0200" || as_on < v.day("vou_date")) continue;
    const decimal a = v.number("vou_amt");
    const bool debit = v.text("vou_dc") == "D";
    book += debit ? a : -a;
    const date c = v.day("vou_cleaon");
    // A leg cleared on 30 November is done with and skipped; one cleared on 1 December, or with no
    // date, counts as uncleared.
    if (!c.empty() && !(as_on < c)) continue;
    (debit ? uncleared_dr : uncleared_cr) += a;
  }
  const decimal bank_side = book - uncleared_dr + uncleared_cr;
  const auto lines = statement(as_on, 2);
  const std::string last = lines[lines.size() - 2];
  // The amount is printed without a sign; the side column carries it, hence the negation here and
  // the Dr or Cr check below.
  EXPECT_EQ(base::alltrim(last.substr(74, 15)),
            base::indian(bank_side.sign() < 0 ? -bank_side : bank_side, 2));
  EXPECT_EQ(last.substr(92, 2), bank_side.sign() < 0 ? "Cr" : "Dr");
}

TEST_F(recon_test, a_clearing_date_outside_the_year_is_refused) {
  const auto& y = f.ctx.year;
  struct edge {
    date d;
    bool refused;
  };
  // Both end days of the year are accepted, and so is an empty date, which is how a clearing date
  // is taken off again.
  for (const edge& e :
       std::vector<edge>{{{}, false},
                         {date(2024, 4, 1), false},
                         {date(2025, 3, 31), false},
                         {date(2025, 4, 1), true},  // a March cheque cleared in April
                         {date(2024, 3, 31), true}}) {
    SCOPED_TRACE(e.d.dmy());
    const auto r = clearing_refused(e.d, y);
    EXPECT_EQ(r.has_value(), e.refused);
    if (r) {
      EXPECT_EQ(*r, "Date is Out of Financial Year");
    }
  }
  // Here an empty date is refused, unlike for clearing: a statement needs its day.
  EXPECT_EQ(*as_on_refused({}, y), "Enter Date ");
  EXPECT_EQ(*as_on_refused(date(2025, 4, 1), y), "Date out of Financial Year");
  // A day after the year's end falls back to its last day; one inside the year is kept.
  EXPECT_EQ(as_on_default(date(2026, 1, 1), y), date(2025, 3, 31));
  EXPECT_EQ(as_on_default(date(2024, 9, 1), y), date(2024, 9, 1));
}

TEST_F(recon_test, the_views_pending_and_the_write_of_a_date) {
  bank("500");
  pair(date(2024, 4, 5), "JV", 1, "D", "2000", "DEPOSIT");
  pair(date(2024, 4, 6), "JV", 2, "C", "500", "CHQ 2", date(2024, 4, 9));
  pair(date(2024, 4, 7), "JV", 3, "C", "70", "CHQ 3");
  recon_list l;
  l.build(*f.s, "0200");
  struct edge {
    recon_view v;
    bool pending;
    std::vector<std::string> descs;
  };
  for (const edge& e : std::vector<edge>{{recon_view::both, false, {"DEPOSIT", "CHQ 2", "CHQ 3"}},
                                         {recon_view::both, true, {"DEPOSIT", "CHQ 3"}},
                                         {recon_view::debit, false, {"DEPOSIT"}},
                                         {recon_view::credit, true, {"CHQ 3"}}}) {
    l.show(e.v, e.pending);
    std::vector<std::string> d;
    for (int r = 0; r < l.rows(); ++r) d.push_back(l.row(r).desc);
    EXPECT_EQ(d, e.descs);
  }
  EXPECT_EQ(party_of(*f.s, l.legs()[0]), "RAM TRADERS");
  // 500 + 2000 - 500 - 70 = 1930: cleared or not, every leg counts in this balance.
  EXPECT_EQ(balance_label(year_balance(*f.s, "0200")), "BALANCE :-      1930.00 DR");
  EXPECT_EQ(balance_label(decimal(-5)), "BALANCE :-         5.00 CR");

  l.show(recon_view::both, true);
  // Row numbers belong to the view shown, not to the list: row 1 of the pending view is CHQ 3,
  // which is legs()[2] below.
  ASSERT_TRUE(set_clearing(*f.s, l.row(1), date(2024, 5, 1)));
  EXPECT_EQ(l.rows(), 2);  // the row stays until the view is pressed again
  l.build(*f.s, "0200");
  l.show(recon_view::both, true);
  ASSERT_EQ(l.rows(), 1);
  EXPECT_EQ(l.row(0).desc, "DEPOSIT");
  // Only vou_cleaon changed; an empty date clears it again.
  auto& v = data::open(*f.s, "vou_trn");
  v.go(l.legs()[2].recno);
  EXPECT_EQ(v.day("vou_cleaon"), date(2024, 5, 1));
  EXPECT_EQ(v.text("vou_desc"), "CHQ 3");
  bank_leg third = l.legs()[2];
  ASSERT_TRUE(set_clearing(*f.s, third, {}));
  v.go(l.legs()[2].recno);
  EXPECT_TRUE(v.day("vou_cleaon").empty());
}

TEST_F(recon_test, a_leg_changed_or_removed_since_it_was_read_is_not_written) {
  bank("0");
  pair(date(2024, 4, 5), "JV", 1, "D", "2000", "DEPOSIT");
  recon_list l;
  l.build(*f.s, "0200");
  l.show(recon_view::both, false);
  bank_leg changed = l.row(0);
  // Both copies are taken before the row is touched, so they keep the amount of 2000 as a user's
  // open list would.
  bank_leg removed = l.row(0);
  auto& v = data::open(*f.s, "vou_trn");
  v.go(changed.recno);
  // The row now holds 2100 against the copy's 2000, which is enough for set_clearing to return
  // false and leave the date empty.
  v.replace("vou_amt", decimal(2100));
  EXPECT_FALSE(set_clearing(*f.s, changed, date(2024, 5, 1)));
  v.go(removed.recno);
  EXPECT_TRUE(v.day("vou_cleaon").empty());
  v.delete_row();
  l.build(*f.s, "0200");
  EXPECT_EQ(l.legs().size(), 0u);
  EXPECT_FALSE(set_clearing(*f.s, removed, date(2024, 5, 1)));
  // A clearing date another user set on the same leg is no change of the voucher.
  pair(date(2024, 4, 6), "JV", 2, "D", "10", "AGAIN");
  l.build(*f.s, "0200");
  bank_leg mine = l.legs()[0];
  v.go(mine.recno);
  // The date is put straight into the row behind the copy's back. The write still goes through, so
  // a differing clearing date must stay out of the comparison that detects a changed leg.
  v.replace("vou_cleaon", value(date(2024, 4, 8)));
  EXPECT_TRUE(set_clearing(*f.s, mine, date(2024, 4, 9)));
}

}  // namespace
}  // namespace vemo::ledger::books
