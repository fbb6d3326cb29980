/*
 * Keeps a date as one Julian day number, with 0 for the empty date, so comparing and counting days
 * are plain integer work. Year, month and day are worked out from that number at each request and
 * converted back when a date is built. valid() guards the way in from calendar parts: the
 * constructor throws on a bad date, while the parsers test first and return nullopt. Arithmetic
 * checks the range of its result, so it cannot slide into 0 and pass for empty.
 */
#include "base/date.h"

#include <ctime>
#include <stdexcept>

namespace vemo::base {
namespace {

constexpr long first_jdn = 1721426;  // 0001-01-01
constexpr long last_jdn = 5373484;   // 9999-12-31

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12, as it indexes the table; valid() tests the month before it calls this.
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

bool valid(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= days_in_month(y, m);
}

// Proleptic Gregorian calendar to Julian day number and back (Fliegel and Van Flandern).
long to_jdn(int y, int m, int d) {
  // Relies on division truncating toward zero: a is -1 for January and February and 0 otherwise.
  // Those two months thus count at the end of the previous year, which puts the leap day last. For
  // 01/01/1900 the terms are 2446809 + 336 - 50 + 1 - 32075 = 2415021.
  long long a = (m - 14) / 12;
  long long j = (1461LL * (y + 4800 + a)) / 4 + (367LL * (m - 2 - 12 * a)) / 12 -
                (3LL * ((y + 4900 + a) / 100)) / 4 + d - 32075;
  return static_cast<long>(j);
}

struct ymd_t {
  int y, m, d;
};

ymd_t from_jdn_parts(long jdn) {
  long long l = jdn + 68569LL;
  // n counts centuries, 146097 being the days in 400 years. Further down, j numbers the months
  // from March = 1, so j / 11 is 1 just for January and February and moves them into the next
  // calendar year. Day 2415021 gives n = 67, i = 99, j = 11, hence 01/01/1900.
  long long n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  long long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  long long j = 80 * l / 2447;
  int d = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  int m = static_cast<int>(j + 2 - 12 * l);
  int y = static_cast<int>(100 * (n - 49) + i + l);
  return {y, m, d};
}

// Overwrites the last `width` characters of s, zero-filled; s must be at least that long.
void put(std::string& s, int v, int width) {
  for (int i = width - 1; i >= 0; --i) {
    s[s.size() - size_t(width) + size_t(i)] = char('0' + v % 10);
    v /= 10;
  }
}

bool all_blank(std::string_view s) {
  for (char c : s)
    if (c != ' ') return false;
  return true;
}

// Reads 1..max_digits digits after optional leading blanks; the whole view must be used.
std::optional<int> number(std::string_view s, size_t min_digits, size_t max_digits) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  // Blanks do not count toward the digit limits, so " 5" is a valid day, but a part of blanks
  // alone fails min_digits.
  size_t n = s.size() - i;
  if (n < min_digits || n > max_digits) return std::nullopt;
  int v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

}  // namespace

date::date(int year, int month, int day) {
  if (!valid(year, month, day))
    throw std::invalid_argument("invalid date " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                                std::to_string(year));
  jdn_ = to_jdn(year, month, day);
}

date date::from_jdn(long jdn) {
  // 0 is let through on purpose, as the empty date.
  if (jdn != 0 && (jdn < first_jdn || jdn > last_jdn))
    throw std::invalid_argument("day number out of range: " + std::to_string(jdn));
  return date(jdn);
}

date date::today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  // The Windows function takes its two arguments in the opposite order to the POSIX one.
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int date::year() const { return empty() ? 0 : from_jdn_parts(jdn_).y; }
int date::month() const { return empty() ? 0 : from_jdn_parts(jdn_).m; }
int date::day() const { return empty() ? 0 : from_jdn_parts(jdn_).d; }
// Day 2415021, a Monday, leaves 1 after adding one and dividing by 7, so the result is 2.
int date::dow() const { return empty() ? 0 : static_cast<int>((jdn_ + 1) % 7) + 1; }

std::string date::ymd() const {
  if (empty()) return std::string(8, ' ');
  ymd_t p = from_jdn_parts(jdn_);
  std::string s(8, '0');
  // Packs the parts into one number, 05/03/2024 becoming 20240305, and lets put() fill early years
  // with zeros.
  put(s, p.y * 10000 + p.m * 100 + p.d, 8);
  return s;
}

std::string date::dmy() const {
  if (empty()) return "  /  /    ";
  ymd_t p = from_jdn_parts(jdn_);
  std::string s = "00/00/0000";
  for (int i = 0; i < 2; ++i) s[size_t(i)] = char('0' + (i == 0 ? p.d / 10 : p.d % 10));
  for (int i = 0; i < 2; ++i) s[size_t(3 + i)] = char('0' + (i == 0 ? p.m / 10 : p.m % 10));
  int y = p.y;
  for (int i = 3; i >= 0; --i, y /= 10) s[size_t(6 + i)] = char('0' + y % 10);
  return s;
}

std::optional<date> date::parse_ymd(std::string_view s) {
  // A zero-length text also counts as blank and gives the empty date.
  if (all_blank(s)) return date();
  if (s.size() != 8) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  auto num = [&](size_t pos, size_t n) {
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
  };
  int y = num(0, 4), m = num(4, 2), d = num(6, 2);
  if (!valid(y, m, d)) return std::nullopt;
  return date(y, m, d);
}

std::optional<date> date::parse_dmy(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  s = s.substr(b, e - b);
  size_t p1 = s.find_first_of("/-.");
  if (p1 == std::string_view::npos) return s.empty() ? std::optional<date>(date()) : std::nullopt;
  // The first separator found sets the one to use: "01-02/2024" fails for want of a second '-',
  // and a third separator of any kind is refused.
  char sep = s[p1];
  size_t p2 = s.find(sep, p1 + 1);
  if (p2 == std::string_view::npos || s.find_first_of("/-.", p2 + 1) != std::string_view::npos) return std::nullopt;
  std::string_view ds = s.substr(0, p1), ms = s.substr(p1 + 1, p2 - p1 - 1), ys = s.substr(p2 + 1);
  // Trimming has cut "  /  /    " down to "/  /", whose three parts are empty or blank.
  if (all_blank(ds) && all_blank(ms) && all_blank(ys)) return date();
  auto d = number(ds, 1, 2), m = number(ms, 1, 2), y = number(ys, 4, 4);
  if (!d || !m || !y || !valid(*y, *m, *d)) return std::nullopt;
  return date(*y, *m, *d);
}

std::optional<date> date::parse_typed(std::string_view s) {
  // Goes first, so blank input has already returned the empty date before the shorter forms are
  // tried.
  if (auto d = parse_dmy(s)) return d;
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  s = s.substr(b, e - b);
  std::string digits;
  size_t slashes = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c == '/')
      ++slashes;
    else
      return std::nullopt;
  }
  // Digits alone, or "dd/mm/yy" with its two slashes in place.
  const bool plain = slashes == 0 && (digits.size() == 6 || digits.size() == 8);
  // Eight characters less two slashes leave six digits, so the year below takes the two-digit
  // branch: "28/12/26" is 28/12/2026. Only '/' is accepted in this form.
  const bool short_year = slashes == 2 && s.size() == 8 && s[2] == '/' && s[5] == '/';
  if (!plain && !short_year) return std::nullopt;
  auto num = [&](size_t pos, size_t n) {
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) v = v * 10 + (digits[i] - '0');
    return v;
  };
  const int d = num(0, 2), m = num(2, 2);
  const int y = digits.size() == 8 ? num(4, 4) : 2000 + num(4, 2);
  if (!valid(y, m, d)) return std::nullopt;
  return date(y, m, d);
}

date date::operator+(long days) const {
  if (empty()) return *this;
  // Widened so that the sum cannot wrap where long has 32 bits.
  long long j = static_cast<long long>(jdn_) + days;
  if (j < first_jdn || j > last_jdn) throw std::out_of_range("date out of range");
  return date(static_cast<long>(j));
}

date date::operator-(long days) const {
  if (empty()) return *this;
  long long j = static_cast<long long>(jdn_) - days;
  if (j < first_jdn || j > last_jdn) throw std::out_of_range("date out of range");
  return date(static_cast<long>(j));
}

long date::operator-(const date& o) const {
  // An empty date holds 0, and subtracting it would give a huge, meaningless count. Between real
  // dates the result is negative when this one is earlier.
  if (empty() || o.empty()) throw std::invalid_argument("days between an empty date");
  return jdn_ - o.jdn_;
}

date date::add_months(int n) const {
  if (empty()) return *this;
  ymd_t p = from_jdn_parts(jdn_);
  // Months are counted from year 0, so 12 is January of year 1. For 31/01/2024 plus 1 the count is
  // 24289, which splits into year 2024 and month 2, and the day is cut to 29. Going back a month
  // then gives 29/01, not 31/01.
  long long months = static_cast<long long>(p.y) * 12 + (p.m - 1) + n;
  if (months < 12 || months > 9999LL * 12 + 11) throw std::out_of_range("date out of range");
  int y = static_cast<int>(months / 12), m = static_cast<int>(months % 12) + 1;
  int d = p.d > days_in_month(y, m) ? days_in_month(y, m) : p.d;
  return date(y, m, d);
}

int date::fy_start_year() const {
  if (empty()) return 0;
  ymd_t p = from_jdn_parts(jdn_);
  // 31/03/2024 still belongs to 2023, and 01/04/2024 starts 2024.
  return p.m >= 4 ? p.y : p.y - 1;
}

date date::fy_first(int first_year) { return date(first_year, 4, 1); }
date date::fy_last(int first_year) { return date(first_year + 1, 3, 31); }

}  // namespace vemo::base
