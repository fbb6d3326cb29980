// The payment advice: the bills a payment settles with their vouchers' amounts and
// deductions, the earlier payments, and the advice's lines one by one.
#include <gtest/gtest.h>

#include "ledger/receipts/advice.h"
#include "ledger/receipts/prints.h"
#include "receipt_books.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

// Day comes first here, and the month defaults to June.
base::date day(int d, int m = 6) { return base::date(2024, m, d); }

// One purchase voucher of 1 May with a bill of 600 and a deduction of 20, and two payments against
// that bill. payment() describes the second one, so the first is the earlier payment.
struct advices : ::testing::Test {
  receipt_folder f{"advice"};
  std::unique_ptr<table::session> s = f.session();
  advices() {
    f.settings_table("setup", {{"ded_ac1", 'C', 4}, {"ded_ac2", 'C', 4}});
    f.rows(*s, "actmst", {account("0600", "TDS PAYABLE", "0")});
    // Turns a bill leg into a PV one. All four legs share date and voucher number, which is what
    // ties the deduction to the bill: only the party's 600 credit carries bill number 77.
    auto leg = [](const char* ac, const char* dc, const char* amt, const char* bno) {
      changes c = bill_leg(ac, dc, amt, "P", bno, day(1, 5), 1);
      put(c, "vou_type", value("PV"));
      return c;
    };
    f.rows(*s, "vou_trn",
           {leg("0300", "D", "600.00", ""), leg("0200", "C", "600.00", "77"),
            leg("0200", "D", "20.00", ""), leg("0600", "C", "20.00", "")});
    // Both payments are dated 10 June, so the date cannot tell the earlier from the current one;
    // the number does.
    auto paid = [](long long no, const char* amt, const char* bno) {
      return changes{{"r_no", value(no)},          {"r_rp", value("P")},
                     {"r_date", value(day(10))},    {"r_pcode", value("0200")},
                     {"r_abc", value("P")},         {"r_bno", value(bno)},
                     {"r_pbdt", value(day(1, 5))},  {"r_amt", decimal::parse(amt)}};
    };
    f.rows(*s, "rec_det", {paid(1, "70.00", "77"), paid(2, "500.00", "77")});
  }
  // Number, kind, date and party agree with the second rec_det row. The 500 includes the rebate of
  // 10, so the advice shows 490 as the current payment and 10 as the rebate.
  receipt payment() {
    receipt r;
    r.kind = "P";
    r.no = 2;
    r.day = day(10);
    r.mode = "Q";
    r.party = "0200";
    r.bank = "0010";
    r.amt = decimal(500);
    r.reb = decimal(10);
    r.rebac = "0400";
    return r;
  }
};

TEST_F(advices, a_bill_with_a_deduction_an_earlier_payment_and_a_rebate) {
  // Must come before the build, which takes the deduction columns from these accounts. The second
  // is left empty, so its heading is blank.
  store_deduction_accounts(*s, "0600", "");
  const advice a = build_advice(*s, f.ctx, payment());
  ASSERT_EQ(a.rows.size(), 1u);
  EXPECT_EQ(a.rows[0].docamt.str(2), "600.00");
  // The 20 is found through the voucher: its leg on 0600, the first deduction account, and not
  // anything on the payment.
  EXPECT_EQ(a.rows[0].docded1.str(2), "20.00");
  EXPECT_EQ(a.rows[0].prepay.str(2), "70.00");
  const std::string rule(96, '=');
  const std::string tail = "|             |            |";
  // The balance runs down from the bill: 600 - 20 - 70 - 490 - 10 = 10. It equals the rebate here
  // by chance of the figures; the closing note quotes the rebate, not the balance.
  EXPECT_EQ(a.lines, (std::vector<std::string>{
                         rule,
                         "|Bill Date | Bill No.       | Bill Amt.  |TDS PAYABLE|             | "
                         "Current.Pay | Pre.Payment|",
                         rule,
                         "|01/05/2024|77              |      600.00|      20.00|             |"
                         "      500.00 |      70.00 |",
                         rule,
                         "|          |TOTAL:          |      600.00|      20.00|        0.00 |"
                         "      500.00 |      70.00 |",
                         rule,
                         "|     Less: Deduction+Adjust|       20.00|           |             " + tail,
                         "|          Less: Pre.Payment|       70.00|           |             " + tail,
                         "|     Less: Current Payment |      490.00|           |             " + tail,
                         "|     ADJUSTMENT/REBATE     |       10.00|           |             " + tail,
                         rule,
                         "|                   Balance |       10.00|           |             " + tail,
                         rule,
                         "NOTE: Amount 10.00 Adjusted in a/c of REBATE in above payment"}));
  const auto v = advice_variables(*s, payment(), a, "BANK");
  // The variables count lines from one and the vector from zero, so BD_4 is the bill's own line,
  // after rule, heading and rule.
  EXPECT_EQ(v.at("BD_4").text(), a.lines[3]);
  EXPECT_EQ(v.at("RCADV").text(), "A");
  EXPECT_EQ(base::rtrim(v.at("AD_1").text()), "CREDITOR");
}

TEST_F(advices, without_deduction_accounts_or_for_a_receipt) {
  const advice a = build_advice(*s, f.ctx, payment());
  // The first 42 characters are the heading up to the bill amount, which is the same with or
  // without deduction accounts. The loop below checks that the deduction line is gone.
  EXPECT_EQ(a.lines[1].substr(0, 42), "|Bill Date | Bill No.       | Bill Amt.  |");
  for (const std::string& l : a.lines) EXPECT_EQ(l.find("Deduction"), std::string::npos) << l;
  receipt r = payment();
  r.kind = "R";
  r.no = 9;
  // No settlement has kind R and number 9, so there is no bill to advise.
  EXPECT_TRUE(build_advice(*s, f.ctx, r).rows.empty());
}

}  // namespace
}  // namespace vemo::ledger::receipts
