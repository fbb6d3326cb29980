// The bill-wise allocation: the party's bills with what is pending on each, and
// the amounts set against them, with no bill given beyond what it has left.
#include <gtest/gtest.h>

#include "ledger/books/pendpay.h"
#include "ledger/receipts/allocation.h"
#include "ledger/receipts/pending.h"
#include "receipt_books.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

// Day comes first, and the month defaults to May, unlike the June default of the advice tests.
base::date day(int d, int m = 5) { return base::date(2024, m, d); }

// The bill date is fixed at 1 May whatever bill is named. Where only one bill has the series and
// number, the row still reaches it: G7 of 3 May gets its 40.00.
changes settled(long long no, const char* rp, const char* abc, const char* bno, const char* amt,
                const char* party = "0100") {
  return {{"r_no", value(no)},        {"r_rp", value(rp)},      {"r_pcode", value(party)},
          {"r_abc", value(abc)},      {"r_bno", value(bno)},    {"r_amt", decimal::parse(amt)},
          {"r_date", value(day(20))}, {"r_pbdt", value(day(1))}};
}

// One list is opened again and again within a test; each open() reads the tables anew and drops
// the rows allocated before.
struct allocations : ::testing::Test {
  receipt_folder f{"allocation"};
  std::unique_ptr<table::session> s = f.session();
  allocation_list list;

  // Number 0 is a new entry with no rows of its own; another number loads the rows stored under
  // it. The entry date of 10 June sets the days: 70 from 1 April, 40 from 1 May.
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
    // replace() changes the current record, so the row of 0100 is made current first.
    a.go(row_of_code(a, "act_code", "0100"));
    a.replace({{"am_obal", decimal::parse("-500.00")}});
  }
  open("300.00");
  EXPECT_EQ(shown(), (std::vector<std::string>{"20240401|||500.00|0.00|500.00|70",
                                               "20240501|G|1|100.00|0.00|100.00|40",
                                               "20240504|S|4|500.00|0.00|500.00|37"}));
  // The opening is listed on the payable side as well, again as a positive 500. Of the bills only
  // the credit leg is left.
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
  // G1 of 1 May gets 30 + 20: a row of kind P counts too, and the blank in " 1" does not matter.
  // The second G1 gets none, as the rows carry the first one's date. G7 stays listed at zero, with
  // zero days. The 5.00 belongs to another party.
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "20240401|||500.00|15.00|485.00|70", "20240501|G|1|100.00|50.00|50.00|40",
                         "20240502|G|1|80.00|0.00|80.00|39", "20240503|G|7|40.00|40.00|0.00|0"}));
  // A bill settled in full: Enter allocates nothing.
  EXPECT_TRUE(list.allocate(3).is_zero());
  // A zero allocation adds no row.
  EXPECT_TRUE(list.rows().empty());
}

// Each allocation is the smaller of what the bill has left and what the amount has left. Bill 0 is
// the opening, so the vouchers' bills are 1 and 2.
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
    // Starts the case with no rows; otherwise the allocations of the case before would use up the
    // bills.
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
  // The row takes over the date and series of its bill, which is how the settlement finds the bill
  // again once stored.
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
  // The bill has 100 - 30 = 70 left. A refused amount leaves the row as it was.
  EXPECT_FALSE(list.set_amount(0, decimal::parse("70.01")));
  EXPECT_EQ(list.rows()[0].amt.str(2), "70.00");
  EXPECT_TRUE(list.set_amount(0, decimal::parse("20.00")));
  // A second row for the same bill gets only what the first left.
  EXPECT_EQ(list.allocate(1).str(2), "50.00");
  // The limit is shared by all rows of the bill: 20 + 51 = 71 is over 70.
  EXPECT_FALSE(list.set_amount(1, decimal::parse("51.00")));
  list.remove(0);
  // Removing row 0 moves the second row into its place. With the 20 gone, that row may take the
  // whole 70.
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
  // Own rows must match in kind as well as number: the P row, also number 4, is not among them,
  // though its 10 counts as received on G2 (90 + 10).
  ASSERT_EQ(list.rows().size(), 2u);
  EXPECT_EQ(list.rows()[0].amt.str(2), "60.00");
  // A loaded row keeps its stored date, 20 May, and does not take the entry's 10 June.
  EXPECT_EQ(list.rows()[1].rdate, day(20));
  EXPECT_EQ(shown()[1], "20240501|G|1|100.00|60.00|40.00|40");
  EXPECT_EQ(shown()[2], "20240502|G|2|200.00|100.00|100.00|39");
  EXPECT_TRUE(list.balance().is_zero());
  // Taking its own row off the list frees the bill for it again.
  list.remove(0);
  // The listed balance of G1 is 40, but its own 60 is given back, so the bill has 100 free. The
  // amount is the limit: 150 - 90 = 60.
  EXPECT_EQ(list.allocate(1).str(2), "60.00");
}

// Three readers of the same tables must agree on which bill a settlement belongs to, or one screen
// would show as open what another shows as paid.
TEST_F(allocations, every_reader_meets_a_settlement_with_its_bill_by_kind_series_number_and_date) {
  struct named {
    const char* sr;
    int d;  // 0: no date
    const char* amt;
  };
  // The settlements are stored crosswise, the second bill's 40 before the first bill's 70, so
  // matching by order alone would swap them. A row of the old form has neither date nor
  // sub-series, and its 70 goes to the first bill.
  struct tc {
    const char* what;
    named bills[2];  // of G17, 100.00 each
    named rows[2];   // settlements of G17
  } cases[] = {
      {"two dates, series off", {{"", 1}, {"", 2}}, {{"", 2, "40.00"}, {"", 1, "70.00"}}},
      {"two dates, series on", {{"A", 1}, {"A", 2}}, {{"A", 2, "40.00"}, {"A", 1, "70.00"}}},
      {"two sub-series on one day", {{"A", 1}, {"B", 1}}, {{"B", 1, "40.00"}, {"A", 1, "70.00"}}},
      {"a row of the old form beside a dated one, series off",
       {{"", 1}, {"", 2}},
       {{"", 2, "40.00"}, {"", 0, "70.00"}}},
      {"a row of the old form beside one of a sub-series",
       {{"A", 1}, {"B", 1}},
       {{"B", 1, "40.00"}, {"", 0, "70.00"}}},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.what);
    // New books for each case, since every case uses the same G17 and the rows would add up.
    receipt_folder g{"allocation_key"};
    auto t = g.session();
    for (int i = 0; i < 2; ++i) {
      changes leg = bill_leg("0100", "D", "100.00", "G", "17", day(c.bills[i].d), i + 1);
      leg.push_back({"vou_sr", value(c.bills[i].sr)});
      g.rows(*t, "vou_trn", {leg});
      changes row = settled(i + 1, "R", "G", "17", c.rows[i].amt);
      // settled() puts in 1 May as the bill date. It is taken out first so that a row of the old
      // form has none and a dated one has just its own.
      std::erase_if(row, [](const auto& col) { return col.first == "r_pbdt"; });
      if (c.rows[i].d) row.push_back({"r_pbdt", value(day(c.rows[i].d))});
      row.push_back({"r_sr", value(c.rows[i].sr)});
      g.rows(*t, "rec_det", {row});
    }
    const std::vector<std::string> received = {"70.00", "40.00"};
    // The allocation dialog (and Save, which reads the bills the same way).
    allocation_list l;
    l.open(*t, g.ctx.year.org_fdt, {"0100", "R", 0, day(10, 6), decimal::parse("1.00")});
    // The opening comes first, so the two bills are at 1 and 2. The count is asserted before they
    // are indexed.
    ASSERT_EQ(l.bills().size(), 3u);
    EXPECT_EQ((std::vector<std::string>{l.bills()[1].prec.str(2), l.bills()[2].prec.str(2)}),
              received);
    // The receipt form's pending bill-to-bill list.
    const std::vector<pending_row> p = pending_rows(*t, g.ctx, "0100", day(30, 6));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{p[1].rec.str(2), p[2].rec.str(2)}), received);
    // The statement's pending bills.
    books::build_pending(*t, g.ctx, {'R', "0100", day(30, 6), "DEBTOR", "TOWN"});
    table::area& pb = t->select("pendbill");
    std::vector<std::string> got;
    // The letter leaves out the opening row. Both bills still have a balance, 30 and 60, so
    // neither is dropped from the statement.
    for (pb.go_top(); !pb.eof(); pb.skip())
      if (pb.get("pabc").text() == "G") got.push_back(pb.get("prec").number().str(2));
    EXPECT_EQ(got, received);
  }
}

}  // namespace
}  // namespace vemo::ledger::receipts
