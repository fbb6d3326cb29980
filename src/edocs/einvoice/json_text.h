#pragma once
// A small JSON text builder for the portal files, whose members must come in a
// fixed order and whose numbers are written from exact decimals: members are
// appended as they are given, with commas between them, and nothing else.
#include <string>
#include <string_view>

#include "base/decimal.h"

namespace vemo::edocs {

// `utf8` as a JSON string: quotes, backslashes and control characters escaped.
std::string json_quote(std::string_view utf8);

// The number form of the portal files: `x` rounded to `scale` decimals, trailing
// zeros of the fraction dropped (and the point with them), no grouping, no exponent:
// 250.50 -> 250.5, 18.000 -> 18, -2.50 -> -2.5, 0.05 -> 0.05.
std::string json_number(const base::decimal& x, int scale);

class json_text {
 public:
  json_text& open_object(std::string_view key = {});  // key empty: an element or the root
  json_text& close_object();
  json_text& open_array(std::string_view key = {});
  json_text& close_array();
  json_text& str(std::string_view key, std::string_view utf8);
  json_text& num(std::string_view key, const base::decimal& x, int scale);
  json_text& raw(std::string_view key, std::string_view token);  // a literal written as given
  json_text& null(std::string_view key) { return raw(key, "null"); }
  json_text& spaced(std::string_view key, std::string_view token);  // "key": token
  json_text& text(std::string_view verbatim);                       // whitespace between tokens
  const std::string& out() const { return out_; }

 private:
  void member(std::string_view key);
  std::string out_;
  bool first_ = true;
};

}  // namespace vemo::edocs
