// ALL, DEBITORS, CREDITORS and GENERAL over a generated year of balanced
// vouchers, a book-closing voucher among them, against a recompute of its own.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "base/text.h"
#include "ledger/finals/zoomrep.h"
#include "ledger/totals.h"
#include "lists_folder.h"

namespace vemo::ledger::finals {
namespace {

using base::date;
using base::decimal;

// Equality covers both columns, so two whole lists can be compared as maps at the end of the test.
struct listed {
  decimal dr, cr;
  bool operator==(const listed&) const = default;
};

// Runs one choice over the full year and copies the zoom table into a map by code. A code met
// twice fails the emplace check instead of being silently dropped.
std::map<std::string, listed> list_of(table::session& s, int choice) {
  zoomrep(s, {choice, "Y", "N", date(2024, 4, 1), date(2025, 3, 31)});
  std::map<std::string, listed> out;
  auto& z = s.select("zoom");
  for (z.go_top(); !z.eof(); z.skip())
    EXPECT_TRUE(
        out.emplace(z.text("code"), listed{z.get("debit").number(), z.get("credit").number()})
            .second);
  return out;
}

TEST(zoom_year, all_balances_and_the_three_lists_make_it_up) {
  vemo::testing::lists_folder f("vemo_zoom_year");
  std::mt19937 rng(72);
  auto amount = [&](int most) {
    // Draws 1 to most * 100 hundredths, so amount(5000) lies between 0.01 and 5000.00 and is never
    // zero.
    return decimal::from_units(static_cast<long long>(rng() % (most * 100) + 1), 2);
  };
  const char* natures[] = {"1004", "0602", "0501", "0401", "1002", "0301"};
  std::vector<std::string> codes;
  std::map<std::string, decimal> expected;  // code -> balance
  decimal openings;
  const int accounts = 40;
  for (int i = 0; i < accounts; ++i) {
    const std::string code = base::padl(std::to_string(100 + i), 4, '0');
    // The last account opens with the negated sum of the others, so the openings total zero; the
    // equal column totals checked below depend on it.
    decimal obal = i + 1 < accounts ? amount(5000) - amount(5000) : -openings;
    openings += obal;
    // Steps of 7 through the alphabet (A, H, O, V, C...) keep the names out of code order.
    const std::string name = "ACCOUNT " + std::string(1, char('A' + (i * 7) % 26)) + code;
    f.party(code.c_str(), name.c_str(), natures[i % 6], obal.str(2).c_str());
    codes.push_back(code);
    expected[code] = obal;
  }
  ASSERT_TRUE(openings.is_zero());
  const date first(2024, 4, 1);
  auto post = [&](int no, date d, const std::vector<std::pair<std::string, decimal>>& legs,
                  bool closing) {
    for (const auto& [code, signed_amt] : legs) {
      // Signed amounts are positive for debit; the leg itself stores the side and the magnitude.
      const char* dc = signed_amt.sign() > 0 ? "D" : "C";
      const std::string amt = base::abs(signed_amt).str(2);
      if (closing)
        f.closing_leg(d, code.c_str(), dc, amt.c_str());
      else
        f.leg(d, "JV", no, code.c_str(), dc, amt.c_str(), "T", "GENERATED");
      // Closing legs count here too, so the lists are expected to include them.
      expected[code] += signed_amt;
    }
  };
  for (int v = 1; v <= 400; ++v) {
    // Offsets 0 to 364 reach from 1 April 2024 to 31 March 2025, inside the range list_of asks
    // for.
    const date d = first + static_cast<int>(rng() % 365);
    const std::string a = codes[rng() % accounts], b = codes[rng() % accounts],
                      c = codes[rng() % accounts];
    const decimal x = amount(20000), y = amount(20000);
    // Two debits against one credit of their sum: 100.00 and 50.25 give a credit of 150.25. The
    // same account may be drawn twice, as each leg is added to its balance separately.
    post(v, d, {{a, x}, {b, y}, {c, -(x + y)}}, false);
  }
  // The book-closing voucher: balanced, its legs tagged "AT".
  post(9999, date(2025, 3, 31), {{codes[2], decimal(1234)}, {codes[3], decimal(-1234)}}, true);

  const auto all = list_of(*f.s, 4);
  decimal dr, cr;
  for (const auto& [code, r] : all) {
    dr += r.dr;
    cr += r.cr;
  }
  EXPECT_EQ(dr, cr);
  // Without this, an empty list would pass the equality above.
  EXPECT_FALSE(dr.is_zero());
  for (const auto& [code, balance] : expected) {
    SCOPED_TRACE(code);
    const auto at = all.find(code);
    // An account that balances to nothing must have no row, not a row of zeros.
    if (balance.is_zero()) {
      EXPECT_EQ(at, all.end());
      continue;
    }
    ASSERT_NE(at, all.end());
    EXPECT_EQ(at->second.dr - at->second.cr, balance);
  }
  // The balance update agrees with every row.
  update_balances(*f.s, std::set<std::string>(codes.begin(), codes.end()));
  auto& act = f.s->select("actmst");
  for (act.go_top(); !act.eof(); act.skip()) {
    const auto at = all.find(act.text("am_code"));
    // An account absent from the list must have a stored balance of zero.
    const decimal listed_balance = at == all.end() ? decimal() : at->second.dr - at->second.cr;
    EXPECT_EQ(act.get("am_clbal").number(), listed_balance) << act.text("am_code");
  }
  // DEBITORS, CREDITORS and GENERAL together give exactly the rows of ALL.
  std::map<std::string, listed> parts;
  for (int choice : {1, 2, 3})
    for (const auto& [code, r] : list_of(*f.s, choice))
      EXPECT_TRUE(parts.emplace(code, r).second) << code << " listed twice";
  // Compares the amounts as well as the codes, so a row must read the same in its own list as in
  // ALL.
  EXPECT_EQ(parts, all);
}

}  // namespace
}  // namespace vemo::ledger::finals
