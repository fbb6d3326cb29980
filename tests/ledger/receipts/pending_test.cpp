// The pending bill-to-bill list, line by line against lines built from the legs
// and settlement rows by the report's column rules.
#include <gtest/gtest.h>

#include "ledger/receipts/pending.h"
#include "platform/report_text.h"
#include "receipt_books.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;
using base::padl;
using base::padr;

// Checks the pending list by building the same report in the test and comparing the two. The
// fixture puts in legs and rec_det rows, lines runs pending_file and reads the report back, and
// expected collects lines by its own column rules from amounts worked out by hand. Its methods
// append, so they must be called in the order the report prints: head, party, details, totals.
// pending_text gives the raw text where form feeds matter.
base::date day(int d, int m = 6, int y = 2024) { return base::date(y, m, d); }

// Right-aligned in 13 places. A zero prints as blanks, so the balance of a settled bill is empty
// rather than 0.00.
std::string amt(const decimal& x) { return x.is_zero() ? std::string(13, ' ') : padl(x.str(2), 13); }
const std::string rule(74, '-');

struct expected {
  // Stays the first member because the tests fill the struct by position, the date and then the
  // lines.
  base::date ason;
  std::vector<std::string> lines;
  void head() {
    lines.push_back(std::string(38, ' ') + "ABC");
    lines.push_back("");
    lines.push_back("Pending Payment List as on : " + ason.dmy());
    lines.push_back(rule);
    lines.push_back("|  Date    | Bill No  |    Amount    |    Rec.Amt   |   Balance   | Days |");
    lines.push_back(rule);
  }
  void party(const char* name, const char* town) {
    lines.push_back(std::string("Party : ") + name + " Town " + town);
  }
  // The balance is worked out here and may go below zero: 0 against 30.00 gives -30.00. Days run
  // from d to ason, 10 for 20 June against 30 June.
  void detail(base::date d, const std::string& bill, const char* a, const char* r) {
    const decimal x = decimal::parse(a), y = decimal::parse(r);
    lines.push_back("|" + d.dmy() + "|" + padr(bill, 10) + "|" + amt(x) + " |" + amt(y) + " |" +
                    amt(x - y) + "| " + padl(std::to_string(ason - d), 4) + " |");
  }
  // The subtotal of one month; it keeps the empty Days column, which total does not have.
  void month(const char* a, const char* r) {
    const decimal x = decimal::parse(a), y = decimal::parse(r);
    lines.push_back(rule);
    lines.push_back("|          |TOTAL     |" + amt(x) + " |" + amt(y) + " |" + amt(x - y) +
                    "|      |");
    lines.push_back(rule);
  }
  void total(const char* a, const char* r) {
    const decimal x = decimal::parse(a), y = decimal::parse(r);
    lines.push_back(rule);
    lines.push_back("|             TOTAL   |" + amt(x) + " |" + amt(y) + " |" + amt(x - y) + "|");
    lines.push_back(rule);
  }
};

struct pending : ::testing::Test {
  receipt_folder f{"pendbtb"};
  std::unique_ptr<table::session> s = f.session();

  pending() {
    f.ctx.company.org_name = "ABC";
    f.ctx.company.org_prn = "TXT";
    // The debtor 0100 (opening 500): bills G-1 settled, G-2 open, G-3 after the date.
    f.rows(*s, "vou_trn",
           {bill_leg("0100", "D", "1000.00", "G", "1", day(5, 5), 1),
            bill_leg("0100", "D", "400.00", "G", "2", day(20, 6), 2),
            bill_leg("0100", "D", "70.00", "G", "3", day(2, 7), 3),
            bill_leg("0100", "C", "90.00", "G", "4", day(3, 6), 4),  // a credit: not listed
            bill_leg("0300", "D", "80.00", "G", "5", day(3, 6), 5)});
    settle("0100", "G", "1", "1000.00", day(10, 5));
    settle("0100", "", "", "200.00", day(11, 5));    // on the opening
    settle("0100", "G", " 2 ", "100.00", day(21, 6), "P");  // a payment row, trimmed number
    settle("0100", "G", "9", "30.00", day(22, 6));   // no such bill
    settle("0100", "G", "2", "50.00", day(1, 7));    // after the date
  }
  // No sub-series, bill date or lot is set, so the match to a bill rests on party, series and
  // number.
  void settle(const char* party, const char* abc, const char* bno, const char* a, base::date d,
              const char* rp = "R") {
    f.rows(*s, "rec_det",
           {{{"r_no", value(1)}, {"r_rp", value(rp)}, {"r_date", value(d)},
             {"r_pcode", value(party)}, {"r_abc", value(abc)}, {"r_bno", value(bno)},
             {"r_amt", decimal::parse(a)}}});
  }
  std::vector<std::string> lines(const pending_options& o) {
    const auto path = pending_file(*s, f.ctx, o);
    return platform::read_report_lines(path.string());
  }
};

TEST_F(pending, a_debtor_as_on_a_date) {
  const base::date ason = day(30, 6);
  for (bool montot : {false, true}) {
    expected e{ason, {""}};
    e.head();
    e.party("DEBTOR", "TOWN");
    e.detail(day(1, 4), "Opening", "500.00", "200.00");
    if (montot) e.month("500.00", "200.00");
    e.detail(day(5, 5), "G 1", "1000.00", "1000.00");
    if (montot) e.month("1000.00", "1000.00");
    // The 100 is the payment row, whose number matches despite its blanks. The 50 of 1 July falls
    // after the date.
    e.detail(day(20, 6), "G 2", "400.00", "100.00");
    // The 30 for G-9, a bill that is not there, prints under its own date without a number and
    // still counts: June receives 100 + 30 = 130.
    e.detail(day(22, 6), "", "0", "30.00");
    if (montot) e.month("400.00", "130.00");
    e.total("1900.00", "1330.00");
    EXPECT_EQ(lines({"", montot, ason}), e.lines) << "montot " << montot;
  }
}

TEST_F(pending, one_party_and_parties_of_other_natures) {
  // 0300 has a debit of 80 in the period, yet an account of its nature is kept out of the list.
  EXPECT_TRUE(lines({"0300", false, day(30, 6)}).empty());
  // A creditor without legs or settlements writes nothing; so does a run without any.
  EXPECT_TRUE(lines({"0200", false, day(30, 6)}).empty());
  // One empty line, 6 of head, the party, 4 details and 3 of total make 15.
  EXPECT_EQ(lines({"0100", false, day(30, 6)}).size(), 15u);
  // Printed on a text printer: the form feed after the last party.
  f.ctx.year.org_ptr = "D";
  EXPECT_EQ(pending_text(*s, f.ctx, {"0200", false, day(30, 6), false}), "\f");
}

TEST_F(pending, a_party_over_two_pages) {
  std::vector<changes> legs;
  // The dates repeat after 28 bills, so P 1, P 29 and P 57 all fall on 1 July.
  for (int k = 0; k < 60; ++k)
    legs.push_back(bill_leg("0200", "D", "10.00", "P", std::to_string(k + 1).c_str(),
                            day(1 + k % 28, 7), 100 + k));
  f.rows(*s, "vou_trn", legs);
  const base::date ason = day(31, 7);
  const std::vector<std::string> got = lines({"0200", false, ason});
  // Head 6, party line, 52 details: the 53rd row breaks the page.
  ASSERT_GT(got.size(), 70u);
  auto bill_of = [&](int k) {
    const std::string n = std::to_string(k + 1);
    return "P " + n;
  };
  std::vector<std::pair<base::date, std::string>> rows;
  for (int k = 0; k < 60; ++k) rows.push_back({day(1 + k % 28, 7), bill_of(k)});
  // Stable, so bills of one day keep the order they were entered in, as the report lists them.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  expected e{ason, {""}};
  e.head();
  e.party("CREDITOR", "TOWN");
  decimal run;
  for (size_t k = 0; k < rows.size(); ++k) {
    // The break comes before the 53rd row, when run is 52 x 10 = 520. The party line is not
    // repeated on the new page.
    if (k == 52) {
      e.lines.push_back(rule);
      e.lines.push_back("|   Total C/F :       |" + amt(run) + " |" + amt({}) + " |" + amt(run) +
                        "|");
      e.head();
      e.lines.push_back("|   Total B/F :       |" + amt(run) + " |" + amt({}) + " |" + amt(run) +
                        "|");
    }
    e.detail(rows[k].first, rows[k].second, "10.00", "0");
    run += decimal(10);
  }
  e.total("600.00", "0");
  // The second page's head begins after a form feed, which read_report_lines drops.
  const std::string text = pending_text(*s, f.ctx, {"0200", false, ason});
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
  EXPECT_NE(text.find("|\f\r\n"), std::string::npos);
  // Asserted before the loop, which could otherwise read past the end of e.lines.
  ASSERT_EQ(got.size(), e.lines.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], e.lines[k]) << "line " << k;
}

TEST_F(pending, the_option_checks) {
  f.ctx.year.org_end = day(31, 3, 2025);
  EXPECT_EQ(ason_refusal(day(31, 3, 2025), f.ctx), "");
  EXPECT_EQ(ason_refusal(day(1, 4, 2025), f.ctx), "Invalid Date Range");
  // This date falls in 2024, one day before the accounting year begins.
  EXPECT_EQ(ason_refusal(day(31, 3), f.ctx), "Invalid Date Range");
  EXPECT_EQ(montot_refusal("y"), "");
  EXPECT_EQ(montot_refusal("X"), "Y or N");
}

}  // namespace
}  // namespace vemo::ledger::receipts
