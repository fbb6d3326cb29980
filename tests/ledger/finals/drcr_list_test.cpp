/*
 * Checks the printed lists of debtors and creditors, and the cursor of one side's balances, over a
 * small set of parties made afresh for each test. Parties and legs go into the folder first, then
 * trial_dc writes a file whose bytes are compared with a stored fixture or searched for marks such
 * as form feeds and carry lines. The side of a party follows from the sign of its balance on the
 * list date, not from its nature. Page layout depends on the run arguments and on org_ptr in the
 * year settings, so tests that compare whole files set org_ptr before the run.
 */
#include "ledger/finals/drcr_list.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "ledger/finals/bsdrcr.h"
#include "lists_folder.h"
#include "support/files.h"

namespace vemo::ledger::finals {
namespace {

using base::date;
using base::decimal;
using table::value;

class drcr_list_test : public ::testing::Test {
 protected:
  vemo::testing::lists_folder f{"vemo_drcr_list"};
  const date on{2024, 12, 31};

  // "PARTY 001" to `n`: 1,000.50 times the number, a debtor for an odd one and
  // a creditor for an even one.
  void parties(int n) {
    // Number 1 gives code 1001 with 1000.50, number 2 gives 1002 with -2001.00. The zero padding
    // makes the order by name the same as the order by number, which the page-break tests rely on.
    for (int i = 1; i <= n; ++i) {
      const std::string num = base::padl(std::to_string(i), 3, '0');
      const decimal obal = decimal::from_units(100050LL * i * (i % 2 ? 1 : -1), 2);
      f.party(("1" + num).c_str(), ("PARTY " + num).c_str(), i % 2 ? "1004" : "0602",
              obal.str(2).c_str(), "LUDHIANA CITY NORTH");
    }
  }
  // dc 1 lists the debtors and 3 both sides; nxt "Y" asks for the creditors on a new page. Returns
  // the bytes of the file that trial_dc wrote.
  std::string run(int dc, int psf, const char* nxt) {
    return vemo::testing::file_bytes(trial_dc(*f.s, f.ctx, {dc, psf, on, nxt}));
  }
  static int count(const std::string& bytes, const std::string& what) {
    int n = 0;
    for (size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(drcr_list_test, both_on_a_new_page_and_on_the_same_page_after_a_short_list) {
  parties(3);
  // A creditor in debit is a debtor, a debtor in credit a creditor, nil nowhere.
  f.party("0200", "AMAR SUPPLIER IN DEBIT", "0602", "-50", "DELHI");
  // -50 + 75.25 leaves 25.25 in debit, so a party of the creditors' nature moves to the debtors.
  f.leg(date(2024, 6, 1), "JV", 1, "0200", "D", "75.25", "T", "ADVANCE");
  f.party("0201", "BHOLA DEBTOR IN CREDIT", "1004", "0", "PATIALA");
  f.closing_leg(date(2024, 12, 31), "0201", "C", "12345678.90");  // counted
  f.leg(date(2025, 1, 2), "JV", 2, "0201", "D", "99999999", "T", "AFTER THE DATE");
  f.party("0202", "CHANDER NIL", "1004", "100");
  f.leg(date(2024, 7, 1), "JV", 3, "0202", "C", "100", "T", "SETTLED");
  f.party("0300", "GENERAL EXPENSES", "0501", "999");  // not a party
  f.ctx.year.org_ptr = "L";
  const std::string y = run(3, 1, "Y");
  EXPECT_EQ(y, vemo::testing::fixture_bytes("finals/trial_both_y.prn"));
  // One form feed for two lists: with "L" none is added after the last page.
  EXPECT_EQ(count(y, "\f"), 1);
  EXPECT_EQ(count(y, "CHANDER"), 0);
  EXPECT_EQ(count(y, "GENERAL"), 0);
  f.ctx.year.org_ptr = "D";
  const std::string n = run(3, 2, "N");
  EXPECT_EQ(n, vemo::testing::fixture_bytes("finals/trial_both_n_short.prn"));
  EXPECT_EQ(count(n, "Page #   1"), 2);  // the creditors' heading on the same page
  EXPECT_EQ(n.back(), '\f');             // "D": a form feed ends the file
}

TEST_F(drcr_list_test, a_long_debtors_list_puts_the_creditors_on_a_new_page_all_the_same) {
  // 77 is the smallest count that forces the break: 75 parties have 38 debtors, and 7 + 38 + 5 =
  // 50 is not above 50.
  parties(77);  // 39 debtors: 7 + 39 + 5 lines, above 50
  f.ctx.year.org_ptr = "L";
  const std::string n = run(3, 2, "N");
  EXPECT_EQ(n, vemo::testing::fixture_bytes("finals/trial_both_n_long.prn"));
  EXPECT_EQ(count(n, "Page #   2"), 1);
  EXPECT_EQ(count(n, "\f"), 1);
}

TEST_F(drcr_list_test, a_break_set_off_by_an_account_of_the_other_side) {
  // 51 debtors (odd numbers 1 to 101) fill the page to 58 lines; the creditor
  // PARTY 102 comes next and carries the page before it is passed over.
  parties(103);
  f.ctx.year.org_ptr = "L";
  const std::string d = run(1, 2, "Y");
  EXPECT_EQ(d, vemo::testing::fixture_bytes("finals/trial_break_other_side.prn"));
  const size_t carry = d.find("C/F :"), last = d.find("PARTY 101"), next = d.find("PARTY 103");
  // A missing carry line would be npos, the largest size_t, and the comparison after it would
  // pass; hence the check first.
  ASSERT_NE(carry, std::string::npos);
  EXPECT_LT(last, carry);
  EXPECT_LT(carry, next);
  EXPECT_EQ(d.find("PARTY 102"), std::string::npos);
}

TEST_F(drcr_list_test, the_screen_list_carries_the_codes_of_the_accounts) {
  // An empty list: an empty file, an empty screen list.
  f.ctx.year.org_ptr = "L";
  EXPECT_EQ(run(3, 1, "Y"), "");
  EXPECT_EQ(f.s->select("vattmp1").reccount(), 0u);
  parties(2);
  trial_dc(*f.s, f.ctx, {1, 1, on, "Y"});
  auto& v = f.s->select("vattmp1");
  std::vector<std::string> codes;
  for (v.go_top(); !v.eof(); v.skip()) {
    // Rows without a code are not accounts and are skipped; PARTY 002 is a creditor and stays out
    // of a debtors' run.
    if (!v.text("code").empty()) codes.push_back(v.text("code"));
  }
  EXPECT_EQ(codes, std::vector<std::string>{"1001"});
  // The pointer is moved back because the loop above left it at the end of the cursor.
  v.go_top();
  EXPECT_EQ(v.recno(), 1u);
  EXPECT_TRUE(f.s->used("actmst") && f.s->used("vou_trn"));  // left open for the statement
}

TEST_F(drcr_list_test, an_amount_beyond_its_picture_widens_its_field) {
  f.party("0100", "CROREPATI", "1004", "1000000000.00");
  const std::string d = run(1, 2, "Y");
  // The amount has 17 characters with its lakh and crore commas. The digits must come out whole,
  // with the blank column before them unchanged.
  EXPECT_NE(d.find("|               | 1,00,00,00,000.00 |"), std::string::npos);
  EXPECT_NE(d.find("|               |1,00,00,00,000.00 |"), std::string::npos);  // the total
}

TEST_F(drcr_list_test, bsdrcr_lists_one_side_as_positive_amounts_by_name) {
  f.party("0100", "ZOYA", "1004", "-10", "AGRA");
  f.party("0101", "AMIT", "0602", "-25.50");
  f.party("0102", "MOHAN", "0602", "40");
  f.party("0103", "NIL", "1004", "0");
  f.party("0104", "EXPENSES", "0501", "-99");
  table::structure l;
  l.add("code", 'C', 4);
  l.add("name", 'C', 40);
  l.add("town", 'C', 20);
  l.add("amount", 'N', 12, 2);
  auto& detail = f.s->create_cursor("detail", l);
  // A row left from earlier use, which the first bsdrcr call must clear away.
  detail.append({{"code", value("OLD")}});
  auto rows = [&] {
    std::vector<std::string> out;
    for (detail.go_top(); !detail.eof(); detail.skip())
      out.push_back(detail.text("code") + " " + detail.text("name") + " " + detail.text("town") +
                    " " + detail.get("amount").number().str(2));
    return out;
  };
  // ZOYA has a debtor's nature but a credit balance, so she is listed here, after AMIT although
  // her code is lower. AMIT has no town, which leaves two blanks in his line.
  bsdrcr(*f.s, "C", on, 1);
  EXPECT_EQ(rows(), (std::vector<std::string>{"0101 AMIT  25.50", "0100 ZOYA AGRA 10.00"}));
  bsdrcr(*f.s, "D", on, 1);
  EXPECT_EQ(rows(), (std::vector<std::string>{"0102 MOHAN  40.00"}));
  // With 0 as the last argument the cursor is emptied, so MOHAN from the call before is gone too.
  bsdrcr(*f.s, "D", on, 0);
  EXPECT_TRUE(rows().empty());
  f.s->close("detail");
  // The caller must have detail open; bsdrcr does not create it.
  EXPECT_THROW(bsdrcr(*f.s, "D", on, 1), table::table_error);
}

}  // namespace
}  // namespace vemo::ledger::finals
