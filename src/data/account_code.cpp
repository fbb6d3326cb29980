#include "data/account_code.h"

#include <algorithm>
#include <cctype>

#include "base/decimal.h"
#include "base/text.h"
#include "data/schema.h"

namespace vemo::data {

std::string next_account_code(const std::vector<std::string>& codes, std::string_view prefix) {
  const std::string letter = base::upper(base::alltrim(prefix)).substr(0, 1);
  long long high = 0;
  for (const auto& raw : codes) {
    std::string code = base::alltrim(raw);
    if (letter.empty()) {
      if (!code.empty() && std::isalpha(static_cast<unsigned char>(code[0]))) continue;
      high = std::max(high, base::decimal::val(code).to_ll());
    } else if (!code.empty() && base::upper(code.substr(0, 1)) == letter) {
      high = std::max(high, base::decimal::val(code.substr(1, 3)).to_ll());
    }
  }
  const long long next = high + 1;
  if (letter.empty()) {
    if (next > 9999) throw table::table_error("No account code is left after 9999");
    return base::padl(std::to_string(next), 4, '0');
  }
  if (next > 999) throw table::table_error("No account code is left after " + letter + "999");
  return letter + base::padl(std::to_string(next), 3, '0');
}

std::string next_account_code(table::session& s) {
  std::string prefix;
  if (s.exists("setup2") && width_of(s, "setup2", "act_alpha") != 0) {
    auto& a = s.use("setup2", "setup2_code");
    a.go_top();
    if (!a.eof()) prefix = a.get("act_alpha").text();
    s.close("setup2_code");
  }
  std::vector<std::string> codes;
  auto& a = s.use("actmst", "actmst_code");
  a.scan([&](table::area& r) { codes.push_back(r.get("am_code").text()); });
  s.close("actmst_code");
  return next_account_code(codes, prefix);
}

}  // namespace vemo::data
