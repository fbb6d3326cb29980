#include "ledger/bill_key.h"

#include <algorithm>
#include <limits>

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

// A series or date key that stands for any, and the key of a blank date.
const std::string any_series("\x02");
constexpr long any_day = std::numeric_limits<long>::max();
constexpr long no_day = std::numeric_limits<long>::min();

long day_key(base::date d) { return d.empty() ? no_day : static_cast<long>(d.jdn()); }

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
  number_bills& n = by_number_[number_key(bill.abc, bill.bno)];
  const long d = day_key(bill.day);
  for (const std::string* sr : {&bill.sr, &any_series})
    for (const long day : {d, any_day}) n.first.emplace(std::pair(*sr, day), added_);
  ++n.count[bill.sr];
  ++n.size;
  ++added_;
}

int bill_lookup::first_of(const number_bills& n, const std::string& sr, long day) const {
  const auto it = n.first.find(std::pair(sr, day));
  return it == n.first.end() ? -1 : it->second;
}

int bill_lookup::find(const bill_key& settlement) const {
  const auto it = by_number_.find(number_key(settlement.abc, settlement.bno));
  if (it == by_number_.end()) return -1;
  const number_bills& n = it->second;
  const std::string& sr = settlement.sr;
  const long day = day_key(settlement.day);
  if (const int exact = first_of(n, sr, day); exact >= 0) return exact;
  // The first that agrees: of its series or none (any, for a row without one), of
  // its date or none (any, for a row without one).
  int first = -1;
  for (const std::string& s : sr.empty() ? std::vector<std::string>{any_series}
                                          : std::vector<std::string>{sr, std::string()})
    for (const long d : day == no_day ? std::vector<long>{any_day} : std::vector<long>{day, no_day})
      if (const int at = first_of(n, s, d); at >= 0 && (first < 0 || at < first)) first = at;
  if (first >= 0) return first;
  // None of its date: the only bill of its series.
  const int agreeing = sr.empty() ? n.size : (n.count.contains(sr) ? n.count.at(sr) : 0) +
                                                 (n.count.contains("") ? n.count.at("") : 0);
  if (agreeing != 1) return -1;
  return sr.empty() ? first_of(n, any_series, any_day)
                    : std::max(first_of(n, sr, any_day), first_of(n, std::string(), any_day));
}

}  // namespace vemo::ledger
