// A generated year over every nature the final accounts read: balanced vouchers,
// openings summing to zero, a typed closing stock. The balance sheet balances, and
// its sides and the net profit equal a recompute straight from the voucher rows.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "data/upkeep/indexing.h"
#include "final_year.h"
#include "ledger/finals/trad.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

TEST(final_year, balances_and_agrees_with_the_voucher_rows) {
  final_book b("finals_year");
  auto s = b.session();
  const generated_year g = make_year(b, *s);
  const auto& accounts = g.accounts;
  const auto& bal = g.bal;
  const auto& nominal = g.nominal;
  const base::date dt(2025, 3, 31);
  final_books books(*s, dt);
  run r;
  r.opt.clubpur = "Y";
  r.opt.clubsale = r.opt.inc_exp = r.opt.pvt_yn = "N";
  r.opt.divpf = r.opt.drlst = r.opt.crlst = r.opt.unsec = r.opt.depshin = r.opt.capshin = "Y";
  r.year = b.year();
  r.clstk = decimal::parse("12345.67");
  trad(books, r);
  final(books, r);

  // The recompute from the rows.
  decimal sum_all, nominal_sum, assets, liabilities;
  auto type_of = [&](const std::string& code) {
    for (const gen_account& a : accounts)
      if (a.code == code) return a.type;
    return std::string();
  };
  const std::set<std::string> either = {"1003", "0401", "0602", "1004", "0603",
                                        "1006", "1007", "1009", "2100"};
  for (const auto& [code, x] : bal) {
    sum_all += x;
    const std::string t = type_of(code);
    EXPECT_EQ(books.find(code)->bal, x) << code;
    if (nominal.count(t)) {
      nominal_sum += x;
    } else if (t == "0200" || t == "0300" || t == "0501" || t == "0606") {
      liabilities -= x;
    } else if (t == "1002" || t == "0800" || t == "1008") {
      assets += x;
    } else if (either.count(t)) {
      (x > decimal() ? assets : liabilities) += x > decimal() ? x : -x;
    } else {
      ADD_FAILURE() << "nature " << t;
    }
  }
  EXPECT_TRUE(sum_all.is_zero()) << sum_all.str();
  const decimal profit = r.clstk - nominal_sum;
  EXPECT_EQ(r.clstk, decimal::parse("12345.67"));
  EXPECT_EQ(r.netpf, profit) << r.netpf.str() << " " << profit.str();
  EXPECT_FALSE(r.not_tally) << r.not_tally.value_or(decimal()).str();
  EXPECT_EQ(r.assets_total, assets + r.clstk) << r.assets_total.str();
  EXPECT_EQ(r.liab_total, liabilities + profit) << r.liab_total.str();
  // Only notes of signs: nothing was left out.
  for (const std::string& n : r.alert)
    EXPECT_TRUE(n == "COMPANY IN LOSS" || n == "GROSS PROFIT -VE" || n == "CASH IN HAND -VE" ||
                n.find(" DEBIT BALANCE") != std::string::npos)
        << n;
  decimal shares;
  for (const auto& [code, x] : r.dummy)
    if (type_of(code) == "0200") shares += x;
  EXPECT_EQ(shares, profit);
}

// The legs of an account come from the rows the balances' pass kept, as they
// stand when asked: a leg another user deleted or moved to another account
// since is no longer the account's, and the rest are those its run of acdtn gives.
TEST(final_year, legs_from_the_kept_rows_are_those_of_the_tag) {
  final_book b("finals_year_legs");
  auto s = b.session();
  make_year(b, *s);
  final_books books(*s, base::date(2025, 3, 31));
  auto shown = [](const std::vector<leg>& legs) {
    std::multiset<std::string> out;
    for (const leg& g : legs)
      out.insert(g.day.ymd() + (g.debit ? " D " : " C ") + g.amt.str(2) + " " + g.desc);
    return out;
  };
  const std::vector<const account*> assets = books.of("0800");
  ASSERT_EQ(assets.size(), 2u);
  {  // another user deletes one leg of the first asset and moves one to the second
    auto other = b.session();
    auto& v = data::use_indexed(*other, "vou_trn");
    int seen = 0;
    for (v.go_top(); !v.eof() && seen < 2; v.skip())
      if (base::rtrim(v.text("vou_acode")) == assets[0]->code && v.text("vou_sptag") != "AT" &&
          v.day("vou_date") <= base::date(2025, 3, 31)) {
        if (seen++ == 0)
          v.delete_row();
        else
          v.replace("vou_acode", value(assets[1]->code));
      }
    ASSERT_EQ(seen, 2);
    other->close_all();
  }
  const std::vector<leg>& kept = books.legs(assets[0]->code);
  EXPECT_EQ(shown(kept), shown(books.legs_in_key_order(assets[0]->code)));
  EXPECT_GT(kept.size(), 5u);
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_LE(kept[i - 1].day, kept[i].day);
}

}  // namespace
}  // namespace vemo::ledger::finals
