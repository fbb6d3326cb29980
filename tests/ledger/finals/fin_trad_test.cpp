// The multiple trading accounts: two trading accounts on either basis give what
// the single trading account gives for the same accounts, and with the balance
// sheet the sheet balances; the rows of td_setup make the accounts.
#include "ledger/finals/fin_trad.h"

#include <gtest/gtest.h>

#include "base/paths.h"
#include "final_book.h"
#include "platform/report_text.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

const base::date jun1(2024, 6, 1), mar31(2025, 3, 31);

// The columns of td_setup, which assigns an account code to a trading account by number and holds
// its percentage and closing stock.
std::vector<data::column> td_columns() {
  return {{"code", 'C', 4},     {"act_nm", 'C', 35},     {"no", 'N', 2},
          {"td_gp", 'N', 5, 2}, {"td_cls", 'N', 12, 2}, {"head", 'C', 50}};
}
// A td_setup row: no is the number of the trading account, gp the gross profit percentage and cls
// a closing stock. act_nm is left unset, so nothing here depends on it.
changes td(const char* code, int no, const char* gp, const char* cls, const char* head = "") {
  return {{"code", value(code)},       {"no", static_cast<long long>(no)},
          {"td_gp", decimal::parse(gp)}, {"td_cls", decimal::parse(cls)},
          {"head", value(head)}};
}

// The accounts of trading account A, of B, and the rest.
std::vector<changes> accounts_a() {
  // The opening stock of 1000 here and 500 in B make up the 1500 that OWNER has in credit in the
  // combined books.
  return {acct("0400", "OPENING STOCK A", "1400", "1000"), acct("0500", "PURCHASE A", "1500", "0"),
          acct("0600", "SALES A", "1600", "0"), acct("0700", "CARRIAGE A", "1301", "0")};
}
std::vector<changes> accounts_b() {
  return {acct("0401", "OPENING STOCK B", "1400", "500"), acct("0501", "PURCHASE B", "1500", "0"),
          acct("0601", "SALES B", "1600", "0")};
}
std::vector<changes> legs_a() {
  // These legs do not balance by themselves. That is enough for alone(), which stops at the
  // trading account, while the combined books add a cash leg.
  return {vleg("0500", "D", "6000.35", jun1), vleg("0600", "C", "9000.00", jun1),
          vleg("0700", "D", "150.00", jun1)};
}
std::vector<changes> legs_b() {
  return {vleg("0501", "D", "2000.00", jun1), vleg("0601", "C", "2500.55", jun1)};
}

// The two figures compared between a single run and the matching run of fin_trad.
struct single {
  decimal grspf, clstk;
};
// The single trading account over books holding only `accounts` and `legs`.
single alone(const std::string& name, const std::vector<changes>& accounts,
             const std::vector<changes>& legs, const decimal& bgp, const decimal& clstk) {
  final_book b(name);
  auto s = b.session();
  b.rows(*s, "actmst", accounts);
  b.rows(*s, "vou_trn", legs);
  final_books books(*s, mar31);
  run r;
  // The caller gives either a percentage in bgp or a closing stock in clstk and leaves the other
  // at zero.
  r.opt.trad = "Y";
  r.opt.bgp = bgp;
  r.clstk = clstk;
  r.year = b.year();
  // Limits trad to the trading account, so books without cash or capital are enough.
  r.tdonly = true;
  trad(books, r);
  // clstk is read back after the run because on the percentage basis trad works it out; on the
  // other basis it is the figure passed in.
  return {r.grspf, r.clstk};
}

TEST(fin_trad, two_trading_accounts_on_either_basis_equal_the_single_account) {
  // Basis 1 works from the gross profit percentage, basis 2 from the closing stock.
  for (int choice : {1, 2}) {
    SCOPED_TRACE(choice);
    final_book b("finals_fin_trad_" + std::to_string(choice));
    // The report folder is a global setting, so it points into this book's own folder and is reset
    // at the end of each pass.
    base::set_report_folder(b.program / "reports");
    b.ctx.company.org_prn = "TXT";
    b.own_table("td_setup", td_columns());
    auto s = b.session();
    std::vector<changes> acts = accounts_a(), more = accounts_b();
    acts.insert(acts.end(), more.begin(), more.end());
    acts.push_back(acct("0001", "CASH", "1002", "0"));
    acts.push_back(acct("0201", "OWNER", "0200", "-1500"));
    b.rows(*s, "actmst", acts);
    std::vector<changes> legs = legs_a(), lb = legs_b();
    legs.insert(legs.end(), lb.begin(), lb.end());
    // Sales of 9000.00 + 2500.55 less purchases and carriage of 6000.35 + 2000.00 + 150.00 leave
    // 3350.20, the debit that makes the legs balance.
    legs.push_back(vleg("0001", "D", "3350.20", jun1));  // the cash side of them all
    b.rows(*s, "vou_trn", legs);
    // Closing stocks add up over the rows of one number, 2500 + 300 = 2800 for A. The percentage
    // is not added: A has 10 from its first row. CASH and OWNER have no row and so belong to
    // neither trading account.
    b.rows(*s, "td_setup",
           {td("0400", 1, "10", "2500", "TRADING A/C OF SHOP A"), td("0401", 2, "20", "700"),
            td("0500", 1, "0", "300"), td("0501", 2, "0", "0"), td("0600", 1, "0", "0"),
            td("0601", 2, "0", "0"), td("0700", 1, "0", "0")});
    b.rows(*s, "bsheet", {{{"trad", value("Y")}}});
    b.rows(*s, "setup", {{}});
    const fin_trad_result got =
        fin_trad(*s, b.ctx, {mar31, 1, choice, "Y"});
    // Stops the test before accounts[1] is read from a shorter vector.
    ASSERT_EQ(got.accounts.size(), 2u);
    EXPECT_EQ(got.accounts[0].heading, "TRADING A/C OF SHOP A");
    EXPECT_EQ(got.accounts[1].codes, (std::vector<std::string>{"0401", "0501", "0601"}));
    // The figures a user would give for A alone: 10 % on basis 1, or the summed stock of 2800 on
    // basis 2.
    const single a = alone("finals_fin_trad_a", accounts_a(), legs_a(),
                           choice == 1 ? decimal(10) : decimal(), choice == 2 ? decimal(2800) : decimal());
    const single bb = alone("finals_fin_trad_b", accounts_b(), legs_b(),
                            choice == 1 ? decimal(20) : decimal(), choice == 2 ? decimal(700) : decimal());
    ASSERT_EQ(got.runs.size(), 2u);
    EXPECT_EQ(got.runs[0].grspf, a.grspf);
    EXPECT_EQ(got.runs[0].clstk, a.clstk);
    EXPECT_EQ(got.runs[1].grspf, bb.grspf);
    EXPECT_EQ(got.runs[1].clstk, bb.clstk);
    if (choice == 1) {
      EXPECT_EQ(a.clstk, whole(a.clstk));  // basis 1: the closing stock in whole rupees
    }
    ASSERT_TRUE(got.whole);
    // The balance sheet takes over the closing stock of both trading accounts as one sum.
    EXPECT_EQ(got.all.clstk, a.clstk + bb.clstk);
    EXPECT_FALSE(got.all.not_tally.has_value());
    EXPECT_EQ(got.all.liab_total, got.all.assets_total);
    const auto lines = platform::read_report_lines(got.file);
    std::string all;
    // The lines are joined so that a heading can be looked for wherever the layout puts it.
    for (const auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("TRADING A/C OF SHOP A"), std::string::npos);
    EXPECT_NE(all.find("BALANCE SHEET AS ON 31/03/2025"), std::string::npos);
    base::set_report_folder({});
  }
}

TEST(fin_trad, without_the_balance_sheet_only_the_trading_accounts) {
  final_book b("finals_fin_trad_no_bs");
  base::set_report_folder(b.program / "reports");
  b.own_table("td_setup", td_columns());
  auto s = b.session();
  b.rows(*s, "actmst", accounts_a());
  b.rows(*s, "vou_trn", legs_a());
  // Number 3 with no 1 or 2 before it still gives one run at index 0. The 5 on the second row
  // shows that a later percentage does not replace the first.
  b.rows(*s, "td_setup", {td("0400", 3, "10", "0"), td("0500", 3, "5", "0"), td("0600", 3, "0", "0")});
  // "N" leaves out the balance sheet, so these books need neither a capital account nor legs that
  // balance.
  const fin_trad_result got = fin_trad(*s, b.ctx, {mar31, 2, 1, "N"});
  EXPECT_FALSE(got.whole);
  ASSERT_EQ(got.runs.size(), 1u);
  EXPECT_EQ(got.runs[0].opt.bgp, decimal(10));  // the first row's percentage
  EXPECT_EQ(got.accounts[0].heading, "");       // no heading anywhere
  const auto lines = platform::read_report_lines(got.file);
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  EXPECT_EQ(all.find("BALANCE SHEET"), std::string::npos);
  EXPECT_NE(all.find("TO PURCHASE A"), std::string::npos);
  base::set_report_folder({});
}

}  // namespace
}  // namespace vemo::ledger::finals
