// The ledger book LEDGER.PRN byte by byte against files of tests/fixtures/books,
// and its page, club, detail and index rules case by case.
#include "ledger/books/lgrprt.h"

#include <gtest/gtest.h>

#include "cash_folder.h"
#include "runtime/scripted_messages.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Builds small account and voucher tables, runs lgrprt over them and checks the bytes of the book
// it writes and the index it returns. The fixture makes the tables; each test then adds its rows
// and sets its options before the run. Two tests compare whole books with stored files, the others
// check such things as totals, page numbers and single lines. The options span April 2024, so a
// leg of 31/03 reaches a book only through an opening balance.
date day(int m, int d) { return date(2024, m, d); }

class lgrprt_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_lgrprt"};
  runtime::scripted_messages msg;

  lgrprt_test() {
    f.make("actmst", {},
           {"act_code", "act_type", "act_name", "amtamn"});
    f.make("lgr_type", {}, {});
    f.make("setup", {}, {});
    // One blank row, because fixture_book sets line_spc with replace, which needs a record to
    // write to.
    data::open(*f.s, "setup").append({});
  }
  // The argument order becomes the record order of lgr_type. The tests that call this also set
  // choice 5.
  void user_order(std::initializer_list<const char*> types) {
    for (const char* t : types) data::open(*f.s, "lgr_type").append({{"type", value(t)}});
  }
  ledger_options options(const char* psf = "S") {
    ledger_options o;
    o.fdt = day(4, 1);
    o.tdt = day(4, 30);
    o.psf = psf;
    return o;
  }
  // A voucher of two legs: `dr` debited, `cr` credited.
  void voucher(date d, const char* type, int no, const char* dr, const char* cr, const char* amt,
               const std::string& desc) {
    f.leg(d, type, no, dr, "D", amt, "T", desc);
    f.leg(d, type, no, cr, "C", amt, "T", desc);
  }
  std::string run(const ledger_options& o) {
    return vemo::testing::file_bytes(lgrprt(*f.s, f.ctx, msg, o).file);
  }
  // The book of the fixtures: a debtor with an opening, a clubbed sales account,
  // a cash account, a bank account without opening or entry.
  void fixture_book() {
    f.account("0001", "CASH", "1002", "250");
    f.account("0100", "RAM TRADERS", "1004", "1500.50",
              {{"am_sub", value("M/S")}, {"am_town", value("AGRA")}, {"am_detail", value("Y")}});
    f.account("0200", "SALES", "1004", "0",
              {{"am_clg", value("Y")}, {"am_clgnr", value("CASH SALES OF THE DAY")},
               {"am_clgdc", value("B")}});
    f.account("0300", "BANK", "1003", "0");
    // Dated a day before the period, it moves the openings alone: 0100 opens at 1500.50 + 99 =
    // 1599.50 in debit and 0200 at 99 in credit.
    voucher(day(3, 31), "JV", 1, "0100", "0200", "99", "BEFORE THE PERIOD");
    voucher(day(4, 2), "JV", 2, "0100", "0200", "1234567890.00", "A LARGE AMOUNT");
    voucher(day(4, 2), "CV", 3, "0001", "0200", "10.50", "CASH SALE");
    voucher(day(4, 2), "CV", 4, "0200", "0001", "2.25", "CASH SALE RETURN");
    voucher(day(4, 3), "JV", 5, "0200", "0100", "40",
            "A NARRATION THAT IS WRAPPED OVER TWO LINES OF THIRTY FIVE");
    // A single leg without a counter-leg. It still counts for 0100, whose credit total becomes 40
    // + 100 = 140.
    f.leg(day(4, 5), "JV", 9999, "0100", "C", "100", "T", "BOOK CLOSING",
          {{"vou_sptag", value("AT")}});
    data::open(*f.s, "setup").replace({{"line_spc", value(2)}});
  }
};

TEST_F(lgrprt_test, the_books_byte_by_byte) {
  fixture_book();
  user_order({"1004", "1002", "1003"});
  struct kase {
    const char* fixture;
    const char* psf;
    const char* ptr;
    const char* inx;
    const char* detvou;
  };
  for (const kase& k : std::vector<kase>{{"ledger_screen.prn", "S", "D", "N", "Y"},
                                         {"ledger_print.prn", "P", "L", "O", "Y"},
                                         {"ledger_index.prn", "F", "D", "Y", "N"}}) {
    SCOPED_TRACE(k.fixture);
    // org_ptr lives in the context shared by the runs, not in the options, so each case sets it
    // anew.
    f.ctx.year.org_ptr = k.ptr;
    ledger_options o = options(k.psf);
    o.choice = 5;
    o.inx = k.inx;
    o.detvou = k.detvou;
    EXPECT_EQ(run(o), vemo::testing::fixture_bytes(std::string("books/") + k.fixture));
  }
}

TEST_F(lgrprt_test, carried_totals_and_the_index_over_two_pages_byte_by_byte) {
  // 11 heading lines, the opening and 48 entries reach 60: the 49th entry comes
  // after the carried block, the next heading and the brought forward line. 48
  // more accounts fill the index past its 58 lines.
  f.account("0100", "AAA BIG", "1004", "10");
  // 55 legs of 10.25, ten to a day. Every third is a debit, which gives 19 debits and 36 credits
  // and a closing of 10 + 194.75 - 369.00 = 164.25 in credit. Seven legs are left for the second
  // page.
  for (int i = 0; i < 55; ++i)
    f.leg(day(4, 2) + i / 10, "JV", i + 1, "0100", i % 3 ? "C" : "D", "10.25", "T",
          "ENTRY " + std::to_string(i + 1));
  // Codes 1000 to 1047, each with an opening of 5 or -5 and no leg. The opening alone has to keep
  // them in the book, since an account with neither is left out.
  for (int a = 0; a < 48; ++a) {
    const std::string code = "1" + base::padl(std::to_string(a), 3, '0');
    f.account(code.c_str(), ("PARTY " + std::to_string(a)).c_str(), "1004", a % 2 ? "5" : "-5");
  }
  ledger_options o = options("S");
  o.inx = "O";
  EXPECT_EQ(run(o), vemo::testing::fixture_bytes("books/ledger_pages.prn"));
}

TEST_F(lgrprt_test, closing_balances_equal_a_recompute_of_the_voucher_rows) {
  fixture_book();
  ledger_options o = options("P");
  o.choice = 5;
  user_order({"1004", "1002"});
  const ledger_book b = lgrprt(*f.s, f.ctx, msg, o);
  // Recomputed by hand from the rows above: opening plus debits less credits to 30/04.
  const std::map<std::string, decimal> expect = {
      {"0001", decimal::parse("258.25")},
      {"0100", decimal::parse("1234569349.50")},
      {"0200", decimal::parse("-1234567957.25")}};
  ASSERT_EQ(b.index.size(), 3u);
  for (const auto& row : b.index) {
    SCOPED_TRACE(row.a_code);
    EXPECT_EQ(row.a_bal, expect.at(row.a_code));
  }
  const std::string bytes = vemo::testing::file_bytes(b.file);
  // The totals hold the opening on its own side: 1599.50 + 1234567890.00 in debit for 0100, and 99
  // among the credits of 0200. The closing figure has no sign, only DR or CR after it.
  for (const char* total :
       {"| TOTAL/CLOSING BALANCE :             | 1234569489.50 |       140.00 |1234569349.50 DR|",
        "| TOTAL/CLOSING BALANCE :             |        42.25 | 1234567999.50 |1234567957.25 CR|",
        "| TOTAL/CLOSING BALANCE :             |       260.50 |         2.25 |      258.25 DR|"})
    EXPECT_NE(bytes.find(total), std::string::npos) << total;
}

TEST_F(lgrprt_test, the_edge_cases) {
  f.account("0001", "CASH", "1002", "250");
  f.account("0100", "ALPHA", "1004", "0", {{"am_town", value("AGRA")}});
  f.account("0200", "BETA", "1004", "0", {{"am_clg", value("Y")}, {"am_clgdc", value("D")},
                                          {"am_clgnr", value("CLUBBED")}});
  f.account("0300", "GAMMA", "1004", "0");  // no opening, no entry
  f.account("0400", "DELTA", "0602", "10");
  for (int i = 0; i < 40; ++i)
    voucher(day(4, 2), "JV", i + 1, "0100", "0400", "1", "ENTRY " + std::to_string(i));
  // Debits and credits are mixed on purpose: with am_clgdc D the debits 5 and 6 merge into one
  // line of 11.00 while the credits stay single.
  f.leg(day(4, 3), "JV", 50, "0200", "D", "5", "T", "CLUB ME");
  f.leg(day(4, 3), "JV", 51, "0200", "C", "7", "T", "SINGLE");
  f.leg(day(4, 3), "JV", 52, "0200", "D", "6", "T", "CLUB ME TOO");
  f.leg(day(4, 4), "JV", 53, "0200", "C", "1", "T", "NEXT DAY");

  struct kase {
    const char* what;
    int choice;
    const char* am_type;
    const char* psf;
    int skip_from;
    const char* con_yn;
    std::vector<std::pair<std::string, int>> pages;  // index: code and page
  };
  for (const kase& k : std::vector<kase>{
           {"all, cash and empty left out; 54 lines used", 1, "", "S", 0, "N",
            {{"0100", 1}, {"0200", 2}, {"0400", 2}}},
           {"cash balances as a group print nothing", 2, "1002", "S", 0, "N", {}},
           {"creditors", 2, "0602", "P", 0, "N", {{"0400", 1}}},
           {"pages counted over skipped ones", 1, "", "P", 1, "Y",
            {{"0100", 1}, {"0200", 2}, {"0400", 3}}}}) {
    SCOPED_TRACE(k.what);
    ledger_options o = options(k.psf);
    o.choice = k.choice;
    o.am_type = k.am_type;
    o.con_yn = k.con_yn;
    o.pages.skip_from = k.skip_from;
    const ledger_book b = lgrprt(*f.s, f.ctx, msg, o);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& r : b.index) got.emplace_back(r.a_code, r.a_page);
    // Sorted by code, so the check covers which accounts are listed and on what page, not the
    // order of the index.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, k.pages);
    const std::string bytes = vemo::testing::file_bytes(b.file);
    if (k.pages.empty()) {
      EXPECT_EQ(bytes, "\r\n\f");
    }
    // TO ENTRY stands only on 0100's debit lines, which are all on page 1; 0400's credits read BY.
    // Its absence shows that page 1 was not written, though the index still names it.
    if (k.skip_from) {
      EXPECT_EQ(bytes.find("TO ENTRY"), std::string::npos);
    }
  }

  // The club line of a date after its single lines; the key on printed entry lines.
  const auto lines = vemo::testing::cash_folder::lines(lgrprt(*f.s, f.ctx, msg, options("P")).file);
  std::vector<std::string> beta;
  bool in = false;
  // Collects BETA's entries, from the line with its name to its total. They start with |0 because
  // every date here has a day below 10.
  for (const auto& l : lines) {
    if (l.find("BETA") != std::string::npos) in = true;
    if (in && l.find("TOTAL/CLOSING") != std::string::npos) break;
    if (in && l.rfind("|0", 0) == 0) beta.push_back(l);
  }
  ASSERT_EQ(beta.size(), 4u);
  EXPECT_EQ(beta[0].substr(13, 10), "BY SINGLE ");
  EXPECT_EQ(beta[0].substr(96), "    51JV20240403");
  EXPECT_EQ(beta[1].substr(13, 10), "CLUBBED   ");
  EXPECT_EQ(vemo::testing::columns(beta[1], 52, 63), "11.00");
  EXPECT_EQ(beta[2].substr(13, 10), "BY NEXT DA");
  // A date of only lines of the other side still gets its club line, sums blank.
  EXPECT_EQ(beta[3].substr(0, 66), "|04/04/2024| CLUBBED                             |              | ");
}

TEST_F(lgrprt_test, an_account_heading_needs_seven_lines_below_53) {
  f.account("0100", "ALPHA", "1004", "0");
  f.account("0200", "BETA", "1004", "0");
  f.leg(day(4, 9), "JV", 99, "0200", "D", "1", "T", "ONE");
  // ALPHA's heading (11), n entries and its total (3): BETA follows on page 1 at
  // 52 lines, moves to page 2 at 53 (its heading above 52) and at 54 (page full).
  for (int n = 1; n <= 40; ++n) {
    // The legs add up over the loop, so ALPHA has n entries at step n. Runs begin at 38, where 11
    // + 38 + 3 makes 52 lines.
    f.leg(day(4, 2), "JV", n, "0100", "D", "1", "T", "ENTRY");
    if (n < 38) continue;
    SCOPED_TRACE(n);
    const ledger_book b = lgrprt(*f.s, f.ctx, msg, options());
    ASSERT_EQ(b.index.size(), 2u);
    EXPECT_EQ(b.index[1].a_page, n == 38 ? 1 : 2);
  }
}

TEST_F(lgrprt_test, voucher_detail_never_on_screen) {
  f.account("0100", "ALPHA", "1004", "0", {{"am_detail", value("Y")}});
  f.account("0400", "DELTA", "0602", "0");
  voucher(day(4, 2), "JV", 1, "0100", "0400", "1", "ENTRY");
  ledger_options o = options("S");
  // am_detail and detvou are now both Y, so psf S alone holds the detail back; the same options
  // with F must print it.
  o.detvou = "Y";
  EXPECT_EQ(run(o).find('\x0f'), std::string::npos);
  o.psf = "F";
  const std::string printed = run(o);
  // The literal is split after \x0f because a hex escape takes in every hex digit that follows,
  // and the D and E of DELTA are such digits.
  EXPECT_NE(printed.find("\x1bP\x12\x0f" "DELTA         1.00 CR"), std::string::npos);
}

}  // namespace
}  // namespace vemo::ledger::books
