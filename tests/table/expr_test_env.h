/*
 * Feeds expressions their data from a vector of columns that a test fills by chained calls. Those
 * calls end in put, which upper-cases the name and appends, so a column's index stays the same for
 * the life of the object and bind can hand it out as a handle. get then reads whatever value
 * stands at that handle, so a later set shows through a handle bound earlier.
 */
#pragma once
// A work area stand-in for expression tests: named, typed columns of one row,
// variables under the alias M, and counters that show when names are looked up.
#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "table/expr.h"

namespace vemo::table {

// Readable values in test failures.
inline void PrintTo(const value& v, std::ostream* os) {
  // Google Test finds PrintTo by argument-dependent lookup, which is why it sits in the namespace
  // of value and not in testing below.
  switch (v.type()) {
    case value::kind::text:
      *os << '"' << v.text() << '"';
      break;
    case value::kind::number:
      *os << v.number().str();
      break;
    case value::kind::date:
      *os << "{" << v.day().dmy() << "}";
      break;
    case value::kind::logical:
      *os << (v.logical() ? ".T." : ".F.");
      break;
    case value::kind::datetime:
      *os << "datetime " << v.stamp().jdn;
      break;
    case value::kind::null:
      *os << ".NULL.";
      break;
  }
}

}  // namespace vemo::table

namespace vemo::table::testing {

class test_env : public expr_env {
 public:
  struct column {
    std::string alias;  // "" for the area's own columns, "M" for variables
    std::string name;
    expr_type type;
    value v;
  };

  // The area's own alias, accepted as a prefix of its columns.
  std::string own_alias = "T";
  long rec = 7;
  bool del = false;
  bool exact_on = false;
  base::codepage cp = base::codepage::cp1252;
  std::map<std::string, long> other_recno;  // RECNO("alias") of other areas
  // Mutable because bind and get are const in the interface; a test compares the counts around an
  // evaluation.
  mutable int binds = 0;
  mutable int gets = 0;

  test_env& text(const std::string& name, int width, std::string v) {
    // Pads with blanks, but also cuts: "abcd" at width 3 is stored as "abc".
    v.resize(static_cast<size_t>(width), ' ');
    return put("", name, {value::kind::text, width, 0}, value(std::move(v)));
  }
  test_env& num(const std::string& name, int width, int dec, const std::string& v) {
    return put("", name, {value::kind::number, width, dec}, value(decimal::parse(v)));
  }
  test_env& day(const std::string& name, date v) {
    return put("", name, {value::kind::date, 8, 0}, value(v));
  }
  test_env& logic(const std::string& name, bool v) {
    return put("", name, {value::kind::logical, 1, 0}, value(v));
  }
  test_env& null_text(const std::string& name, int width) {
    return put("", name, {value::kind::text, width, 0}, value());
  }
  test_env& null_of(const std::string& name, expr_type t) { return put("", name, t, value()); }
  test_env& var(const std::string& name, value v) {
    // A text variable is as wide as its value, and other kinds get a length of 8.
    expr_type t{v.type(), v.type() == value::kind::text ? static_cast<int>(v.text().size()) : 8, 0};
    return put("M", name, t, std::move(v));
  }
  // Changes a column's value, keeping its type (text is padded to the width).
  void set(const std::string& name, value v) {
    // The name must already be one of the area's own columns; variables are stored under M and are
    // not searched here.
    column& c = cols_[static_cast<size_t>(find("", name))];
    if (v.type() == value::kind::text) {
      std::string s = v.text();
      s.resize(static_cast<size_t>(c.type.len), ' ');
      v = value(std::move(s));
    }
    c.v = std::move(v);
  }

  int bind(std::string_view alias, std::string_view name, expr_type* type) const override {
    ++binds;
    std::string a = upper(alias);
    // own_alias has to be in upper case, since it is compared with the upper-cased alias. With
    // "T", both t.name and a bare name are looked up under "".
    if (a == own_alias) a.clear();
    int h = find(a, upper(name));
    // An own column hides a variable of the same name; m.name still reaches the variable, as "M"
    // was searched directly.
    if (h < 0 && a.empty()) h = find("M", upper(name));  // variables without m.
    // On a miss the result is -1 and *type keeps what the caller had in it.
    if (h >= 0) *type = cols_[static_cast<size_t>(h)].type;
    return h;
  }
  value get(int handle) const override {
    ++gets;
    // at() throws std::out_of_range for a handle of -1, which turns into a huge index.
    return cols_.at(static_cast<size_t>(handle)).v;
  }
  long recno(std::string_view alias) const override {
    if (alias.empty()) return rec;
    // Keys of other_recno must be in upper case to be found; an unknown alias gives 0.
    auto it = other_recno.find(upper(alias));
    return it == other_recno.end() ? 0 : it->second;
  }
  bool deleted(std::string_view) const override { return del; }
  bool exact() const override { return exact_on; }
  base::codepage codepage() const override { return cp; }

 private:
  static std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
  }
  int find(const std::string& alias, const std::string& name) const {
    // The first match wins, so a name added twice keeps resolving to the earlier column.
    for (size_t i = 0; i < cols_.size(); ++i)
      if (cols_[i].alias == alias && cols_[i].name == upper(name)) return static_cast<int>(i);
    return -1;
  }
  test_env& put(std::string alias, const std::string& name, expr_type t, value v) {
    cols_.push_back({std::move(alias), upper(name), t, std::move(v)});
    return *this;
  }

  std::vector<column> cols_;
};

inline std::string pad(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

}  // namespace vemo::table::testing
