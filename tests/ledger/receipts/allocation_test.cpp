// The bill-wise allocation: the party's bills with what is pending on each, and
// the amounts set against them, with no bill given beyond what it has left.
#include <gtest/gtest.h>

#include "ledger/receipts/allocation.h"
#include "receipt_books.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

base::date day(int d, int m = 5) { return base::date(2024, m, d); }

changes settled(long long no, const char* rp, const char* abc, const char* bno, const char* amt,
                const char* party = "0100") {
  return {{"r_no", value(no)},        {"r_rp", value(rp)},      {"r_pcode", value(party)},
          {"r_abc", value(abc)},      {"r_bno", value(bno)},    {"r_amt", decimal::parse(amt)},
          {"r_date", value(day(20))}, {"r_pbdt", value(day(1))}};
}

struct allocations : ::testing::Test {
  receipt_folder f{"allocation"};
  std::unique_ptr<table::session> s = f.session();
  allocation_list list;

  void open(const char* amt, long long no = 0, const char* kind = "R", const char* party = "0100") {
    list.open(*s, f.ctx.year.org_fdt,
              {party, kind, no, base::date(2024, 6, 10), decimal::parse(amt)});
  }
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const bill& b : list.bills())
      out.push_back(b.pdate.ymd() + "|" + b.pabc + "|" + b.pbno + "|" + b.pamt.str(2) + "|" +
                    b.prec.str(2) + "|" + b.pbal.str(2) + "|" + std::to_string(b.pdays));
    return out;
  }
};

TEST_F(allocations, lists_the_opening_balance_and_the_transfer_bills_of_the_side) {
  f.rows(*s, "vou_trn",
         {bill_leg("0100", "D", "100.00", "G", "1", day(1), 1),
          bill_leg("0100", "D", "70.00", "G", "2", day(2), 1, "C"),  // a cash bill
          bill_leg("0100", "C", "60.00", "P", "3", day(3), 1),       // the other side
          bill_leg("0100", "D", "500.00", "S", "4", day(4), 2),
          bill_leg("0200", "D", "9.00", "G", "5", day(4), 3)});
  {
    auto& a = open_table(*s, "actmst", table::disk());
    a.go(row_of_code(a, "act_code", "0100"));
    a.replace({{"am_obal", decimal::parse("-500.00")}});
  }
  open("300.00");
  EXPECT_EQ(shown(), (std::vector<std::string>{"20240401|||500.00|0.00|500.00|70",
                                               "20240501|G|1|100.00|0.00|100.00|40",
                                               "20240504|S|4|500.00|0.00|500.00|37"}));
  open("10.00", 0, "P");
  EXPECT_EQ(shown(), (std::vector<std::string>{"20240401|||500.00|0.00|500.00|70",
                                               "20240503|P|3|60.00|0.00|60.00|38"}));
}

TEST_F(allocations, settled_amounts_meet_the_first_bill_of_the_same_series_and_number) {
  f.rows(*s, "vou_trn",
         {bill_leg("0100", "D", "100.00", "G", "1", day(1), 1),
          bill_leg("0100", "D", "80.00", "G", "1", day(2), 2),  // another sub-series
          bill_leg("0100", "D", "40.00", "G", "7", day(3), 3)});
  f.rows(*s, "rec_det",
         {settled(1, "R", "G", "1", "30.00"), settled(1, "P", "G", " 1", "20.00"),
          settled(2, "R", "", "", "15.00"), settled(3, "R", "G", "7", "40.00"),
          settled(4, "R", "G", "1", "5.00", "0200")});
  open("100.00");
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "20240401|||500.00|15.00|485.00|70", "20240501|G|1|100.00|50.00|50.00|40",
                         "20240502|G|1|80.00|0.00|80.00|39", "20240503|G|7|40.00|40.00|0.00|0"}));
  // A bill settled in full: Enter allocates nothing.
  EXPECT_TRUE(list.allocate(3).is_zero());
  EXPECT_TRUE(list.rows().empty());
}

TEST_F(allocations, enter_sets_what_each_bill_has_left_as_far_as_the_amount_reaches) {
  f.rows(*s, "vou_trn",
         {bill_leg("0100", "D", "100.00", "G", "1", day(1), 1),
          bill_leg("0100", "D", "500.00", "G", "2", day(2), 1)});
  struct step {
    size_t bill;
    const char* got;
    const char* total;
  };
  struct tc {
    const char* what;
    const char* amt;
    std::vector<step> steps;
  } cases[] = {
      {"300 against 100 and 500", "300.00", {{1, "100.00", "100.00"}, {2, "200.00", "300.00"}}},
      {"a bill twice gets its balance once",
       "1000.00",
       {{1, "100.00", "100.00"}, {1, "0.00", "100.00"}}},
      {"nothing beyond the amount",
       "50.00",
       {{2, "50.00", "50.00"}, {1, "0.00", "50.00"}, {2, "0.00", "50.00"}}},
  };
  for (const auto& c : cases) {
    open(c.amt);
    for (const step& st : c.steps) {
      EXPECT_EQ(list.allocate(st.bill).str(2), st.got) << c.what;
      EXPECT_EQ(list.total().str(2), st.total) << c.what;
    }
  }
  open("300.00");
  list.allocate(1);
  list.allocate(2);
  EXPECT_TRUE(list.balance().is_zero());
  EXPECT_FALSE(list.mismatch());
  ASSERT_EQ(list.rows().size(), 2u);
  EXPECT_EQ(list.rows()[1].pbdt, day(2));
  EXPECT_EQ(list.rows()[1].abc, "G");
  // The listed balances keep the values of the opening.
  EXPECT_EQ(list.bills()[2].pbal.str(2), "500.00");
}

TEST_F(allocations, a_typed_amount_above_the_bill_balance_is_refused) {
  f.rows(*s, "vou_trn", {bill_leg("0100", "D", "100.00", "G", "1", day(1), 1)});
  f.rows(*s, "rec_det", {settled(5, "R", "G", "1", "30.00")});
  open("500.00");
  list.allocate(1);
  ASSERT_EQ(list.rows()[0].amt.str(2), "70.00");
  EXPECT_FALSE(list.set_amount(0, decimal::parse("70.01")));
  EXPECT_EQ(list.rows()[0].amt.str(2), "70.00");
  EXPECT_TRUE(list.set_amount(0, decimal::parse("20.00")));
  // A second row for the same bill gets only what the first left.
  EXPECT_EQ(list.allocate(1).str(2), "50.00");
  EXPECT_FALSE(list.set_amount(1, decimal::parse("51.00")));
  list.remove(0);
  EXPECT_TRUE(list.set_amount(0, decimal::parse("70.00")));
  EXPECT_TRUE(list.mismatch());  // 70 of 500: the warning, the list kept
}

TEST_F(allocations, an_edited_entry_lists_its_own_rows_and_counts_them_received) {
  f.rows(*s, "vou_trn",
         {bill_leg("0100", "D", "100.00", "G", "1", day(1), 1),
          bill_leg("0100", "D", "200.00", "G", "2", day(2), 1)});
  f.rows(*s, "rec_det",
         {settled(4, "R", "G", "1", "60.00"), settled(4, "R", "G", "2", "90.00"),
          settled(4, "P", "G", "2", "10.00")});
  open("150.00", 4);
  ASSERT_EQ(list.rows().size(), 2u);
  EXPECT_EQ(list.rows()[0].amt.str(2), "60.00");
  EXPECT_EQ(list.rows()[1].rdate, day(20));
  EXPECT_EQ(shown()[1], "20240501|G|1|100.00|60.00|40.00|40");
  EXPECT_EQ(shown()[2], "20240502|G|2|200.00|100.00|100.00|39");
  EXPECT_TRUE(list.balance().is_zero());
  // Taking its own row off the list frees the bill for it again.
  list.remove(0);
  EXPECT_EQ(list.allocate(1).str(2), "60.00");
}

}  // namespace
}  // namespace vemo::ledger::receipts
