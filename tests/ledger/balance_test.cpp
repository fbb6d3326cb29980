// The one balance of an account: opening, period sums, later legs, closing legs.
#include "ledger/balance.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "books.h"
#include "data/open.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

changes leg(const char* code, const char* dc, const char* amt, base::date day,
            const char* sptag = "") {
  return {{"vou_date", day},          {"vou_type", value("JV")},  {"vou_no", 1},
          {"vou_acode", value(code)}, {"vou_dc", value(dc)},      {"vou_amt", decimal::parse(amt)},
          {"vou_sptag", value(sptag)}};
}

TEST(balance, splits_legs_by_period_and_closing_tag) {
  books_folder b("ledger_balance");
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "-100.00"), account("0002", "SALES", "0")});
  const base::date apr1(2024, 4, 1), may10(2024, 5, 10), jun1(2024, 6, 1), jun30(2024, 6, 30),
      mar31(2025, 3, 31);
  b.rows(*s, "vou_trn",
         {leg("0001", "D", "300.00", apr1), leg("0001", "C", "50.25", may10),
          leg("0001", "D", "10.00", jun1), leg("0001", "C", "1.10", jun30),
          leg("0001", "D", "999.00", base::date(2024, 7, 1)), leg("0001", "C", "7.00", mar31, "AT"),
          leg("0002", "C", "5000.00", jun1), leg("0001", "X", "40.00", jun1)});
  {  // a deleted leg does not count
    auto& v = data::use_indexed(*s, "vou_trn");
    v.go(4);
    v.delete_row();
  }
  struct want {
    period p;
    closing_legs legs;
    const char *opening, *debit, *credit;
  };
  for (const want& w : {
           want{{jun1, jun30}, closing_legs::counted, "149.75", "10.00", "0"},
           want{{base::date(), jun30}, closing_legs::counted, "-100.00", "310.00", "50.25"},
           want{{jun1, base::date()}, closing_legs::counted, "149.75", "1009.00", "7.00"},
           want{{jun1, base::date()}, closing_legs::left_out, "149.75", "1009.00", "0"},
           want{{base::date(2025, 4, 1), base::date()}, closing_legs::counted, "1151.75", "0",
                "0"},
           want{{base::date(2025, 4, 1), base::date()}, closing_legs::left_out, "1158.75", "0",
                "0"},
       }) {
    const period_balance got = balance_of(*s, "0001", w.p, w.legs);
    EXPECT_EQ(got.opening, decimal::parse(w.opening)) << w.p.from.ymd();
    EXPECT_EQ(got.debit, decimal::parse(w.debit)) << w.p.from.ymd();
    EXPECT_EQ(got.credit, decimal::parse(w.credit)) << w.p.from.ymd();
  }
  EXPECT_EQ(balance_to(*s, "0001", mar31, closing_legs::counted), decimal::parse("1151.75"));
  EXPECT_EQ(balance_to(*s, "0001", mar31, closing_legs::left_out), decimal::parse("1158.75"));
  EXPECT_EQ(balance_to(*s, "0002", mar31, closing_legs::counted), decimal::parse("-5000.00"));
  // A code without an account: its legs from a zero opening.
  b.rows(*s, "vou_trn", {leg("0099", "D", "2.50", jun1)});
  EXPECT_EQ(balance_to(*s, "0099", base::date(), closing_legs::counted), decimal::parse("2.50"));
}

// Many accounts read in one pass of vou_trn get what each one's own run of acdtn
// gives: over deleted legs, legs without a side, closing legs, legs after the
// period, codes without an account, a code listed twice with two openings, a code
// wider than the column, and legs another user appended after the table was opened.
TEST(balance, one_pass_of_many_accounts_agrees_with_each_run) {
  books_folder b("ledger_balance_pass");
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "-100.00"), account("0002", "SALES", "0"),
                        account("5", "SHORT", "12.00")});
  std::mt19937 rng(152);
  const char* codes[] = {"0001", "0002", "0003", "0099", "5", "0001"};
  const char* sides[] = {"D", "C", "D", "C", "X"};
  auto legs = [&](int n) {
    std::vector<changes> out;
    for (int i = 0; i < n; ++i) {
      const base::date day = base::date(2024, 3, 20) + static_cast<long>(rng() % 400);
      const std::string amt = decimal::from_units(static_cast<long long>(rng() % 100000), 2).str(2);
      out.push_back(leg(codes[rng() % 6], sides[rng() % 5], amt.c_str(), day,
                        rng() % 7 == 0 ? "AT" : ""));
    }
    return out;
  };
  b.rows(*s, "vou_trn", legs(300));
  auto& vou = data::use_indexed(*s, "vou_trn");
  for (uint32_t r = 5; r <= vou.reccount(); r += 23) {
    vou.go(r);
    vou.delete_row();
  }
  {  // another user's legs, appended while this session has the table open
    auto other = b.session();
    b.rows(*other, "vou_trn", legs(40));
  }
  const std::vector<balance_reader::account> accounts = {
      {"0001", decimal::parse("-100.00")}, {"0002", decimal()}, {"0001", decimal::parse("7.00")},
      {"0099", decimal()},                 {"5", decimal::parse("12.00")},
      {"12345", decimal()},                {"0004", decimal()}};
  const balance_reader reader(vou);
  const base::date apr1(2024, 4, 1), mar31(2025, 3, 31);
  for (const period p : {period{}, period{apr1, mar31}, period{base::date(), mar31},
                         period{base::date(2024, 10, 1), base::date()}})
    for (const closing_legs c : {closing_legs::counted, closing_legs::left_out}) {
      const std::vector<period_balance> all = reader.over_all(accounts, p, c);
      ASSERT_EQ(all.size(), accounts.size());
      for (size_t i = 0; i < accounts.size(); ++i) {
        const period_balance one = reader.over(accounts[i].code, accounts[i].obal, p, c);
        const std::string at = accounts[i].code + " from " + p.from.ymd();
        EXPECT_EQ(all[i].opening, one.opening) << at;
        EXPECT_EQ(all[i].debit, one.debit) << at;
        EXPECT_EQ(all[i].credit, one.credit) << at;
        EXPECT_EQ(all[i].legs, one.legs) << at;
      }
      EXPECT_GT(all[0].legs, 50);
      EXPECT_EQ(all[5].legs, 0);  // wider than vou_acode: no leg is its
    }
}

}  // namespace
}  // namespace vemo::ledger

namespace vemo::ledger {
namespace {

// A table large enough to be summed in parts side by side: the same balances as
// each account's run, an amount written the general way among them, and the rows
// kept for the accounts asked in record order.
TEST(balance, one_pass_of_a_large_table_agrees_with_each_run) {
  books_folder b("ledger_balance_large");
  auto s = b.session();
  std::mt19937 rng(15201);
  const char* sides[] = {"D", "C", "D", "C", "X"};
  std::vector<changes> legs;
  constexpr int count = 20000;
  for (int i = 0; i < count; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%04d", i % 4 == 0 ? 1 : static_cast<int>(rng() % 60) + 2);
    const base::date day = base::date(2024, 3, 20) + static_cast<long>(rng() % 400);
    const std::string amt = decimal::from_units(static_cast<long long>(rng() % 100000), 2).str(2);
    legs.push_back(leg(code, sides[rng() % 5], amt.c_str(), day, rng() % 9 == 0 ? "AT" : ""));
  }
  b.rows(*s, "vou_trn", legs);
  auto& vou = data::use_indexed(*s, "vou_trn");
  for (uint32_t r = 9; r <= vou.reccount(); r += 211) {
    vou.go(r);
    vou.delete_row();
  }
  // Amounts not as the engine writes them, in two parts of the table.
  for (const uint32_t r : {uint32_t{4001}, uint32_t{17001}}) put_raw(vou, r, "vou_amt", "+1.5");
  vou.go(4001);
  ASSERT_EQ(vou.number("vou_amt"), decimal::parse("1.5"));
  std::vector<balance_reader::account> accounts;
  for (int i = 1; i <= 61; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%04d", i);
    accounts.push_back({code, decimal::parse("3.25")});
  }
  const balance_reader reader(vou);
  balance_reader::kept_rows kept;
  kept.wanted.assign(accounts.size(), true);
  const period p{base::date(2024, 4, 1), base::date(2025, 3, 31)};
  const std::vector<period_balance> all =
      reader.over_all(accounts, p, closing_legs::left_out, 0, kept);
  ASSERT_TRUE(kept.read);
  std::map<std::string, std::vector<uint32_t>> rows_of;  // every live row, whatever its date
  for (uint32_t r = 1; r <= vou.reccount(); ++r) {
    vou.go(r);
    if (!vou.deleted()) rows_of[vou.text("vou_acode")].push_back(r);
  }
  int legs_counted = 0;
  for (size_t i = 0; i < accounts.size(); ++i) {
    const period_balance one = reader.over(accounts[i].code, accounts[i].obal, p,
                                           closing_legs::left_out);
    EXPECT_EQ(all[i].opening, one.opening) << accounts[i].code;
    EXPECT_EQ(all[i].debit, one.debit) << accounts[i].code;
    EXPECT_EQ(all[i].credit, one.credit) << accounts[i].code;
    EXPECT_EQ(all[i].legs, one.legs) << accounts[i].code;
    legs_counted += all[i].legs;
    EXPECT_EQ(kept.rows[i], rows_of[accounts[i].code]) << accounts[i].code;
  }
  EXPECT_GT(legs_counted, count / 2);
}

}  // namespace
}  // namespace vemo::ledger
