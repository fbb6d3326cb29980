// The text statement STAT_ACT byte by byte against files of tests/fixtures/books,
// and its raw-print copy through the print setting.
#include "ledger/books/act_new.h"

#include <gtest/gtest.h>

#include "runtime/scripted_messages.h"
#include "statement_folder.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

date day(int m, int d) { return date(2024, m, d); }

// Every test starts on a new folder with three accounts: cash, a party with a full address and an
// opening of 1500.50, and one with neither opening nor legs.
class act_new_test : public ::testing::Test {
 protected:
  vemo::testing::statement_folder f{"vemo_act_new"};

  act_new_test() {
    f.make_settings("setup");
    f.account("0001", "CASH IN HAND", "1002", "0");
    f.account("0100", "RAM TRADERS", "1004", "1500.50",
              {{"am_sub", value("M/S")},
               {"am_add1", value("4 GRAIN MARKET")},
               {"am_add2", value("GATE 2")},
               {"am_town", value("AGRA")}});
    f.account("0500", "EMPTY", "1004", "0");
  }
  // Changes the stored print setting, which stays in force for the statements written afterwards,
  // so it has to be called before written().
  void spacing(int n) {
    table::area& s = data::open(*f.s, "setup");
    s.go_top();
    s.replace({{"line_spc", value(n)}});
  }
  // `n` legs from 02/04 on, a debit then a credit of the same amount.
  void legs(int n, const char* amt = "100") {
    // Four legs share a day. An even number of them cancels out, an odd number leaves one amount
    // on the debit side.
    for (int i = 0; i < n; ++i)
      f.leg(day(4, 2) + i / 4, "JV", i + 1, "0100", i % 2 ? "C" : "D", amt, "T",
            "ENTRY " + std::to_string(i + 1));
  }
  // Writes the statement and reads back the file it names, so the comparison covers line ends and
  // page breaks too.
  std::string written(const char* code, date from, date to, bool opening = true) {
    return vemo::testing::file_bytes(write_act_new(*f.s, f.ctx, {code, from, to, opening}));
  }
};

TEST_F(act_new_test, the_statements_byte_by_byte) {
  // The large debit and credit cancel, so the balance is back at the opening 1500.50 before the
  // ordinary entries. Those end at 1500.50 + 100 - 100 + 100 - 100.50 = 1500.00.
  f.leg(day(4, 1), "JV", 90, "0100", "D", "1234567890.00", "T", "A LARGE AMOUNT");
  f.leg(day(4, 1), "JV", 91, "0100", "C", "1234567890.00", "T", "A LARGE AMOUNT BACK");
  legs(3);
  f.leg(day(4, 3), "JV", 92, "0100", "C", "100.50", "T",
        "A NARRATION THAT TAKES THREE LINES OF TWENTY FIVE CHARACTERS");
  struct kase {
    const char* fixture;
    const char* code;
    bool opening;
    int spacing;
  };
  for (const kase& k : std::vector<kase>{{"stat_act_empty.prn", "0500", true, 0},
                                         {"stat_act_opening.prn", "0100", true, 0},
                                         {"stat_act_no_opening.prn", "0100", false, 0},
                                         {"stat_act_spacing.prn", "0100", true, 3}}) {
    SCOPED_TRACE(k.fixture);
    // Set for each case, as the spacing of the case before would otherwise carry over.
    spacing(k.spacing);
    EXPECT_EQ(written(k.code, day(4, 1), day(4, 30), k.opening),
              vemo::testing::fixture_bytes(std::string("books/") + k.fixture));
  }
}

TEST_F(act_new_test, three_pages_with_carried_and_brought_totals) {
  // 12 heading lines, the opening and 45 one-line entries make 58; the entry of
  // three lines that follows runs the page to 61 before the break.
  for (int i = 0; i < 95; ++i)
    f.leg(day(4, 2) + i / 5, "JV", i + 1, "0100", i % 3 ? "C" : "D", "10.25", "T",
          i == 45 ? "A NARRATION THAT TAKES THREE LINES OF TWENTY FIVE CHARACTERS"
                  : "ENTRY " + std::to_string(i + 1));
  EXPECT_EQ(written("0100", day(4, 1), day(4, 30)),
            vemo::testing::fixture_bytes("books/stat_act_pages.prn"));
}

TEST_F(act_new_test, the_page_line_of_the_tenth_page) {
  // Makes 437 legs, enough to run a little way into the tenth page. At four a day they reach 20
  // July, hence the period to the end of March.
  legs(9 * 48 + 5);
  const std::string bytes = written("0100", day(4, 1), date(2025, 3, 31));
  const std::string page10 = "\r\n" + base::padl("Page #   10", 80) + "\r\n";
  EXPECT_NE(bytes.find(page10), std::string::npos);
  EXPECT_EQ(bytes.find("\r\n" + base::padl("Page #   11", 80)), std::string::npos);
  // Ten form feeds for ten pages: the last page is ended by one as well.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 10);
}

TEST_F(act_new_test, the_raw_print_copy_goes_to_a_file_through_the_print_setting) {
  legs(2);
  const auto copy = f.program / "printed.prn";
  // The %f stands for the statement's file, so cp acts as the printer and its output can be
  // compared byte for byte.
  f.ctx.output.raw_print = "cp %f " + copy.string();
  runtime::scripted_messages msg;
  const auto file = act_new(*f.s, f.ctx, msg, {"0100", day(4, 1), day(4, 30), true});
  EXPECT_EQ(vemo::testing::file_bytes(copy), vemo::testing::file_bytes(file));
  EXPECT_TRUE(msg.log().empty());
  // A printer that cannot be reached is named; the file stays.
  f.ctx.output.raw_print = "no-such-printer-command %f";
  // The answer is queued before the call because the message is raised, and needs its reply, while
  // act_new is running.
  msg.answer(runtime::choice::ok);
  act_new(*f.s, f.ctx, msg, {"0100", day(4, 1), day(4, 30), true});
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_NE(msg.log()[0].text.find("no-such-printer-command"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vemo::ledger::books
