/*
 * Reads and changes the commodity list by walking `trade` row by row, so nothing here depends on
 * an index. Adding takes the next code and appends within one header lock; renaming first makes
 * the row current through find_commodity and then replaces it. fill_up_rows touches no table and
 * works on grid positions alone.
 */
#include "setup/commodities.h"

#include <algorithm>
#include <map>

#include "base/decimal.h"
#include "base/text.h"
#include "data/open.h"
#include "masters/actinfo.h"

namespace vemo::setup {

using table::value;

namespace {

// Appends under the table's header lock when it is shared.
template <class F>
auto under_append_lock(table::area& a, F f) {
  // With exclusive use nobody else can append, so no lock is taken. A shared table's lock is
  // released on both ways out, normal return and exception, or other users would stay locked out.
  const bool shared = !a.data().exclusive();
  if (shared) a.lock_header();
  try {
    auto out = f();
    if (shared) a.data().unlock_header();
    return out;
  } catch (...) {
    if (shared) a.data().unlock_header();
    throw;
  }
}

}  // namespace

table::area* open_trade(table::session& s) { return data::open_if_exists(s, "trade"); }

table::area* make_tmpcomm(table::session& s) {
  table::area* tmp = masters::commodity_cursor(s, true);
  if (tmp) tmp->set_order("");
  return tmp;
}

// Gaps are not reused: codes 3 and 12 give "13", without leading zeros. A highest code of 999999
// gives nullopt.
std::optional<std::string> next_commodity_code(table::area& trade) {
  base::decimal top;
  trade.scan([&](table::area& t) {
    const base::decimal n = base::decimal::val(t.text("comm_code"));
    if (n > top) top = n;
  });
  const long long next = top.to_ll() + 1;
  if (next > 999999) return std::nullopt;
  return std::to_string(next);
}

std::vector<std::pair<std::string, std::string>> trades(table::area& trade) {
  std::map<std::pair<std::string, std::string>, bool> seen;
  std::vector<std::pair<std::string, std::string>> out;
  trade.scan([&](table::area& t) {
    // Code and name together decide what is distinct, so one code stored under two names yields
    // two entries.
    std::pair<std::string, std::string> p{t.text("trad_code"), t.text("trad_name")};
    if (seen.emplace(p, true).second) out.push_back(p);
  });
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return out;
}

std::optional<std::string> add_commodity(table::area& trade, const std::string& trade_code,
                                         const std::string& trade_name,
                                         const std::string& commodity_name) {
  // The highest code is read inside the lock; read before it, two stations could arrive at the
  // same new code.
  return under_append_lock(trade, [&]() -> std::optional<std::string> {
    std::optional<std::string> code = next_commodity_code(trade);
    if (!code) return std::nullopt;
    trade.append({{"comm_code", value(*code)},
                  {"comm_name", value(commodity_name)},
                  {"trad_code", value(trade_code)},
                  {"trad_name", value(trade_name)}});
    return code;
  });
}

// Compares as text, so "7" does not find "007", and a blank code finds nothing. The table is left
// in stored order, on the matching row when there is one.
bool find_commodity(table::area& trade, const std::string& code) {
  const std::string want = base::alltrim(code);
  if (want.empty()) return false;
  trade.set_order("");
  trade.go_top();
  while (!trade.eof()) {
    if (trade.text("comm_code") == want) return true;
    trade.skip(1);
  }
  return false;
}

bool rename_commodity(table::area& trade, const std::string& code, const std::string& trade_name,
                      const std::string& commodity_name) {
  if (!find_commodity(trade, code)) return false;
  // Writes only the found row; other commodities of the same trade keep their trade name.
  trade.replace({{"comm_name", value(commodity_name)}, {"trad_name", value(trade_name)}});
  return true;
}

// `at` is included whatever it holds. With a commodity only in row 1 and `at` 4, the result is 4,
// 3, 2.
std::vector<int> fill_up_rows(int at, const std::vector<bool>& has_commodity) {
  std::vector<int> out{at};
  for (int i = at - 1; i >= 0 && !has_commodity[static_cast<size_t>(i)]; --i) out.push_back(i);
  return out;
}

}  // namespace vemo::setup
