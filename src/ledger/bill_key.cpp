#include "ledger/bill_key.h"

#include <algorithm>

#include "base/text.h"

namespace vemo::ledger {

namespace {

std::string number_key(const std::string& abc, const std::string& bno) {
  std::string k;
  k.reserve(abc.size() + bno.size() + 1);
  k.append(abc);
  k.push_back('\x01');
  k.append(bno);
  return k;
}

// A number of digits alone by its value ("007" is "7", "0" no number); any other as
// its trimmed text.
std::string number_of(std::string_view n) {
  std::string t = base::alltrim(std::string(n));
  if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos)
    t.erase(0, std::min(t.find_first_not_of('0'), t.size()));
  return t;
}

bool agree(const std::string& a, const std::string& b) { return a.empty() || b.empty() || a == b; }
bool agree(base::date a, base::date b) { return a.empty() || b.empty() || a == b; }

}  // namespace

bill_key::bill_key(std::string_view a, std::string_view s, std::string_view n, base::date d)
    : abc(base::alltrim(std::string(a))),
      sr(base::alltrim(std::string(s))),
      bno(number_of(n)),
      day(d) {}

bill_lookup::bill_lookup(const std::vector<bill_key>& bills) {
  for (const bill_key& b : bills) add(b);
}

void bill_lookup::add(const bill_key& bill) {
  by_number_[number_key(bill.abc, bill.bno)].push_back(static_cast<int>(bills_.size()));
  bills_.push_back(bill);
}

int bill_lookup::find(const bill_key& settlement) const {
  const auto it = by_number_.find(number_key(settlement.abc, settlement.bno));
  if (it == by_number_.end()) return -1;
  int first = -1, only = -1, series = 0;
  for (const int i : it->second) {
    const bill_key& b = bills_[static_cast<size_t>(i)];
    if (!agree(b.sr, settlement.sr)) continue;
    ++series;
    only = i;
    if (!agree(b.day, settlement.day)) continue;
    if (b.sr == settlement.sr && b.day == settlement.day) return i;
    if (first < 0) first = i;
  }
  if (first >= 0) return first;
  return series == 1 ? only : -1;
}

}  // namespace vemo::ledger
