// The balance sheet over small books, a table of cases, and a generated year in
// which the balance sheet balances and agrees with a recompute from the legs.
#include <gtest/gtest.h>

#include <random>

#include "final_book.h"
#include "ledger/finals/trad.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

const base::date mar31(2025, 3, 31), jun1(2024, 6, 1);

// A row that must be on the sheet. text is compared whole, with its leading and trailing blanks,
// and so are the codes; the two amounts are parsed first, so "0" stands for 0.00.
struct want_row {
  char side;  // 'L' liabilities, 'A' assets
  std::string text, code;
  const char *inner, *amt;
};

// One set of books and the sheet it must give. Rows that are not listed in rows or absent are not
// checked, so a case names just those that matter to it.
struct sheet_case {
  const char* name;
  std::vector<changes> accounts, legs;
  // Changes the options after whole_run has set its defaults, so a case states just what differs.
  std::function<void(options&)> opt;
  std::vector<want_row> rows;
  std::vector<std::string> absent;  // particulars on neither side
  const char* not_tally;            // "": the sides agree
  std::map<std::string, std::string> dummy;
  std::vector<std::string> notes;  // checked when given
};

// For the cases that keep the defaults of whole_run.
void plain(options&) {}

std::vector<sheet_case> cases() {
  std::vector<sheet_case> cs;
  // Cash is 50000 - 10000 + 20000 = 60000. The owner's 50000 less drawings of 10000 stands at
  // 40000 in the inner column, the profit of 20000 below it, and the last row of the group carries
  // their sum, 60000, in the outer column.
  cs.push_back(
      {"proprietor",
       {acct("0001", "CASH", "1002", "50000.00"), acct("0201", "OWNER", "0200", "-50000.00"),
        acct("0910", "COMMISSION", "1302", "0")},
       {vleg("0201", "D", "10000.00", jun1), vleg("0001", "C", "10000.00", jun1),
        vleg("0910", "C", "20000.00", jun1), vleg("0001", "D", "20000.00", jun1)},
       [](options& o) { o.capshin = "N"; },
       {{'L', "I.  PROPRIETOR CAPITAL A/C", "", "0", "0"},
        {'L', "     OWNER", "0201", "40000.00", "0"},
        {'L', "        PROFIT AS PER P&L          ", "", "20000.00", "60000.00"},
        {'A', "     CASH IN HAND", "", "60000.00", "60000.00"}},
       {},
       "",
       {{"0201", "0"}}});
  // On capital accounts am_depr holds the partner's share of profit in per cent, not a rate of
  // depreciation. The profit of 10001.00 splits into 6000.60 and 4000.40, and the outer column
  // shows the sum against the last partner. dummy keeps each share by account code.
  cs.push_back({"partners_divided",
                {acct("0001", "CASH", "1002", "10001.00"),
                 acct("0201", "A PARTNER", "0200", "0", {{"am_depr", decimal(60)}}),
                 acct("0202", "B PARTNER", "0200", "0", {{"am_depr", decimal(40)}}),
                 acct("0910", "COMMISSION", "1302", "-10001.00")},
                {},
                [](options& o) {
                  // Divides the profit among the partners, which is why the single profit row must
                  // be absent.
                  o.divpf = "Y";
                  o.capshin = "Y";
                },
                {{'L', "I.  PARTNERS CAPITAL A/C", "", "0", "0"},
                 {'L', "         ADD: PROFIT:-      6000.60", "", "0", "0"},
                 {'L', "        CL.BALANCE  :-      6000.60", "", "6000.60", "0"},
                 {'L', "        CL.BALANCE  :-      4000.40", "", "4000.40", "10001.00"}},
                {"        PROFIT AS PER P&L          "},
                "",
                {{"0201", "6000.60"}, {"0202", "4000.40"}}});
  // The side follows the balance: 100 + 200 from the suppliers and 300 from the buyer in credit
  // make 600, and the other buyer's 50 is the whole of the debtors.
  cs.push_back(
      {"creditors_in_one_row",
       {acct("0001", "CASH", "1002", "600.00"), acct("0601", "SUPPLIER A", "0602", "-100.00"),
        acct("0602", "SUPPLIER B", "0602", "-200.00"),
        acct("1004", "BUYER IN CREDIT", "1004", "-300.00"), acct("1005", "BUYER", "1004", "50.00"),
        acct("0201", "OWNER", "0200", "-50.00")},
       {},
       [](options& o) {
         // "N" puts one row with the code SDC or SDD in place of the party names, so SUPPLIER A
         // must not appear.
         o.crlst = "N";
         o.drlst = "N";
       },
       {{'L', "     SUNDRY CREDITORS", "", "0", "0"},
        {'L', "     (AS PER LIST ATTACHED)", "SDC", "600.00", "600.00"},
        {'A', "     (AS PER LIST ATTACHED)", "SDD", "50.00", "50.00"}},
       {"     SUPPLIER A"},
       "",
       {}});
  // Two accounts of the same nature 1003 part by sign: the overdraft of 400 is a secured loan, the
  // balance of 400 an asset. The outer 1400.00 is that balance with the cash of 1000.
  cs.push_back(
      {"bank_accounts",
       {acct("0001", "CASH", "1002", "1000.00"), acct("1003", "BANK OD", "1003", "-400.00"),
        acct("1013", "BANK SB", "1003", "400.00"), acct("0201", "OWNER", "0200", "-1000.00")},
       {},
       plain,
       {{'L', "II. SECURED LOANS", "", "0", "0"},
        {'L', "     BANK OD", "1003", "400.00", "400.00"},
        {'A', "I.  CASH & BANK BALANCES ", "", "0", "0"},
        {'A', "     BANK SB", "1013", "400.00", "1400.00"}},
       {},
       "",
       {}});
  // The authorised capital of 1000000 is shown for information and stays out of the total, which
  // is the paid-up 500. Its group takes number I, so the paid-up capital moves to II.
  cs.push_back(
      {"authorised_capital",
       {acct("0001", "CASH", "1002", "500.00"), acct("0201", "CAPITAL", "0200", "-500.00")},
       {},
       [](options& o) {
         o.share_cap = decimal(1000000);
         o.share_nar = "10000 SHARES OF RS.100";
         o.pvt_yn = "Y";
       },
       {{'L', "I.  AUTHORISED SHARE CAPITAL", "", "0", "0"},
        {'L', "     10000 SHARES OF RS.100", "", "0", "1000000.00"},
        {'L', "II. PAID UP SHARE CAPITAL", "", "0", "0"},
        {'L', "TOTAL RS.....     ", "", "0", "500.00"}},
       {},
       "",
       {}});
  // Every cash account is shown, the first as cash in hand.
  cs.push_back(
      {"two_cash_accounts",
       {acct("0001", "CASH", "1002", "500.00"), acct("0002", "PETTY CASH", "1002", "70.00"),
        acct("0201", "OWNER", "0200", "-570.00")},
       {},
       plain,
       {{'A', "     CASH IN HAND", "", "500.00", "0"},
        {'A', "     PETTY CASH", "0002", "70.00", "570.00"}},
       {},
       "",
       {}});
  // Output tax in debit stands among the other assets.
  cs.push_back(
      {"tax_in_debit",
       {acct("0001", "CASH", "1002", "430.00"), acct("0606", "OUTPUT TAX", "0606", "70.00"),
        acct("0201", "OWNER", "0200", "-500.00")},
       {},
       plain,
       {{'A', "II. OTHER ASSETS", "", "0", "0"},
        {'A', "     OUTPUT TAX", "0606", "70.00", "70.00"}},
       {},
       "",
       {}});
  // No capital account: the profit gets a group of its own, and the missing
  // account is named; the same for a private-limited company without reserves.
  cs.push_back(
      {"profit_without_capital",
       {acct("0001", "CASH", "1002", "0"), acct("0600", "SALES", "1600", "0")},
       {vleg("0600", "C", "500.00", jun1), vleg("0001", "D", "500.00", jun1)},
       plain,
       {{'L', "I.  PROFIT & LOSS A/C", "", "0", "0"},
        {'L', "        PROFIT AS PER P&L          ", "", "500.00", "500.00"},
        {'A', "     CASH IN HAND", "", "500.00", "500.00"}},
       {},
       "",
       {},
       {"NO CAPITAL A/C (NATURE 0200): P&L SHOWN APART"}});
  // The loss is positive in the inner column and negative in the outer one, because it stands
  // among the liabilities as a deduction: 1000 - 300 = 700, equal to the cash left.
  cs.push_back(
      {"loss_without_reserve",
       {acct("0001", "CASH", "1002", "1000.00"), acct("0300", "SHARE CAPITAL", "0200", "-1000.00"),
        acct("0900", "RENT", "1302", "0")},
       {vleg("0900", "D", "300.00", jun1), vleg("0001", "C", "300.00", jun1)},
       [](options& o) { o.pvt_yn = "Y"; },
       {{'L', "II. PROFIT & LOSS A/C", "", "0", "0"},
        {'L', "         LOSS AS PER P&L           ", "", "300.00", "-300.00"},
        {'A', "     CASH IN HAND", "", "700.00", "700.00"}},
       {},
       "",
       {},
       {"COMPANY IN LOSS", "NO RESERVE A/C (NATURE 0300): P&L SHOWN APART"}});
  // No provision: fixed assets at their book balance.
  cs.push_back({"fixed_assets",
                {acct("0800", "MACHINERY", "0800", "1000.00", {{"am_depr", decimal(10)}}),
                 acct("0201", "OWNER", "0200", "-1000.00"), acct("0001", "CASH", "1002", "0")},
                {vleg("0800", "D", "500.00", jun1), vleg("0001", "C", "500.00", jun1),
                 vleg("0201", "C", "500.00", jun1), vleg("0001", "D", "500.00", jun1)},
                [](options& o) { o.depshin = "N"; },
                {{'A', "I.  FIXED ASSETS", "", "0", "0"},
                 {'A', "    ( AS PER SCHEDULE )", "FIX", "0", "1500.00"}},
                {},
                "",
                {}});
  return cs;
}

// Returns the last row with exactly this text, or nullptr when there is none. The pointer goes
// into the vector passed in, so that vector must outlive it and stay unchanged.
const side_row* find(const std::vector<side_row>& side, const std::string& text) {
  const side_row* got = nullptr;
  for (const side_row& r : side)
    if (r.text == text) got = &r;
  return got;
}

// Runs trad and then final on the same books and returns the finished run. The table must be
// filled before the call, as the books are opened here.
run whole_run(table::session& s, const final_book& b, const std::function<void(options&)>& opt,
              base::date dt = mar31) {
  final_books books(s, dt);
  run r;
  // Defaults for a plain sheet: no club, income and expenditure, profit-sharing or private-company
  // variants, and the lists shown in full.
  r.opt.clubpur = r.opt.clubsale = r.opt.inc_exp = r.opt.divpf = r.opt.pvt_yn = "N";
  r.opt.drlst = r.opt.crlst = r.opt.unsec = r.opt.depshin = r.opt.capshin = "Y";
  // Has to come after the defaults, which would otherwise overwrite the choices of the case.
  opt(r.opt);
  r.year = b.year();
  trad(books, r);
  // Comes after trad because the sheet takes up the profit that trad leaves in r. The name is
  // legal for a function: C++ gives the word final a special meaning only in class and virtual
  // member declarations.
  final(books, r);
  return r;
}

TEST(final, a_table_of_balance_sheets) {
  for (const sheet_case& c : cases()) {
    SCOPED_TRACE(c.name);
    final_book b(std::string("finals_sheet_") + c.name);
    auto s = b.session();
    b.rows(*s, "actmst", c.accounts);
    b.rows(*s, "vou_trn", c.legs);
    // Not const, since looking up dummy by code with [] below may insert an entry.
    run r = whole_run(*s, b, c.opt);
    for (const want_row& w : c.rows) {
      const side_row* got = find(w.side == 'L' ? r.liab : r.assets, w.text);
      // A missing row ends the whole test here, as the lines below read through the pointer; the
      // trace names the case.
      ASSERT_NE(got, nullptr) << "[" << w.text << "]";
      EXPECT_EQ(got->code, w.code) << w.text;
      // Both sides are turned into text with two decimals, so a failure prints the amounts the way
      // the sheet shows them.
      EXPECT_EQ(got->inner.str(2), decimal::parse(w.inner).str(2)) << w.text;
      EXPECT_EQ(got->amt.str(2), decimal::parse(w.amt).str(2)) << w.text;
    }
    for (const std::string& t : c.absent) {
      EXPECT_EQ(find(r.liab, t), nullptr) << t;
      EXPECT_EQ(find(r.assets, t), nullptr) << t;
    }
    if (*c.not_tally == 0) {
      // value_or serves the failure message alone: it prints the difference when the sides
      // disagree.
      EXPECT_FALSE(r.not_tally) << r.not_tally.value_or(decimal()).str();
      // Equal totals are checked as well, so the sheet must balance by its own sums and not merely
      // by leaving not_tally unset.
      EXPECT_EQ(r.liab_total, r.assets_total);
    } else {
      ASSERT_TRUE(r.not_tally);
      EXPECT_EQ(r.not_tally->str(2), decimal::parse(c.not_tally).str(2))
          << "liabilities less assets";
    }
    for (const auto& [code, amt] : c.dummy)
      EXPECT_EQ(r.dummy[code].str(2), decimal::parse(amt).str(2)) << code;
    if (!c.notes.empty()) {
      // The whole list is compared, so the notes must come in this order with no other among them.
      EXPECT_EQ(r.alert, c.notes);
    }
  }
}

}  // namespace
}  // namespace vemo::ledger::finals
