#pragma once
// Calendar dates as day numbers, with an empty date of its own.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::base {

class date {
 public:
  constexpr date() = default;  // the empty date
  // Throws std::invalid_argument for an impossible date (31/02/2024, year < 1 or > 9999).
  date(int year, int month, int day);
  // Julian day number (1900-01-01 = 2415021), as index keys store dates. 0 = empty.
  // Throws std::invalid_argument outside 0001-01-01 .. 9999-12-31.
  static date from_jdn(long jdn);
  static date today();

  bool empty() const { return jdn_ == 0; }
  long jdn() const { return jdn_; }
  // Parts of the date; 0 for the empty date.
  int year() const;
  int month() const;
  int day() const;
  int dow() const;  // 1 = Sunday .. 7 = Saturday, as xBase DOW()

  // "yyyymmdd", or 8 blanks for the empty date (xBase DTOS).
  std::string ymd() const;
  // "dd/mm/yyyy", or "  /  /    " for the empty date (xBase DTOC with century, British).
  std::string dmy() const;
  // Parses "yyyymmdd" (DBF D column bytes); all blanks gives the empty date; nullopt when invalid.
  static std::optional<date> parse_ymd(std::string_view s);
  // Parses "dd/mm/yyyy" (also d/m/yyyy, '-' or '.' as separators, and "  /  /    " as empty);
  // nullopt when invalid.
  static std::optional<date> parse_dmy(std::string_view s);
  // A date as typed into a date box: what parse_dmy reads, "dd/mm/yy", or 6 or
  // 8 digits ("281226", "28122026"); a two-digit year is of 2000 to 2099.
  static std::optional<date> parse_typed(std::string_view s);

  // The empty date stays empty; leaving years 1..9999 throws std::out_of_range.
  date operator+(long days) const;
  date operator-(long days) const;
  long operator-(const date& o) const;  // days between; std::invalid_argument if one is empty
  date add_months(int n) const;         // xBase GOMONTH: day clamped to the month's end

  bool operator==(const date& o) const = default;
  std::strong_ordering operator<=>(const date& o) const = default;  // empty sorts first

  // First calendar year of the financial year (1 April to 31 March) holding this date;
  // 0 for the empty date.
  int fy_start_year() const;
  // 1 April and 31 March of the financial year that starts in `first_year`.
  static date fy_first(int first_year);
  static date fy_last(int first_year);

 private:
  explicit date(long jdn) : jdn_(jdn) {}
  long jdn_ = 0;
};

}  // namespace vemo::base
