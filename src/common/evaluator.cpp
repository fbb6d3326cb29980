/*
 * Evaluates typed arithmetic with a recursive descent parser: sums call products, products call
 * factors, and a bracketed factor calls back into sums. Invalid input leaves the parser as an
 * exception, which evaluate() turns into an empty result. The live evaluator sits on top and
 * decides after each edit whether the text is worth evaluating or the last value stays.
 */
#include "common/evaluator.h"

#include <stdexcept>

#include "base/text.h"

namespace vemo::common {
namespace {

using base::decimal;

struct invalid {};

class parser {
 public:
  explicit parser(std::string_view t) : t_(t) {}

  decimal whole() {
    decimal v = sum();
    blanks();
    // Anything left over makes the text invalid, so "2 3" is refused and not read as 2.
    if (i_ != t_.size()) throw invalid{};
    return v;
  }

 private:
  void blanks() {
    while (i_ < t_.size() && t_[i_] == ' ') ++i_;
  }
  bool take(char c) {
    blanks();
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  decimal sum() {
    decimal v = product();
    for (;;) {
      if (take('+'))
        v = v + product();
      else if (take('-'))
        v = v - product();
      else
        return v;
    }
  }
  // The loop folds each factor into v at once, which gives left to right order: 8/4*2 is 2*2 = 4.
  decimal product() {
    decimal v = factor();
    for (;;) {
      if (take('*')) {
        v = v * factor();
      } else if (take('/')) {
        decimal d = factor();
        if (d.is_zero()) throw invalid{};
        v = v.div(d, decimal::max_scale).normalized();
      } else {
        return v;
      }
    }
  }
  decimal factor() {
    if (take('+')) return factor();
    // The sign recurses into factor(), so "--5" is 5 and "2*-3" is -6.
    if (take('-')) return -factor();
    if (take('(')) {
      decimal v = sum();
      if (!take(')')) throw invalid{};
      return v;
    }
    return number();
  }
  decimal number() {
    blanks();
    size_t from = i_;
    int points = 0, digits = 0;
    for (; i_ < t_.size(); ++i_) {
      char c = t_[i_];
      if (c == '.')
        ++points;
      else if (c >= '0' && c <= '9')
        ++digits;
      else
        break;
    }
    // ".5" and "5." pass this check; "." has no digit and "1.2.3" has two points, so both are
    // invalid.
    if (digits == 0 || points > 1) throw invalid{};
    return decimal::parse(t_.substr(from, i_ - from));
  }

  std::string_view t_;
  size_t i_ = 0;
};

bool operator_char(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

}  // namespace

std::optional<decimal> evaluate(std::string_view text) {
  try {
    return parser(text).whole();
  } catch (const invalid&) {
  } catch (const std::exception&) {  // overflow, a number too long
  }
  return std::nullopt;
}

std::string live_eval::step(std::string_view text) {
  std::string t = base::alltrim(text);
  std::string box(text);
  if (t.empty()) {
    open_ = false;
    shown_.reset();
    return box;
  }
  char last = t.back();
  // A trailing operator means more is to come: "12+" goes on showing 12.
  if (operator_char(last)) return box;
  if (last == '(') {
    open_ = true;
  } else if (last == ')') {
    if (open_) {
      open_ = false;
    } else {
      t.pop_back();
      box = t;
    }
  }
  // Nothing is evaluated while a bracket is open. Typing "2*(3+4)" shows 2 until the ")" arrives,
  // then 14. A text that fails to evaluate also keeps the last value.
  if (!open_) {
    if (auto v = evaluate(t)) shown_ = v;
  }
  return box;
}

std::string live_eval::shown() const { return shown_ ? shown_->normalized().str() : std::string(); }

std::optional<decimal> calc_lands(const decimal& cell, const decimal& evalval) {
  if (evalval.is_zero() || !cell.is_zero()) return std::nullopt;
  return evalval;
}

}  // namespace vemo::common
