#pragma once
// The arithmetic of the calculators: decimal numbers, + - * / with * and /
// first and left to right otherwise, a sign before a number or a bracket,
// brackets and blanks. Nothing else is evaluated; user text never reaches the
// table engine's expression language.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/decimal.h"

namespace vemo::common {

// The value of `text`, or nullopt when it is not a valid expression (also on
// division by zero or a result too large). Division keeps full scale.
std::optional<base::decimal> evaluate(std::string_view text);

// The live evaluation of a calculator's input box: step() after every change
// of the text. The bracket state is one flag, not a count, so brackets do not
// nest: after "((" the first ")" closes the state and leaves an invalid text,
// and a ")" typed while closed is taken out of the text.
class live_eval {
 public:
  // Starts closed, showing `shown` (blank by default).
  explicit live_eval(std::optional<base::decimal> shown = {}) : shown_(std::move(shown)) {}
  // Returns the text the box is to hold (the same, or without a stray ")").
  std::string step(std::string_view text);

  // The value shown; nullopt: the result box is blank.
  const std::optional<base::decimal>& value() const { return shown_; }
  // The result box's text: the value without trailing zero decimals, or "".
  std::string shown() const;
  bool open() const { return open_; }

 private:
  bool open_ = false;
  std::optional<base::decimal> shown_;
};

// What a line cell takes from the calculator's `evalval`: the value when it is
// not 0 and the cell still holds 0; otherwise nothing (the cell keeps its value).
std::optional<base::decimal> calc_lands(const base::decimal& cell, const base::decimal& evalval);

}  // namespace vemo::common
