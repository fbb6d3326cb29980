#pragma once
// A generated year over every nature the final accounts read: two-leg balanced
// vouchers, openings summing to zero (the first partner takes their balance),
// some book-closing legs and some after the year; with the closing accounts of
// the setup (9000 of nature 1302, 9100 of 1301).
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "final_book.h"

namespace vemo::testing {

struct gen_account {
  std::string code, name, type;
  decimal obal;
};

struct generated_year {
  std::vector<gen_account> accounts;
  std::map<std::string, decimal> bal;  // to 31 March, book-closing legs left out
  std::set<std::string> nominal;
  std::string type_of(const std::string& code) const {
    for (const gen_account& a : accounts)
      if (a.code == code) return a.type;
    return std::string();
  }
};

// `strays`: some legs tagged "AT" outside a closing journal and some after the year.
inline generated_year make_year(final_book& b, table::session& s, bool strays = true,
                                int vouchers = 600, uint32_t seed = 20240401) {
  generated_year g;
  auto& accounts = g.accounts;
  auto& bal = g.bal;
  std::mt19937 rng(seed);
  auto money = [&](int max_rupees) {
    return decimal::from_units(std::uniform_int_distribution<long long>(1, max_rupees * 100LL)(rng),
                               2);
  };
  const std::vector<std::string> natures = {
      "1002", "1002", "1003", "1003", "0401", "0501", "0602", "0602", "1004", "1004", "0603",
      "0606", "1006", "1007", "1008", "1009", "2100", "0800", "0800", "0300", "1400", "1500",
      "1500", "1600", "1600", "1201", "1301", "1202", "1302", "1302", "0200", "0200"};
  const std::set<std::string> credit_only = {"0606", "0501", "0300"}, debit_only = {"1008"};
  const std::set<std::string> nominal = {"1400", "1500", "1600", "1201", "1301", "1202", "1302"};
  g.nominal = nominal;
  decimal opening_sum;
  for (size_t i = 0; i < natures.size(); ++i) {
    gen_account a;
    a.code = base::padl(std::to_string(i + 1), 4, '0');
    a.name = "ACCOUNT " + a.code;
    a.type = natures[i];
    if (a.type != "0200" && !(nominal.count(a.type) && a.type != "1400")) {
      a.obal = money(50000);
      if (credit_only.count(a.type) || (!debit_only.count(a.type) && rng() % 3 == 0))
        a.obal = -a.obal;
    }
    opening_sum += a.obal;
    accounts.push_back(a);
  }
  accounts.push_back({"9000", "P&L CLOSED A/C", "1302", decimal()});
  accounts.push_back({"9100", "TRADING CLOSING A/C", "1301", decimal()});
  // The first partner takes the openings' balance.
  for (gen_account& a : accounts)
    if (a.type == "0200") {
      a.obal = -opening_sum;
      break;
    }
  std::vector<changes> rows;
  for (const gen_account& a : accounts)
    rows.push_back(acct(a.code.c_str(), a.name.c_str(), a.type.c_str(), a.obal.str().c_str(),
                        {{"am_depr", decimal(a.type == "0200" ? 50 : 10)}}));
  b.rows(s, "actmst", rows);

  // Balanced two-leg vouchers; some book-closing and some after the date.
  for (const gen_account& a : accounts) bal[a.code] = a.obal;
  std::vector<changes> legs;
  auto pick = [&](bool debit) {
    for (;;) {
      const gen_account& a = accounts[rng() % accounts.size()];
      if (a.type == "1400") continue;
      if (debit ? credit_only.count(a.type) : debit_only.count(a.type)) continue;
      return a.code;
    }
  };
  const char* words[] = {"", "", "", "INTEREST ON CAPITAL", "SALARY", "DISALLOW. PART", "SUNDRY"};
  for (int v = 1; v <= vouchers; ++v) {
    const std::string dr = pick(true), cr = pick(false);
    if (dr == cr) continue;
    const decimal amt = money(20000);
    const int kind = strays ? static_cast<int>(rng() % 20) : 2;
    const bool closing = kind == 0, later = kind == 1;
    const base::date day =
        later ? base::date(2025, 4, 5) : base::date(2024, 4, 1) + static_cast<long>(rng() % 365);
    const char* desc = words[rng() % 7];
    legs.push_back(vleg(dr.c_str(), "D", amt.str().c_str(), day, desc, closing ? "AT" : "", v));
    legs.push_back(vleg(cr.c_str(), "C", amt.str().c_str(), day, desc, closing ? "AT" : "", v));
    if (!closing && !later) {
      bal[dr] += amt;
      bal[cr] -= amt;
    }
  }
  b.rows(s, "vou_trn", legs);

  return g;
}

}  // namespace vemo::testing
