/*
 * Matches settlements to bills by letter, number, series and date without scanning the whole list.
 * A bill's place is the order in which add received it, and find answers with that place, so bills
 * must be added in the caller's own order. find picks groups by letter and number, search gathers
 * a group's candidates into a match, and chosen decides among them. Texts are trimmed and zero
 * numbers cleared in the bill_key constructor, so a key filled field by field must already have
 * that form.
 */
#include "ledger/bill_key.h"

#include <algorithm>
#include <limits>

#include "base/text.h"

namespace vemo::ledger {

namespace {

std::string group_key(const std::string& abc, std::string_view bno) {
  std::string k;
  k.reserve(abc.size() + bno.size() + 1);
  k.append(abc);
  // The separator keeps letter and number apart: without it "A1" with "2" and "A" with "12" would
  // share a key.
  k.push_back('\x01');
  k.append(bno);
  return k;
}

bool digits(std::string_view t) {
  if (t.empty()) return false;
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// The trimmed text of a number; "" for none ("0", "00").
std::string number_of(std::string_view n) {
  std::string t = base::alltrim(n);
  if (digits(t) && t.find_first_not_of('0') == std::string::npos) t.clear();
  return t;
}

// The value form of a number of digits alone ("007" is "7"); other numbers are their text.
std::string_view value_of(std::string_view t) {
  if (!digits(t)) return t;
  // The result points into the caller's text, which must outlive it. For zeros alone the search
  // gives npos, and min turns that into an empty view.
  return t.substr(std::min(t.find_first_not_of('0'), t.size()));
}

// A series or date key that stands for any, and the key of a blank date.
const std::string any_series("\x02");
// The largest value stands for any date and the smallest for a blank one, so neither meets a real
// day number.
constexpr long any_day = std::numeric_limits<long>::max();
constexpr long no_day = std::numeric_limits<long>::min();
constexpr int many_bills = 16;

long day_key(base::date d) { return d.empty() ? no_day : static_cast<long>(d.jdn()); }

// The first year of the financial year (April to March) of a day.
int financial_year(long day) {
  const base::date d = base::date::from_jdn(day);
  // 31 March 2024 falls in 2023, 1 April 2024 in 2024.
  return d.month() >= 4 ? d.year() : d.year() - 1;
}

}  // namespace

bill_key::bill_key(std::string_view a, std::string_view s, std::string_view n, base::date d)
    : abc(base::alltrim(a)), sr(base::alltrim(s)), bno(number_of(n)), day(d) {}

bill_lookup::bill_lookup(const std::vector<bill_key>& bills) {
  reserve(bills.size());
  for (const bill_key& b : bills) add(b);
}

void bill_lookup::reserve(size_t n) {
  bills_.reserve(n);
  by_text_.reserve(n);
}

void bill_lookup::put(group& g, std::vector<entry>& bills, int place) {
  entry& e = bills[static_cast<size_t>(place)];
  if (g.tail >= 0)
    bills[static_cast<size_t>(g.tail)].next = place;
  else
    g.head = place;
  g.tail = place;
  ++g.size;
  auto index_one = [&](index& x, const entry& b, int at) {
    // Each bill is entered under four pairs: its own or any series, with its own or any day.
    // emplace leaves an existing pair alone, so the first bill entered there stays.
    for (const std::string* sr : {&b.sr, &any_series})
      for (const long day : {b.day, any_day}) x.first.emplace(std::pair(*sr, day), at);
    ++x.count[b.sr];
  };
  if (g.many) {
    index_one(*g.many, e, place);
  } else if (g.size > many_bills) {
    g.many = std::make_unique<index>();
    for (int at = g.head; at >= 0; at = bills[static_cast<size_t>(at)].next)
      index_one(*g.many, bills[static_cast<size_t>(at)], at);
  }
}

void bill_lookup::add(const bill_key& bill) {
  const int place = static_cast<int>(bills_.size());
  bills_.push_back({bill.sr, day_key(bill.day), -1});
  put(by_text_[group_key(bill.abc, bill.bno)], bills_, place);
  if (const std::string_view v = value_of(bill.bno); v.size() != bill.bno.size())
    put(zeros_[group_key(bill.abc, v)], bills_, place);
}

void bill_lookup::search(const group& g, const std::string& sr, long day, match& m) const {
  // Keeps the lowest place, also across two calls of search that share one match.
  auto earlier = [](int& at, int place) {
    if (place >= 0 && (at < 0 || place < at)) at = place;
  };
  if (!g.many) {
    for (int at = g.head; at >= 0; at = bills_[static_cast<size_t>(at)].next) {
      const entry& e = bills_[static_cast<size_t>(at)];
      // The series is tested before the date, so `agreeing` counts bills of every date, which
      // chosen needs to recognise a re-dated bill.
      if (!sr.empty() && !e.sr.empty() && e.sr != sr) continue;
      ++m.agreeing;
      m.one = at;
      if (e.sr == sr && e.day == day) earlier(m.exact, at);
      if (day == no_day || e.day == no_day || e.day == day) earlier(m.first, at);
    }
    return;
  }
  const index& x = *g.many;
  auto first_of = [&](const std::string& s, long d) {
    const auto it = x.first.find(std::pair(s, d));
    return it == x.first.end() ? -1 : it->second;
  };
  earlier(m.exact, first_of(sr, day));
  // A row of series A dated d tries four pairs, series A or blank with day d or blank. A row whose
  // own series or date is blank needs just the "any" key in its stead.
  for (const std::string& s : sr.empty() ? std::vector<std::string>{any_series}
                                          : std::vector<std::string>{sr, std::string()})
    for (const long d : day == no_day ? std::vector<long>{any_day} : std::vector<long>{day, no_day})
      earlier(m.first, first_of(s, d));
  auto count_of = [&](const std::string& s) {
    const auto it = x.count.find(s);
    return it == x.count.end() ? 0 : it->second;
  };
  const int n = sr.empty() ? g.size : count_of(sr) + count_of(std::string());
  m.agreeing += n;
  // chosen reads `one` only when a single bill agrees, so it is set only then. With a series
  // given, one of the two finds is -1 and max takes the other.
  if (n == 1)
    m.one = sr.empty() ? first_of(any_series, any_day)
                       : std::max(first_of(sr, any_day), first_of(std::string(), any_day));
}

int bill_lookup::chosen(const match& m, long day) const {
  if (m.exact >= 0) return m.exact;
  if (m.first >= 0) return m.first;
  // None of its date: the only bill of its series, re-dated within the year.
  if (m.agreeing != 1 || day == no_day) return -1;
  // A row dated March 2024 still meets its bill re-dated to April 2023, both in financial year
  // 2023, but not one re-dated to April 2024.
  const long bill_day = bills_[static_cast<size_t>(m.one)].day;
  return bill_day != no_day && financial_year(bill_day) == financial_year(day) ? m.one : -1;
}

int bill_lookup::find(const bill_key& settlement) const {
  const std::string& sr = settlement.sr;
  const long day = day_key(settlement.day);
  const auto exact = by_text_.find(group_key(settlement.abc, settlement.bno));
  if (exact != by_text_.end()) {
    match m;
    search(exact->second, sr, day, m);
    if (const int at = chosen(m, day); at >= 0) return at;
  }
  // No bill of the exact text agrees: the bills of its value.
  if (!digits(settlement.bno)) return -1;
  // A row "012" reaches a bill "12" through by_text_, and a row "12" reaches a bill "012" through
  // zeros_.
  const std::string_view v = value_of(settlement.bno);
  const std::string vk = group_key(settlement.abc, v);
  const auto z = zeros_.find(vk);
  // Written as its value, with no bill of leading zeros: the bills of its text were all.
  if (z == zeros_.end() && v.size() == settlement.bno.size()) return -1;
  // A fresh match, since the bills of the exact text can be met again here and would otherwise be
  // counted twice.
  match m;
  if (const auto plain = by_text_.find(vk); plain != by_text_.end()) search(plain->second, sr, day, m);
  if (z != zeros_.end()) search(z->second, sr, day, m);
  return chosen(m, day);
}

}  // namespace vemo::ledger
