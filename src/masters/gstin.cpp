/*
 * Tests tax numbers by character position and check characters, and extracts the PAN and the state
 * they carry. check_gstin() stops at the first failing rule and comes to gstin_check_char() last,
 * once the shape is known to fit. validtin() is the one function that writes: it stores the
 * outcome of punjab_tin_right() in the current account row.
 */
#include "masters/gstin.h"

#include <cctype>

#include "base/text.h"
#include "data/states.h"

namespace vemo::masters {

namespace {

constexpr std::string_view wrong = "You Have Enter Wrong GSTIN";

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
// Positions count from 1, as in the messages. Past the end it gives '\0', which is neither digit
// nor letter, so a short value fails the tests instead of being read out of bounds.
char at(std::string_view s, size_t pos) { return pos <= s.size() ? s[pos - 1] : '\0'; }

// Positions 8 to 11 read as a number: negative when a minus sign (after blanks)
// is followed by a digit.
bool negative(std::string_view s) {
  std::string_view p = s.size() > 7 ? s.substr(7, 4) : std::string_view();
  while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
  return p.size() >= 2 && p[0] == '-' && digit(p[1]);
}

}  // namespace

gstin_verdict check_gstin(std::string_view typed) {
  const std::string v = base::alltrim(typed);
  gstin_verdict r;
  // A value containing "A/F" is excused from the length rule only; the position tests below still
  // apply to it.
  if (v.find("A/F") == std::string::npos && v.size() != 15) {
    r.message = "Invalid GSTIN ";
    return r;
  }
  if (!digit(at(v, 1))) {
    r.message = "Invalid GSTIN First Must between 0-9";
    return r;
  }
  if (!digit(at(v, 2))) {
    r.message = "Invalid GSTIN 2nd Must between 0-9";
    return r;
  }
  const bool shape = letter(at(v, 3)) && letter(at(v, 4)) && letter(at(v, 5)) && letter(at(v, 6)) &&
                     !negative(v) && letter(at(v, 12)) && at(v, 14) == 'Z';
  if (!shape) {
    r.message = std::string(wrong);
    return r;
  }
  // Only a 15-character value with a letter in position 7 has its check character compared. Others
  // that fit the shape pass with `check_tested` left false, so the caller can tell the two apart.
  if (letter(at(v, 7)) && v.size() == 15) {
    const char c = gstin_check_char(std::string_view(v).substr(0, 14));
    if (c == '\0' || c != v[14]) {
      r.message = std::string(wrong);
      return r;
    }
    r.check_tested = true;
  }
  r.ok = true;
  return r;
}

char gstin_check_char(std::string_view first14) {
  if (first14.size() < 14) return '\0';
  int sum = 0;
  for (size_t i = 0; i < 14; ++i) {
    const char c = first14[i];
    int v;
    if (digit(c))
      v = c - '0';
    else if (c >= 'A' && c <= 'Z')
      v = c - 55;
    else
      return '\0';
    // Weights alternate 1, 2 from the left, and the two base-36 digits of each product are added.
    // For 'Z' (35) at weight 2 the product is 70, which adds 1 + 34 = 35.
    const int p = v * (i % 2 == 0 ? 1 : 2);
    sum += p / 36 + p % 36;
  }
  // The outer remainder turns 36 into 0 when the sum is a multiple of 36. A sum of 80 leaves 8, so
  // the check is 28, written as 'S' (28 + 55 = 83).
  const int check = (36 - sum % 36) % 36;
  return static_cast<char>(check < 10 ? '0' + check : check + 55);
}

std::string pan_of_gstin(std::string_view gstin) {
  return gstin.size() > 2 ? std::string(gstin.substr(2, 10)) : std::string();
}

std::string gstin_state(std::string_view gstin) {
  return data::number_state(gstin, data::gstin_table);
}

std::string tin_state(std::string_view tin) { return data::number_state(tin, data::tin_table); }

tin_findings check_tin(std::string_view tin, std::string_view org_tin,
                       std::string_view party_state) {
  tin_findings f;
  if (tin.substr(0, 2) == org_tin.substr(0, 2)) {
    f.own_state = tin.size() != 11;
    if (at(tin, 5) == '9') f.own_state = true;
  }
  if (base::upper(base::alltrim(party_state)) == "PUNJAB" && !tin.starts_with("03"))
    f.not_punjab = true;
  if (tin.size() == 11)
    for (char c : tin)
      if (!digit(c)) f.invalid.push_back(c);
  return f;
}

bool punjab_tin_right(std::string_view typed) {
  const std::string tin = base::alltrim(typed);
  const std::string serial = tin.size() > 4 ? tin.substr(4, 7) : std::string();
  int r = 0;
  for (char c : serial + "0300") {
    if (!digit(c)) return false;
    // Reducing at each digit keeps the number small, so the long digit string cannot overflow an
    // int.
    r = (r * 10 + (c - '0')) % 97;
  }
  // `r` is 0 to 96, so the check is 2 to 98 and fits two digits, with a leading zero where needed.
  // Serial 0000000 leaves 300 % 97 = 9, the check is 89 and the full TIN is 03890000000.
  const int check = 98 - r;
  std::string want = "03";
  want += static_cast<char>('0' + check / 10);
  want += static_cast<char>('0' + check % 10);
  return tin == want + serial;
}

void validtin(table::area& actmst, std::string_view tin) {
  if (!base::alltrim(tin).starts_with("03")) return;
  if (punjab_tin_right(tin))
    actmst.replace("am_sr", table::value(base::decimal(0)));
  else
    actmst.replace(
        {{"am_chktin", table::value(std::string("Y"))}, {"am_sr", table::value(base::decimal(1))}});
}

}  // namespace vemo::masters
