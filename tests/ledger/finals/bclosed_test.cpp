// Book closing: the closing journal 9999 of a table of books, written again and
// removed; after it the books close to zero and the final accounts stay as they were.
#include "ledger/finals/bclosed.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "data/upkeep/trl_diff.h"
#include "final_year.h"
#include "ledger/balance.h"
#include "ledger/document.h"
#include "ledger/finals/trad.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

// Closes small sets of books and compares the closing journal, leg by leg and in order, with what
// is expected. The tests share one path: prepare stores accounts, legs and the set-up row,
// close_books writes the journal, and journal and headers read it back from the voucher tables;
// reopen_books then has to take it away again. The later tests look at the warnings, at a large
// year, and at a generated year whose final accounts are worked out before and after closing.
const base::date mar31(2025, 3, 31), jun1(2024, 6, 1);

// A leg of the closing journal as a line: account, side, amount, narration.
struct jline {
  // The amount is kept as text with two decimals, so expected lines can be written as they would
  // print.
  std::string code, dc, amt, desc;
  bool operator==(const jline&) const = default;
};
std::ostream& operator<<(std::ostream& os, const jline& l) {
  return os << l.code << " " << l.dc << " " << l.amt << " [" << l.desc << "]";
}

// Reads the closing journal of one day in its stored order. An empty result means that there is
// none on that day, which the tests use to show that it was removed.
std::vector<jline> journal(table::session& s, base::date day) {
  std::vector<jline> out;
  const stored_voucher v = load_voucher(s, {day, "JV", closing_number});
  auto& vou = data::use_indexed(s, "vou_trn");
  auto it = v.rows.find("vou_trn");
  if (it == v.rows.end()) return out;
  for (const auto& [r, bytes] : it->second) {
    // The voucher's rows are keyed by record number, so the area is moved straight to each record.
    vou.go(r);
    // Checked for every leg read, so each test that reads a journal also proves its tag.
    EXPECT_EQ(base::rtrim(vou.get("vou_sptag").text()), "AT");
    out.push_back({base::rtrim(vou.get("vou_acode").text()), vou.get("vou_dc").text(),
                   vou.get("vou_amt").number().str(2), base::rtrim(vou.get("vou_desc").text())});
  }
  return out;
}
// Counts the vou_mst records of the journal, to show that a second closing leaves one header and
// not two.
size_t headers(table::session& s, base::date day) {
  const stored_voucher v = load_voucher(s, {day, "JV", closing_number});
  auto it = v.rows.find("vou_mst");
  return it == v.rows.end() ? 0 : it->second.size();
}

struct closing_case {
  const char* name;
  // These accounts come on top of the three that closing_accounts supplies, so a case lists only
  // its own.
  std::vector<changes> accounts, legs;
  const char* gpamt;
  const char* pvt_yn;
  std::vector<jline> want;
};

changes setup_row(const char* gpamt) {
  return {{"bc_pl", value("9000")}, {"bc_td", value("9100")}, {"gpamt", decimal::parse(gpamt)}};
}
std::vector<changes> closing_accounts() {
  return {acct("0001", "CASH", "1002", "0"), acct("9000", "P&L CLOSED A/C", "1302", "0"),
          acct("9100", "TRADING CLOSING A/C", "1301", "0")};
}

// The want lines are not used here; callers that only need the books leave them empty.
void prepare(final_book& b, table::session& s, const closing_case& c) {
  std::vector<changes> as = closing_accounts();
  for (const auto& a : c.accounts) as.push_back(a);
  b.rows(s, "actmst", as);
  b.rows(s, "vou_trn", c.legs);
  b.rows(s, "setup", {setup_row(c.gpamt)});
  b.rows(s, "bsheet", {{{"pvt_yn", value(c.pvt_yn)}}});
}

TEST(bclosed, a_table_of_closings) {
  // Each account is brought to zero by a leg on the side opposite its balance, with a counter leg
  // on 9000 or 9100. The credit balance of 0920 goes before the debit one of 0910, although its
  // code is higher. For stock, 1000 goes out and 1500 comes in, which leaves 9100 with 500 on the
  // credit side. A gpamt of -250 debits 9000 and credits 9100. In the reserve case 0301 receives
  // 300 and bears the dividend of 40, a net 260.
  const std::vector<closing_case> cs = {
      {"expense_and_income",
       {acct("0910", "RENT", "1302", "0"), acct("0920", "COMMISSION", "1302", "0")},
       {vleg("0910", "D", "500.00", jun1), vleg("0001", "C", "500.00", jun1),
        vleg("0920", "C", "300.00", jun1), vleg("0001", "D", "300.00", jun1)},
       "0",
       "N",
       {{"0920", "D", "300.00", "AMT TRF. TO PROFIT & LOSS A/C"},
        {"9000", "C", "300.00", "AMT TRF. FROM COMMISSION"},
        {"0910", "C", "500.00", "AMT TRF. TO PROFIT & LOSS A/C"},
        {"9000", "D", "500.00", "AMT TRF. FROM RENT"}}},
      {"opening_and_closing_stock",
       {acct("0400", "OPENING STOCK", "1400", "1000.00", {{"am_dummy", decimal(1500)}})},
       {},
       "0",
       "N",
       {{"0400", "C", "1000.00", "AMT TRF. TO TRADING A/C"},
        {"9100", "D", "1000.00", "AMT TRF. FROM OPENING STOCK"},
        {"0400", "D", "1500.00", "CLOSING STOCK"},
        {"9100", "C", "1500.00", "CLOSING STOCK"}}},
      {"partner_and_gross_profit",
       {acct("0201", "A PARTNER", "0200", "0", {{"am_dummy", decimal(700)}})},
       {},
       "-250.00",
       "N",
       {{"0201", "C", "700.00", "NET PROFIT TRFD. FROM P & L A/C"},
        {"9000", "D", "700.00", "AMT OF P & L OF A PARTNER"},
        {"9000", "D", "250.00", "AMT OF GROSS PROFIT"},
        {"9100", "C", "250.00", "AMT OF GROSS PROFIT"}}},
      // Private-limited: the profit on bc_pl goes to the first reserve.
      {"to_reserve",
       {acct("0301", "GENERAL RESERVE", "0300", "-100.00"), acct("0920", "COMMISSION", "1302", "0"),
        acct("1300", "DIVIDEND", "1303", "0")},
       {vleg("0920", "C", "300.00", jun1), vleg("0001", "D", "300.00", jun1),
        vleg("1300", "D", "40.00", jun1), vleg("0001", "C", "40.00", jun1)},
       "0",
       "Y",
       {{"0920", "D", "300.00", "AMT TRF. TO PROFIT & LOSS A/C"},
        {"9000", "C", "300.00", "AMT TRF. FROM COMMISSION"},
        {"9000", "D", "300.00", "AMT TRF. TO RESERVE & SURPLUS"},
        {"0301", "C", "300.00", "AMT TRF. TO PROFIT & LOSS A/C"},
        {"1300", "C", "40.00", "AMT TRF. RESERVE & SURPLUS"},
        {"0301", "D", "40.00", "AMT TRF. FROM DIVIDEND"}}},
      // Only bc_pl among the profit and loss natures: nothing to write.
      {"nothing",
       {},
       {vleg("9000", "D", "10.00", jun1), vleg("0001", "C", "10.00", jun1)},
       "0",
       "N",
       {}},
  };
  for (const closing_case& c : cs) {
    SCOPED_TRACE(c.name);
    final_book b(std::string("finals_close_") + c.name);
    auto s = b.session();
    prepare(b, *s, c);
    for (int round = 0; round < 2; ++round) {  // Proceed twice: one journal, the same lines
      const closing_outcome o = close_books(*s, b.ctx, mar31);
      EXPECT_TRUE(o.stopped.empty());
      EXPECT_EQ(journal(*s, mar31), c.want) << round;
      // With no legs to write there must be no header either, and the books do not count as
      // closed.
      EXPECT_EQ(headers(*s, mar31), c.want.empty() ? 0u : 1u);
      EXPECT_EQ(books_closed(*s), !c.want.empty());
    }
    // Also run for the case that wrote nothing, where reopening has to go through without a
    // journal to remove.
    reopen_books(*s, b.ctx);
    EXPECT_TRUE(journal(*s, mar31).empty());
    EXPECT_EQ(headers(*s, mar31), 0u);
    EXPECT_FALSE(books_closed(*s));
  }
}

// Blanks one of the two closing accounts at a time. The outcome must name the missing one, and the
// books must stay open.
TEST(bclosed, stops_without_the_closing_accounts) {
  for (const char* missing : {"bc_pl", "bc_td"}) {
    final_book b(std::string("finals_close_missing_") + missing);
    auto s = b.session();
    b.rows(*s, "actmst", closing_accounts());
    changes row = setup_row("100");
    // Only the column under test is emptied; the other keeps its account, so the message can come
    // from one cause alone.
    for (auto& [col, v] : row)
      if (col == missing) v = value("");
    b.rows(*s, "setup", {row});
    const closing_outcome o = close_books(*s, b.ctx, mar31);
    EXPECT_EQ(o.stopped, std::string(missing) == "bc_pl" ? pl_undefined : td_undefined);
    EXPECT_FALSE(books_closed(*s));
  }
}

TEST(bclosed, proceed_on_another_date_replaces_and_delete_clears_every_tag) {
  final_book b("finals_close_dates");
  auto s = b.session();
  prepare(
      b, *s,
      {"",
       {acct("0910", "RENT", "1302", "0")},
       {vleg("0910", "D", "500.00", jun1), vleg("0001", "C", "500.00", jun1, "DEPR. INTT."),
        vleg("0001", "D", "1.00", jun1, "", "AT", 7), vleg("0910", "C", "1.00", jun1, "", "AT", 7)},
       "0",
       "N",
       {}});
  const closing_outcome o = close_books(*s, b.ctx, base::date(2025, 3, 30));
  EXPECT_TRUE(o.warnings.empty());
  close_books(*s, b.ctx, mar31);
  // The journal is found by its date, so the one of 30 March has to be removed and not just
  // overwritten by the one of 31 March.
  EXPECT_TRUE(journal(*s, base::date(2025, 3, 30)).empty());
  // One account to close makes two legs: RENT and its counter leg on 9000.
  EXPECT_EQ(journal(*s, mar31).size(), 2u);
  // Clears the tag of voucher 7 as well. The balance below shows it: with closing legs left out, a
  // voucher still tagged would be skipped and RENT would stand at 500, but it counts again and
  // makes 500 - 1 = 499.
  reopen_books(*s, b.ctx);
  EXPECT_FALSE(books_closed(*s));
  // The other tagged voucher is an ordinary journal now.
  EXPECT_EQ(balance_to(*s, "0910", mar31, closing_legs::left_out), decimal::parse("499.00"));
}

// The words are found in any case and anywhere in the narration (its last
// bytes too), in legs dated up to the closing date only.
TEST(bclosed, finds_depreciation_and_interest_in_any_narration) {
  // 67 + 5 = 72 characters, with the word at the very end, so a search that stops short of the
  // last bytes would miss it.
  const std::string at_the_end = std::string(67, 'X') + "depr.";
  struct warn_case {
    const char* name;
    std::vector<std::pair<std::string, base::date>> narrations;
    std::vector<std::string> want;
  };
  // The closing date is set a day before the year's end, which leaves room for a leg that is later
  // but still within the year.
  const base::date after(2025, 3, 31), closing(2025, 3, 30);
  const std::vector<warn_case> cases = {
      {"lower case depreciation", {{"depr. on car", jun1}}, {no_interest}},
      {"interest in mixed case", {{"BY Interest PAID", jun1}}, {no_depr}},
      {"intt after words of D and I", {{"DISCOUNT DIRECT intt", jun1}}, {no_depr}},
      {"each word in a leg of its own", {{"INTT", jun1}, {"x DEPR.", jun1}}, {}},
      {"the last bytes of a full narration", {{at_the_end, jun1}}, {no_interest}},
      {"DEPR without its point, INTERES", {{"DEPR ON CAR INTERES", jun1}}, {no_depr, no_interest}},
      {"a leg after the closing date", {{"DEPR. INTT.", after}}, {no_depr, no_interest}},
  };
  for (const warn_case& c : cases) {
    final_book b("finals_close_words");
    auto s = b.session();
    std::vector<changes> legs;
    for (const auto& [desc, day] : c.narrations) {
      legs.push_back(vleg("0910", "D", "5.00", day));
      // Only the cash leg carries the narration, so the words must be looked for in legs of any
      // account and not just those being closed.
      legs.push_back(vleg("0001", "C", "5.00", day, desc.c_str()));
    }
    prepare(b, *s, {"", {acct("0910", "RENT", "1302", "0")}, legs, "0", "N", {}});
    EXPECT_EQ(close_books(*s, b.ctx, closing).warnings, c.want) << c.name;
  }
}

TEST(bclosed, warns_of_missing_depreciation_and_interest) {
  final_book b("finals_close_warn");
  auto s = b.session();
  prepare(b, *s, {"", {}, {}, "0", "N", {}});
  // With no legs there are no narrations at all, and both warnings are due.
  const closing_outcome o = close_books(*s, b.ctx, mar31);
  EXPECT_EQ(o.warnings, (std::vector<std::string>{no_depr, no_interest}));
}

// A year large enough to be read in parts side by side: the earlier closing
// journal and the words of depreciation and interest, all in the last rows, are
// found by the pass that sums the balances.
TEST(bclosed, a_large_year_finds_its_last_rows) {
  final_book b("finals_close_large");
  auto s = b.session();
  std::vector<changes> legs;
  // 20000 legs in all, which bring RENT to 10000 x 5 = 50000. The narration holds neither word, so
  // the first closing warns of both.
  for (int i = 0; i < 10000; ++i) {
    legs.push_back(vleg("0910", "D", "5.00", jun1, "RENT PAID"));
    legs.push_back(vleg("0001", "C", "5.00", jun1, "RENT PAID"));
  }
  prepare(b, *s, {"", {acct("0910", "RENT", "1302", "0")}, legs, "0", "N", {}});
  const base::date mar30(2025, 3, 30);
  EXPECT_EQ(close_books(*s, b.ctx, mar30).warnings,
            (std::vector<std::string>{no_depr, no_interest}));
  // The journal of 30 March must exist at this point, or finding it empty later would prove
  // nothing.
  ASSERT_EQ(journal(*s, mar30).size(), 2u);
  // Stored after the first closing, so both words and the stray tagged voucher follow the earlier
  // journal at the end of the table.
  b.rows(
      *s, "vou_trn",
      {vleg("0910", "D", "5.00", jun1), vleg("0001", "C", "5.00", jun1, "DEPR. INTT."),
       vleg("0001", "D", "1.00", jun1, "", "AT", 7), vleg("0910", "C", "1.00", jun1, "", "AT", 7)});
  EXPECT_TRUE(close_books(*s, b.ctx, mar31).warnings.empty());
  EXPECT_TRUE(journal(*s, mar30).empty());
  // 50000 + 5 = 50005. Neither the 50000 credited by the earlier journal nor the 1.00 of the
  // tagged voucher 7 is taken off, so tagged legs stay out of the balance being closed.
  EXPECT_EQ(journal(*s, mar31),
            (std::vector<jline>{{"0910", "C", "50005.00", "AMT TRF. TO PROFIT & LOSS A/C"},
                                {"9000", "D", "50005.00", "AMT TRF. FROM RENT"}}));
}

// The final accounts of the generated year, their work amounts stored.
run final_accounts(table::session& s, const final_book& b) {
  final_books books(s, mar31);
  run r;
  r.opt.clubpur = r.opt.clubsale = r.opt.inc_exp = r.opt.pvt_yn = "N";
  r.opt.divpf = r.opt.drlst = r.opt.crlst = r.opt.unsec = r.opt.depshin = r.opt.capshin = "Y";
  r.year = b.year();
  r.clstk = decimal::parse("12345.67");
  trad(books, r);
  final(books, r);
  // Stored last, once trad and final have both worked on the same run.
  store_work(s, r);
  return r;
}

// Compares the rows in order by the names, details and amounts of both sides; a different number
// of rows is a difference at once, which also keeps the index below within both lists.
bool same(const std::vector<bshdet_row>& x, const std::vector<bshdet_row>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i].aname != y[i].aname || x[i].lname != y[i].lname || x[i].adet != y[i].adet ||
        x[i].aamt != y[i].aamt || x[i].ldet != y[i].ldet || x[i].lamt != y[i].lamt)
      return false;
  return true;
}

TEST(bclosed, a_generated_year_closes_to_zero_and_its_final_accounts_stay) {
  final_book b("finals_close_year");
  auto s = b.session();
  const generated_year g = make_year(b, *s, false);
  // The gross profit starts at 0 here; the set-up row only has to name the two closing accounts
  // before the final accounts are worked out.
  b.rows(*s, "setup", {setup_row("0")});
  // Taken while no closing journal exists, as the measure for the second run below.
  const run before = final_accounts(*s, b);
  ASSERT_FALSE(before.not_tally);
  const closing_outcome o = close_books(*s, b.ctx, mar31);
  ASSERT_TRUE(o.stopped.empty());
  ASSERT_GT(o.legs, 10u);
  // Both sides are summed from the journal as stored. Equal sums alone would also hold for an
  // empty journal, so the total must not be zero either.
  decimal dr, cr;
  for (const jline& l : journal(*s, mar31)) (l.dc == "D" ? dr : cr) += decimal::parse(l.amt);
  EXPECT_EQ(dr, cr);
  EXPECT_FALSE(dr.is_zero());
  // Accounts of these six types must have nothing left once the closing legs are counted in.
  for (const gen_account& a : g.accounts)
    for (const char* t : {"1201", "1202", "1301", "1302", "1500", "1600"})
      if (a.type == t) {
        EXPECT_TRUE(balance_to(*s, a.code, base::date(), closing_legs::counted).is_zero())
            << a.code << " " << a.type;
      }
  // Worked out again with the journal in the books. The result can only be the same if the closing
  // legs are left out, because with them counted these accounts stand at zero.
  const run after = final_accounts(*s, b);
  EXPECT_TRUE(same(before.bshdet, after.bshdet));
  EXPECT_EQ(before.netpf, after.netpf);
  EXPECT_TRUE(data::trl_diff_lines(*s, b.ctx.year.org_fdt, mar31).empty());
  // A second Proceed writes the same journal.
  const std::vector<jline> first = journal(*s, mar31);
  // If the second closing took the first journal's legs into the balances, it would find zeros and
  // write nothing for those accounts.
  close_books(*s, b.ctx, mar31);
  EXPECT_EQ(journal(*s, mar31), first);
}

}  // namespace
}  // namespace vemo::ledger::finals
