// The report "BSHEET" byte by byte: two pages of the trading account with the
// last-year columns and the capital schedule on the screen; the printed form with
// its codes and the appropriation account.
#include "ledger/finals/bsheet_print.h"

#include <gtest/gtest.h>

#include "base/paths.h"
#include "final_book.h"
#include "ledger/finals/bsheet_run.h"
#include "platform/report_text.h"
#include "support/files.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

const base::date mar31(2025, 3, 31), jun1(2024, 6, 1);

// Each test runs on a fresh book and session with the report folder pointed into that book.
// set_report_folder changes state outside the fixture, so TearDown empties it again; otherwise
// later tests in the same process would inherit a path into this book.
struct print_books : ::testing::Test {
  final_book b{"finals_print"};
  std::unique_ptr<table::session> s = b.session();
  void SetUp() override {
    base::set_report_folder(b.program / "reports");
    b.ctx.company.org_name = "ABC TRADERS";
    b.ctx.company.org_add1 = "12 MAIN ROAD";
    b.ctx.company.org_add2 = "NEAR BUS STAND";
    b.ctx.company.org_add3 = "KOTA";
    b.ctx.company.org_prn = "TXT";
    b.ctx.year.org_ptr = "D";
    b.rows(*s, "setup", {{{"gpamt", decimal()}}});
    b.rows(*s, "bsheet", {{{"trad", value("Y")}}});
  }
  void TearDown() override { base::set_report_folder({}); }
};

TEST_F(print_books, two_pages_last_year_figures_and_the_capital_schedule) {
  std::vector<changes> accounts = {
      acct("0001", "CASH", "1002", "20000.00"),
      acct("0201", "A PARTNER", "0200", "-12000.00",
           {{"am_depr", decimal(60)}, {"am_lybal", decimal(-11000)}}),
      acct("0202", "B PARTNER", "0200", "-8000.00", {{"am_depr", decimal(40)}}),
      acct("0600", "SALES", "1600", "0", {{"am_lybal", decimal(-90000)}})};
  std::vector<changes> legs;
  // Sixty accounts, 0501 to 0560, are what push the trading account onto a second page. Every
  // purchase leg has a cash leg of the same amount, and together they come to 100 x (1 + ... + 60)
  // = 183000.
  for (int i = 1; i <= 60; ++i) {
    const std::string code = base::padl(std::to_string(500 + i), 4, '0');
    accounts.push_back(acct(code.c_str(), ("PURCHASE " + code).c_str(), "1500", "0",
                            {{"am_lybal", decimal(i * 10)}}));
    legs.push_back(vleg(code.c_str(), "D", std::to_string(100 * i).c_str(), jun1));
    legs.push_back(vleg("0001", "C", std::to_string(100 * i).c_str(), jun1));
  }
  legs.push_back(vleg("0600", "C", "200000.00", jun1));
  legs.push_back(vleg("0001", "D", "200000.00", jun1));
  // The sheet can be checked by hand. Cash ends at 20000 - 183000 + 200000 - 1500 = 35500, and
  // with the closing stock of 5000 that makes 40500. The partners hold 20000 - 1500 = 18500, and
  // the profit is 200000 - 183000 + 5000 = 22000, again 40500.
  legs.push_back(vleg("0201", "D", "1500.00", jun1, "DRAWINGS"));
  legs.push_back(vleg("0001", "C", "1500.00", jun1));
  b.rows(*s, "actmst", accounts);
  b.rows(*s, "vou_trn", legs);
  run_request q;
  // The stored options are read first and then overridden, so an option not named below keeps what
  // the book's tables gave it.
  q.opt = read_options(*s);
  q.opt.bstk = decimal(5000);
  q.opt.lastfig = q.opt.divpf = "Y";
  q.opt.capshin = q.opt.clubpur = q.opt.clubsale = q.opt.pvt_yn = q.opt.inc_exp = "N";
  q.opt.drlst = q.opt.crlst = "N";
  q.dt = mar31;
  q.td = "TRADING AND PROFIT & LOSS A/C FOR THE PERIOD ENDING";
  const run_result got = run_accounts(*s, b.ctx, q);
  // The message after << is evaluated only when the assertion fails, so not_tally is dereferenced
  // only when it holds a value.
  ASSERT_FALSE(got.r.not_tally) << got.r.not_tally->str();
  EXPECT_EQ(got.file, (b.program / "reports" / "BSHEET.TXT").string());
  EXPECT_EQ(file_bytes(got.file), fixture_bytes("books/bsheet_screen.prn"));
}

TEST_F(print_books, the_printed_form_with_the_appropriation_account) {
  b.rows(*s, "actmst",
         {acct("0001", "CASH", "1002", "1500.00"), acct("0201", "SHARE CAPITAL", "0200", "-500.00"),
          acct("0300", "GENERAL RESERVE", "0300", "-1000.00"),
          acct("0910", "COMMISSION", "1302", "0"), acct("1300", "DIVIDEND", "1303", "0")});
  b.rows(*s, "vou_trn",
         {vleg("0910", "C", "500.00", jun1), vleg("0001", "D", "500.00", jun1),
          vleg("1300", "D", "300.00", jun1), vleg("0001", "C", "300.00", jun1)});
  run_request q;
  q.opt = read_options(*s);
  q.opt.pvt_yn = q.opt.capshin = q.opt.pf_res = "Y";
  q.opt.lastfig = q.opt.divpf = q.opt.clubpur = q.opt.clubsale = q.opt.inc_exp = "N";
  q.opt.share_cap = decimal(100000);
  q.opt.share_nar = "1000 EQUITY SHARES OF RS.100";
  q.dt = mar31;
  q.td = "PROFIT & LOSS A/C";
  q.printer = true;
  const run_result got = run_accounts(*s, b.ctx, q);
  ASSERT_FALSE(got.r.not_tally) << got.r.not_tally->str();
  // 1200 equals the 1000.00 opening credit of the reserve plus 500.00 commission less 300.00
  // dividend.
  EXPECT_EQ(got.r.netpf, decimal(1200));
  // The comparison covers every byte, spacing and printer codes included, so a deliberate change
  // of layout needs a new fixture as well.
  EXPECT_EQ(file_bytes(got.file), fixture_bytes("books/bsheet_print.prn"));
}

}  // namespace
}  // namespace vemo::ledger::finals
