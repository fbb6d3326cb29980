/*
 * Runs balupdt and trl_diff over one small set of books whose totals can be worked out by hand.
 * The books fixture gives the accounts stale totals and fills vou_trn with one sound voucher, one
 * unbalanced, one with a blank account code and one dated outside the year. The balupdt tests read
 * the accounts back, once after a plain run and once after a run refused because a second session
 * holds vou_trn. The trl_diff tests compare the written report byte for byte, then swap in
 * agreeing books, which must yield no lines.
 */
#include "data/upkeep/balupdt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/text.h"
#include "data/upkeep/trl_diff.h"
#include "support/files.h"
#include "year_fixture.h"

namespace vemo::data {
namespace {

using base::decimal;
using table::value;
using testing::d;

// The opening balance carries its own sign, credit negative, and dc names the side as well, so the
// two have to agree: 100 with D, -60 with C. The three 999 totals equal no result expected below,
// so an account the recompute skipped would show.
table::changes account(const char* code, const char* name, int obal, const char* dc) {
  return {{"am_code", value(code)}, {"am_name", value(name)}, {"am_obal", obal},
          {"am_dc", value(dc)},     {"am_tdr", 999},          {"am_tcr", 999},
          {"am_clbal", 999}};
}
table::changes leg(base::date day, const char* type, int no, const char* code, const char* dc,
                   const char* amt, const char* desc = "", const char* sptag = "") {
  return {{"vou_date", day},          {"vou_type", value(type)},  {"vou_no", no},
          {"vou_acode", value(code)}, {"vou_dc", value(dc)},      {"vou_amt", decimal::parse(amt)},
          {"vou_desc", value(desc)},  {"vou_sptag", value(sptag)}};
}

struct books : ::testing::Test {
  testing::upkeep_folder y{"balupdt"};
  void SetUp() override {
    // The template's accounts 0001 to 0004 as these, every balance stale.
    const std::vector<table::changes> mine = {
        account("0001", "CASH", 100, "D"), account("0002", "PARTY", -60, "C"),
        account("0003", "IDLE", 25, "D"), account("0004", "NO SIDE", 7, " ")};
    auto& a = y.s.use("actmst", "fill");
    // recno counts from 1, so record 1 takes mine[0]. Records past the fourth are given only the
    // stale totals, which lets the refusal test expect 999 in every account it scans.
    a.scan([&](table::area& r) {
      const size_t at = r.recno() - 1;
      r.replace(at < mine.size()
                    ? mine[at]
                    : table::changes{{"am_tdr", 999}, {"am_tcr", 999}, {"am_clbal", 999}});
    });
    y.s.close("fill");
    y.rows("vou_trn", {leg(d(2024, 6, 5), "CV", 12, "0001", "D", "50.00", "first"),
                       leg(d(2024, 6, 5), "CV", 12, "0002", "C", "50.00", "last"),
                       // unbalanced, with a line on a code no account has
                       leg(d(2024, 6, 9), "JV", 3, "0002", "D", "10.00", "jv"),
                       leg(d(2024, 6, 9), "JV", 3, "0099", "C", "9.00", "jv"),
                       // balanced, but one line on an unknown code
                       leg(d(2024, 7, 1), "BV", 2, "0001", "D", "4.00", "bv"),
                       leg(d(2024, 7, 1), "BV", 2, "    ", "C", "4.00", "bv"),
                       // outside the year, closing lines count too
                       leg(d(2025, 4, 3), "CV", 1, "0001", "C", "1.50", "after", "AT")});
  }
};

TEST_F(books, balupdt_recomputes_every_account_from_all_its_lines) {
  std::vector<std::string> shown;
  balupdt(y.s, [&](std::string_view m) { shown.emplace_back(m); });
  EXPECT_TRUE(y.s.exact());
  auto& a = y.s.select("actmst");
  struct want {
    const char* code;
    int dr, cr;
    decimal cl;
  };
  // Closing is the signed opening plus debits less credits. 0001: 100 + 54 - 1.50 = 152.50, where
  // 54 is 50 from CV 12 and 4 from BV 2. 0002: -60 + 10 - 50 = -100. 0003 has no lines, so its
  // stale totals must drop to 0 and its closing return to the opening 25.
  for (const want& w : {want{"0001", 54, 0, decimal::parse("152.50")},
                        want{"0002", 10, 50, decimal(-100)}, want{"0003", 0, 0, decimal(25)}}) {
    a.locate([&](const table::area& r) { return r.get("am_code").text() == w.code; });
    EXPECT_EQ(a.get("am_tdr").number(), decimal(w.dr)) << w.code;
    // The dr and cr of want are whole numbers, so the 1.50 credit of 0001 is compared here and the
    // 0 in its row is not used.
    if (std::string(w.code) == "0001") {
      EXPECT_EQ(a.get("am_tcr").number(), decimal::parse("1.50"));
    } else {
      EXPECT_EQ(a.get("am_tcr").number(), decimal(w.cr)) << w.code;
    }
    EXPECT_EQ(a.get("am_clbal").number(), w.cl) << w.code;
  }
  EXPECT_EQ(shown.front(), "Balance Updation " + base::padr("CASH", 60));  // the name at its width
  EXPECT_EQ(shown.back(), "Complete Balance Updation .......");
}

// A posting in progress (another user's hold of vou_trn) refuses the recompute
// before it changes an account, so no balance the posting moves is overwritten.
TEST_F(books, balupdt_waits_for_no_posting_and_changes_nothing_beside_one) {
  table::session other(y.program.string());
  other.set_path("ABC/2024");
  other.use("vou_trn").lock_header();
  // The other session keeps its lock until close_all, so waiting cannot help; few tries a
  // millisecond apart make the refusal come quickly.
  y.s.set_retry({3, std::chrono::milliseconds(1)});
  EXPECT_THROW(balupdt(y.s), table::table_error);
  other.close_all();
  auto& a = y.s.use("actmst", "check");
  a.scan([](table::area& r) { EXPECT_EQ(r.get("am_clbal").number(), decimal(999)); });
  y.s.close("check");
  // With the hold gone the same call must go through, so the refused run may leave nothing behind
  // that blocks the next one.
  balupdt(y.s);
}

TEST_F(books, trl_diff_lists_the_opening_difference_and_exactly_the_faulty_vouchers) {
  auto path = (y.program / "diff.prn").string();
  trl_diff(y.s, d(2024, 4, 1), d(2025, 3, 31), path);
  // A voucher's description at its column's width.
  const int width = y.s.use("vou_trn", "width").layout().width("vou_desc");
  y.s.close("width");
  auto desc = [&](const char* text) { return base::padr(text, width); };
  // Debit 125 is 100 + 25 and credit is 60, which leaves 65; the 7 of account 0004, whose side is
  // blank, counts in neither. BV 2 balances but is listed for its blank code, JV 3 for 10 against
  // 9 and code 0099. The voucher of April 2025 lies past the end date and comes last, without
  // description, difference or code lines. CV 12 is in order and must not appear.
  std::vector<std::string> want = {"Opening Difference  : ",
                                   "Debit Amount        : " + std::string("      125.00"),
                                   "Credit Amount       : " + std::string("       60.00"),
                                   "Opening Diffrence   : " + std::string("       65.00"),
                                   "",
                                   "Dated:01/07/2024 Type :BV " + desc("bv"),
                                   "Voucher Number is :     2",
                                   "Debit  :         4.00",
                                   "Credit :         4.00",
                                   std::string(22, '-'),
                                   "Diff.  :         0.00",
                                   std::string(22, '-'),
                                   "Code :     ,",
                                   "",
                                   "Dated:09/06/2024 Type :JV " + desc("jv"),
                                   "Voucher Number is :     3",
                                   "Debit  :        10.00",
                                   "Credit :         9.00",
                                   std::string(22, '-'),
                                   "Diff.  :         1.00",
                                   std::string(22, '-'),
                                   "Code : 0099,",
                                   "",
                                   "Dated:03/04/2025 Type :CV",
                                   "Voucher Number is :     1",
                                   "Debit  :         0.00",
                                   "Credit :         1.50",
                                   ""};
  std::string expected;
  // The line end goes before each entry, so the file opens with one, and the empty last entry
  // makes it close with one.
  for (const auto& l : want) expected += "\r\n" + l;
  EXPECT_EQ(vemo::testing::file_bytes(path), expected);

  auto& cb = y.s.select("cb");
  EXPECT_EQ(cb.layout().width("narr"), 120);
  // The file begins with an empty line; its last line end closes the last line.
  EXPECT_EQ(cb.reccount(), want.size());
  // Record 1 is the empty opening line, so the first entry of want sits in record 2.
  cb.go(2);
  EXPECT_EQ(base::rtrim(cb.get("narr").text()), "Opening Difference  :");
}

TEST_F(books, trl_diff_of_agreeing_books_is_an_empty_list) {
  // Both tables are made anew because the fixture's opening difference and faulty vouchers would
  // otherwise be listed.
  y.make("vou_trn");
  y.make("actmst");
  y.rows("actmst", {account("0001", "CASH", 10, "D"), account("0002", "CAPITAL", -10, "C")});
  y.rows("vou_trn", {leg(d(2024, 6, 5), "CV", 1, "0001", "D", "5"),
                     leg(d(2024, 6, 5), "CV", 1, "0002", "C", "5")});
  EXPECT_TRUE(trl_diff_lines(y.s, d(2024, 4, 1), d(2025, 3, 31)).empty());
}

}  // namespace
}  // namespace vemo::data
