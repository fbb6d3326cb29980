// What the cheque module prints: the words of a cheque on two lines at most, the
// handover, the cheques of a number range, the back side and the register.
#include <gtest/gtest.h>

#include "../receipts/receipt_books.h"
#include "common/amount_words.h"
#include "ledger/cheques/prints.h"

namespace vemo::ledger::cheques {
namespace {

using namespace vemo::testing;

base::date day(int d, int m = 6) { return base::date(2024, m, d); }

// Two banks share the account 0010, so that a test can tell a choice by bank from a choice by
// account. The session s is made from the folder f and has to stay declared after it.
struct cheque_prints : ::testing::Test {
  receipt_folder f{"chqprints"};
  std::unique_ptr<table::session> s = f.session();

  cheque_prints() {
    ensure_tables(*s, "ABC/2024");
    for (const char* code : {"SBI", "PNB"}) {
      bank_setup b;
      b.bcode = code;
      b.bname = listed_bank(code)->name;
      b.bk_acode = "0010";
      save_setup(*s, b);
    }
  }
  // The number is the amount as well, so cheque 7 is for 7.00 and a row mixed up with another
  // shows at once. The day is in June 2024.
  void issue(const char* bank, long long no, int d, const char* payee = "0100",
             const char* narr = "RENT") {
    cheque c;
    c.dbcode = bank;
    c.pchqno = no;
    c.pcode = payee;
    c.pdesc = "PAYEE";
    c.pdate = day(d);
    c.pamt = decimal(no);
    c.chq_narr = narr;
    save_cheque(*s, f.ctx, c);
  }
};

TEST_F(cheque_prints, the_words_on_at_most_two_lines) {
  const auto w = cheque_words(decimal::parse("500.50"));
  ASSERT_TRUE(w);
  // The short amount must fit the first line whole and leave the second empty.
  EXPECT_EQ(w->rp1, base::alltrim(common::conv(decimal::parse("500.50"))));
  EXPECT_TRUE(w->rp2.empty());
  const decimal big = decimal::parse("8777777.77");
  const auto two = cheque_words(big);
  ASSERT_TRUE(two);
  EXPECT_FALSE(two->rp2.empty());
  EXPECT_LE(two->rp1.size(), 60u);
  EXPECT_LE(two->rp2.size(), 60u);
  // The split falls on a blank: joined again with one, the two lines give the full words with
  // nothing lost.
  EXPECT_EQ(two->rp1 + " " + two->rp2, two->rupees);
  // Tens of crores with paise need a third line: not printed.
  const decimal huge = decimal::parse("777777777.77");
  EXPECT_FALSE(cheque_words(huge));
  cheque c;
  c.pamt = huge;
  // Words that do not fit stop the handover with a failure, so no cheque goes out with part of its
  // amount.
  EXPECT_THROW(handover(c, {}), base::failure);
  c.pamt = decimal::parse("500.50");
  c.pdate = day(5);
  const auto v = handover(c, {});
  EXPECT_EQ(v.at("PAMT").number().str(2), "500.50");
  EXPECT_EQ(v.at("RP1").text(), w->rp1);
  EXPECT_EQ(v.at("PDATE").day(), day(5));
}

TEST_F(cheque_prints, ranges_in_entry_order) {
  issue("SBI", 100, 5);
  issue("SBI", 99, 6);
  issue("PNB", 99, 6);
  issue("SBI", 101, 6);
  std::vector<long long> got;
  for (auto& [r, c] : range_of(*s, "SBI", 99, 100)) got.push_back(c.pchqno);
  // Cheque 100 was saved before 99 and stays ahead of it. Both ends of the range count, while the
  // 99 of PNB and the 101 of SBI stay out.
  EXPECT_EQ(got, (std::vector<long long>{100, 99}));
  EXPECT_EQ(range_refusal("99", "100", true), "");
  EXPECT_EQ(range_refusal("100", "99", true), invalid_no_range);
  // With the flag false the start number is asked for; with true the end number is checked, alone
  // and against the start.
  EXPECT_EQ(range_refusal("", "", false), enter_start_no);
  EXPECT_EQ(range_refusal("1", "", true), enter_end_no);
}

TEST_F(cheque_prints, the_back_side_stored_into_the_payees_account) {
  back_side b = back_side_of(*s, "0100");
  ASSERT_TRUE(b.found);
  EXPECT_EQ(b.name, "DEBTOR");
  EXPECT_EQ(b.bank, "");
  b.bank = "hdfc bank";
  b.acno = "5010";
  b.ifsc = "HDFC0001";
  b.branch = "MG ROAD";
  store_back_side(*s, "0100", b);
  const back_side again = back_side_of(*s, "0100");
  // Stored as hdfc bank, it comes back in capitals.
  EXPECT_EQ(again.bank, "HDFC BANK");
  EXPECT_EQ(again.acno, "5010");
  EXPECT_EQ(again.ifsc, "HDFC0001");
  EXPECT_EQ(back_side_variables(again).at("REM3").text(), "HDFC BANK");
  EXPECT_FALSE(back_side_of(*s, "0999").found);
}

TEST_F(cheque_prints, the_register_of_one_bank) {
  issue("SBI", 7, 9);
  issue("PNB", 8, 5);
  issue("SBI", 5, 6, "0999", "ADVANCE");  // no such account: the narration alone
  issue("SBI", 6, 9);
  // The edges of the period: 1 June lies a day before it and 2 June is its first day, so 9 is left
  // out and 10 is kept.
  issue("SBI", 9, 1, "0100", "LATER"), issue("SBI", 10, 2, "0100", "OUTSIDE");
  table::area& t = fill_register(*s, "SBI", day(2), day(30));
  std::vector<std::string> rows;
  for (t.go_top(); !t.eof(); t.skip())
    rows.push_back(t.number("srn").str() + "|" + t.get("date").day().ymd() + "|" +
                   t.text("pname") + "|" + t.number("chqno").str() + "|" +
                   t.number("pamt").str(2));
  // Sorted by date and, within a date, by entry: 7 was issued before 6 and both are of the 9th.
  // The serial numbers follow this order and not the cheque numbers.
  EXPECT_EQ(rows, (std::vector<std::string>{"1|20240602|DEBTOR TOWN OUTSIDE|10|10.00",
                                            "2|20240606|ADVANCE|5|5.00",
                                            "3|20240609|DEBTOR TOWN RENT|7|7.00",
                                            "4|20240609|DEBTOR TOWN RENT|6|6.00"}));
  const base::date start = day(1, 4);
  runtime::context& c = f.ctx;
  EXPECT_EQ(register_date_refusal({}, false, {}, c), enter_start_date);
  // The year runs from 1 April 2024 to 31 March 2025, so this day is one too early and 1 April
  // 2025 below is one too late.
  EXPECT_EQ(register_date_refusal(day(31, 3), false, {}, c), start_out_of_year);
  EXPECT_EQ(register_date_refusal({}, true, start, c), enter_end_date);
  EXPECT_EQ(register_date_refusal(base::date(2025, 4, 1), true, start, c), end_out_of_year);
  // Both days lie in the year, so only their order is left to refuse.
  EXPECT_EQ(register_date_refusal(day(1), true, day(2), c), end_before_start);
}

}  // namespace
}  // namespace vemo::ledger::cheques
