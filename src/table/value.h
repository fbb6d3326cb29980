#pragma once
// A column or expression value: text bytes, exact number, date, logical,
// datetime or null. Text holds the table's bytes (its code page), not UTF-8.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

#include "base/date.h"
#include "base/decimal.h"
#include "base/failure.h"

namespace vemo::table {

using base::date;
using base::decimal;

struct null_t {
  bool operator==(const null_t&) const = default;
};

struct datetime {
  long jdn = 0;        // 0 = empty
  int32_t msec = 0;    // milliseconds since midnight
  bool operator==(const datetime&) const = default;
};

// The error every table and expression failure throws; what() is the user's message.
struct table_error : base::failure {
  using base::failure::failure;
};

class value {
 public:
  enum class kind { null, text, number, date, logical, datetime };

  value() : v_(null_t{}) {}
  value(std::string s) : v_(std::move(s)) {}             // NOLINT
  value(const char* s) : v_(std::string(s)) {}           // NOLINT
  value(decimal d) : v_(d) {}                            // NOLINT
  value(int n) : v_(decimal(n)) {}                       // NOLINT
  value(long long n) : v_(decimal(n)) {}                 // NOLINT
  value(date d) : v_(d) {}                               // NOLINT
  value(bool b) : v_(b) {}                               // NOLINT
  value(datetime t) : v_(t) {}                           // NOLINT

  kind type() const { return static_cast<kind>(v_.index()); }
  bool is_null() const { return type() == kind::null; }

  // Accessors throw table_error naming the wanted type when the kind differs.
  const std::string& text() const;
  const decimal& number() const;
  const date& day() const;
  bool logical() const;
  const datetime& stamp() const;

  bool operator==(const value& o) const = default;

 private:
  std::variant<null_t, std::string, decimal, date, bool, datetime> v_;
};

}  // namespace vemo::table
