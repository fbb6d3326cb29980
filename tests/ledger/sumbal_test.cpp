// The summary balance of an agent's parties: the rows of the edge cases, and the
// 130-column text report byte by byte against files of tests/fixtures/books.
#include "ledger/books/sumbal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/paths.h"
#include "data/open.h"
#include "direct_books.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Dates of 2024 only; the closing date of the year, 31 March 2025, is therefore spelled out as
// date(2025, 3, 31) wherever a test needs it.
date day(int m, int d) { return date(2024, m, d); }

class sumbal_test : public ::testing::Test {
 protected:
  // The session is made from b and declared after it, so it is built second and destroyed first,
  // while the folder it works in still exists.
  vemo::testing::direct_books b{"vemo_sumbal"};
  std::unique_ptr<table::session> s = b.session();

  // The report folder is a setting outside the fixture, so the destructor puts it back to empty;
  // otherwise later tests in the same process would go on writing under this test's folder.
  sumbal_test() {
    base::set_report_folder(b.program / "reports");
    b.ctx.company.org_name = "ALPHA TRADERS";
    b.ctx.company.org_prn = "PRN";
    b.ctx.year.org_ptr = "D";
  }
  ~sumbal_test() override { base::set_report_folder({}); }
  // obal is the signed opening balance: a negative amount is a credit, so "-500.00" shows up as
  // 500.00 in the opc column.
  void party(const char* code, const char* name, const char* type, const char* agent,
             const char* obal) {
    table::changes c = vemo::testing::account(code, name, obal);
    c.insert(c.end(), {{"am_type", value(type)}, {"am_town", value("LUDHIANA")},
                       {"am_agcode", value(agent)}});
    b.rows(*s, "actmst", {c});
  }
  // Every leg goes in as JV number 1 whatever its date. The tests pair no debit with a credit,
  // because the summary is made per account.
  void leg(date d, const char* code, const char* dc, const char* amt, const char* sptag = "") {
    b.rows(*s, "vou_trn",
           {{{"vou_date", value(d)}, {"vou_type", value("JV")}, {"vou_no", value(1)},
             {"vou_acode", value(code)}, {"vou_dc", value(dc)}, {"vou_amt", decimal::parse(amt)},
             {"vou_sptag", value(sptag)}}});
  }
  // Reads the work table tmp that fill_sumbal leaves in the session, in its own order, so the
  // comparison checks the sorting as well as the amounts. A row reads code|opening debit|opening
  // credit|period debit|period credit|closing debit|closing credit.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    table::area& t = s->select("tmp");
    for (t.go_top(); !t.eof(); t.skip()) {
      std::string l = base::rtrim(t.get("code").text());
      for (const char* a : {"opd", "opc", "trand", "tranc", "cld", "clc"})
        l += "|" + t.get(a).number().str(2);
      out.push_back(l);
    }
    return out;
  }
};

// Account 0100 is the zero case: 100.00 opening + 50.00 + 200.00 - 350.00 = 0.00. Account 0200
// goes from 500.00 credit to 600.00 credit, and 0600 has 80.00 + 5.00 = 85.00 debit. 0300, 0400
// and 0450 share agent A1 but are of other types, so they must stay out of every list.
TEST_F(sumbal_test, the_rows_of_the_edge_cases) {
  party("0100", "RAM TRADERS", "1004", "A1", "100.00");
  party("0200", "SHYAM STORES", "0602", "A1", "-500.00");
  party("0300", "CASH IN HAND", "1002", "A1", "1000.00");
  party("0400", "SALES", "0301", "A1", "0");
  party("0450", "STATE BANK", "1003", "A1", "900.00");
  party("0500", "GOPAL", "1004", "", "0");
  party("0600", "HARI", "1004", "A1", "0");
  leg(day(4, 15), "0100", "D", "50.00");
  leg(day(5, 10), "0100", "D", "200.00");
  leg(day(5, 12), "0100", "C", "350.00");
  leg(day(5, 20), "0200", "C", "100.00");
  leg(day(5, 20), "0300", "D", "100.00");
  leg(day(5, 20), "0400", "C", "100.00");
  leg(day(5, 21), "0500", "D", "70.00");
  leg(day(6, 1), "0600", "D", "80.00");
  leg(date(2025, 3, 31), "0600", "D", "5.00", "AT");  // the closing journal counts
  struct kase {
    const char* what;
    sumbal_request r;
    std::vector<std::string> rows;
  } cases[] = {
      {"a zero closing left out; cash, bank and sales never",
       {day(4, 1), date(2025, 3, 31), false, 3, "A1"},
       {"0600|0.00|0.00|85.00|0.00|85.00|0.00", "0200|0.00|500.00|0.00|100.00|0.00|600.00"}},
      {"Nil A/c Y: the zero closing under debit balances",
       {day(4, 1), date(2025, 3, 31), true, 1, "A1"},
       {"0600|0.00|0.00|85.00|0.00|85.00|0.00", "0100|100.00|0.00|250.00|350.00|0.00|0.00"}},
      {"Nil A/c Y: and under credit balances",
       {day(4, 1), date(2025, 3, 31), true, 2, "A1"},
       {"0100|100.00|0.00|250.00|350.00|0.00|0.00", "0200|0.00|500.00|0.00|100.00|0.00|600.00"}},
      {"a later From moves the earlier legs into the opening",
       {day(5, 1), date(2025, 3, 31), true, 3, "A1"},
       {"0600|0.00|0.00|85.00|0.00|85.00|0.00", "0100|150.00|0.00|200.00|350.00|0.00|0.00",
        "0200|0.00|500.00|0.00|100.00|0.00|600.00"}},
      {"no agent: only parties without one", {day(4, 1), date(2025, 3, 31), false, 3, ""},
       {"0500|0.00|0.00|70.00|0.00|70.00|0.00"}},
  };
  // All cases run in one session, so each fill must replace the rows of the one before; a leftover
  // row would break the exact comparison.
  for (const kase& k : cases) {
    fill_sumbal(*s, k.r);
    EXPECT_EQ(rows(), k.rows) << k.what;
  }
}

TEST_F(sumbal_test, the_report_of_one_page) {
  party("0100", "RAM TRADERS", "1004", "A1", "100.00");
  // The long name checks that the column is held to its width and the amounts after it stay in
  // place.
  party("0200", "SHYAM STORES WITH A NAME LONGER THAN THIRTY", "0602", "A1", "-500.00");
  party("0600", "HARI", "1004", "A1", "0");
  leg(day(5, 10), "0100", "D", "200.00");
  leg(day(6, 1), "0600", "D", "80.00");
  const auto path = sumbal(*s, b.ctx, {day(4, 1), date(2025, 3, 31), false, 3, "A1"}).path;
  EXPECT_EQ(path.filename(), "GP_TRL.PRN");
  EXPECT_EQ(vemo::testing::file_bytes(path), vemo::testing::fixture_bytes("books/gp_trl_page.prn"));
}

// Two legs of 999999999.99 add up to 1999999999.98, thirteen characters. The column rules stand
// directly against the number, so no digit is lost and no row of asterisks replaces it.
TEST_F(sumbal_test, an_amount_wider_than_its_column_is_written_whole) {
  party("0100", "RAM TRADERS", "1004", "A1", "0");
  leg(day(5, 10), "0100", "D", "999999999.99");
  leg(day(5, 11), "0100", "D", "999999999.99");
  const auto path = sumbal(*s, b.ctx, {day(4, 1), date(2025, 3, 31), false, 3, "A1"}).path;
  const std::string bytes = vemo::testing::file_bytes(path);
  EXPECT_EQ(bytes.find("****"), std::string::npos);
  EXPECT_NE(bytes.find("!1999999999.98!"), std::string::npos) << bytes;
}

// 52 parties are just enough to spill onto a second page. Codes run from 0100 to 0151, so serial
// 51 belongs to PARTY 150.
TEST_F(sumbal_test, pages_with_the_continuation_line) {
  for (int i = 0; i < 52; ++i) {
    const std::string code = base::padl(std::to_string(100 + i), 4, '0');
    party(code.c_str(), ("PARTY " + std::to_string(100 + i)).c_str(), "1004", "A2", "10.00");
  }
  const auto path = sumbal(*s, b.ctx, {day(4, 1), date(2025, 3, 31), false, 3, "A2"}).path;
  const std::string bytes = vemo::testing::file_bytes(path);
  EXPECT_EQ(bytes, vemo::testing::fixture_bytes("books/gp_trl_pages.prn"));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2) << "the break and the end";
  // 109 dashes and the 21 characters of the continuation text fill the 130 columns exactly.
  EXPECT_NE(bytes.find(std::string(109, '-') + "Contd. Next Page    2"), std::string::npos);
  EXPECT_NE(bytes.find("PAGE #    2"), std::string::npos);
  EXPECT_NE(bytes.find("! 51! PARTY 150"), std::string::npos) << "the serial runs on";
}

}  // namespace
}  // namespace vemo::ledger::books
