/*
 * Trims, pads, recases and compares field text as raw bytes, independent of the locale. ASCII case
 * is computed directly, while code-page case goes through 256-entry tables that case_of() builds
 * on first use, taking every byte through to_utf8(), other_case() and from_utf8(). equal() is
 * defined by compare(), so the two always agree on what counts as equal.
 */
#include "base/text.h"

#include <array>
#include <cstdint>

namespace vemo::base {
namespace {

// Only the space character counts as blank; tabs and NULs stay. The result points into the
// caller's bytes, so it must not outlive them.
std::string_view rtrim_view(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return s.substr(0, e);
}

std::string_view ltrim_view(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return s.substr(b);
}

// Plain char may be signed, so bytes are widened as unsigned: 0xE9 then sorts after 'z' instead of
// before 'A'. When one side is a prefix of the other, the shorter sorts first.
int bytes_compare(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::string rtrim(std::string_view s) { return std::string(rtrim_view(s)); }
std::string trim(std::string_view s) { return rtrim(s); }
std::string ltrim(std::string_view s) { return std::string(ltrim_view(s)); }
std::string alltrim(std::string_view s) { return std::string(ltrim_view(rtrim_view(s))); }

std::string padr(std::string_view s, int width, char fill) {
  if (width <= 0) return {};
  auto w = static_cast<size_t>(width);
  if (s.size() >= w) return std::string(s.substr(0, w));
  return std::string(s) + std::string(w - s.size(), fill);
}

std::string padl(std::string_view s, int width, char fill) {
  if (width <= 0) return {};
  auto w = static_cast<size_t>(width);
  if (s.size() >= w) return std::string(s.substr(0, w));
  return std::string(w - s.size(), fill) + std::string(s);
}

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

namespace {

// Simple case pair of a Latin letter (Basic Latin, Latin-1, Latin Extended-A).
char32_t other_case(char32_t c, bool up) {
  if (up) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // 0xF7 is the division sign and 0xD7, in the branch below, the multiplication sign; both sit
    // among the letters but have no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // U+00FF has its capital outside Latin-1, so the fixed distance of 0x20 does not apply to it.
    if (c == 0xFF) return 0x178;
  } else {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
  }
  // Latin Extended-A pairs capital/small as even/odd, from U+0139 to U+0148 and
  // from U+0179 to U+017E as odd/even; U+0130, U+0131, U+0138 and U+0149 stand alone.
  const bool odd_pairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  const bool even_pairs = c >= 0x100 && c <= 0x177 && !odd_pairs && c != 0x130 && c != 0x131 &&
                          c != 0x138 && c != 0x149;
  if (even_pairs || odd_pairs) {
    // U+0160 is even in an even range, so it is a capital and its small letter is U+0161. U+017D
    // is odd in an odd range, so it is a capital too, paired with U+017E.
    const bool capital = (c % 2 == 0) == even_pairs;
    if (up && !capital) return c - 1;
    if (!up && capital) return c + 1;
  }
  return c;
}

// Expects one well-formed UTF-8 character of up to three bytes: C3 A9 gives (3 << 6) | 0x29 =
// 0xE9. Any other length gives U+FFFD, which has no other case, so the byte's table entry stays
// unchanged.
char32_t decode_one(const std::string& u) {
  const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
  if (u.size() == 1) return b(0);
  if (u.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (u.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return 0xFFFD;
}

// The reverse of decode_one(), with the same limit of three bytes, so it covers code points up to
// U+FFFF.
std::string encode_one(char32_t c) {
  std::string u;
  if (c < 0x80) {
    u += static_cast<char>(c);
  } else if (c < 0x800) {
    u += static_cast<char>(0xC0 | (c >> 6));
    u += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    u += static_cast<char>(0xE0 | (c >> 12));
    u += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    u += static_cast<char>(0x80 | (c & 0x3F));
  }
  return u;
}

using case_table = std::array<unsigned char, 256>;

// Byte -> byte of the other case within one code page, made once from its characters.
case_table make_case_table(codepage cp, bool up) {
  case_table t{};
  for (int i = 0; i < 256; ++i) {
    // Each entry starts as the byte itself. Characters without case keep it, and so do letters
    // whose partner does not come back as a single byte of this code page.
    t[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    const std::string one(1, static_cast<char>(i));
    const char32_t c = decode_one(to_utf8(one, cp));
    const char32_t o = other_case(c, up);
    if (o == c) continue;
    if (auto back = from_utf8(encode_one(o), cp); back && back->size() == 1)
      t[static_cast<size_t>(i)] = static_cast<unsigned char>((*back)[0]);
  }
  return t;
}

const case_table& case_of(codepage cp, bool up) {
  // Built once, and thread-safe as a function-local static. Each code page takes two neighbouring
  // tables, lower case first and upper case second.
  static const std::array<case_table, 6> tables = [] {
    std::array<case_table, 6> a{};
    const codepage all[] = {codepage::cp1252, codepage::cp437, codepage::cp850};
    for (size_t i = 0; i < 3; ++i) {
      a[i * 2] = make_case_table(all[i], false);
      a[i * 2 + 1] = make_case_table(all[i], true);
    }
    return a;
  }();
  // These positions must follow the order of the list above. Upper case in cp437 is table 1 * 2 +
  // 1 = 3.
  const size_t at = cp == codepage::cp1252 ? 0 : cp == codepage::cp437 ? 1 : 2;
  return tables[at * 2 + (up ? 1 : 0)];
}

std::string map_case(std::string_view s, codepage cp, bool up) {
  const case_table& t = case_of(cp, up);
  std::string r(s);
  // The index is cast to unsigned first, as a signed char above 0x7F would be negative.
  for (char& c : r) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return r;
}

}  // namespace

std::string upper(std::string_view s, codepage cp) { return map_case(s, cp, true); }
std::string lower(std::string_view s, codepage cp) { return map_case(s, cp, false); }
char upper(char c, codepage cp) {
  return static_cast<char>(case_of(cp, true)[static_cast<unsigned char>(c)]);
}
char lower(char c, codepage cp) {
  return static_cast<char>(case_of(cp, false)[static_cast<unsigned char>(c)]);
}

bool identical(std::string_view left, std::string_view right) { return left == right; }

bool contains(std::string_view needle, std::string_view haystack) {
  // find() reports an empty needle at position 0, so that case needs its own test.
  return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}

bool equal(std::string_view left, std::string_view right, bool exact) {
  return compare(left, right, exact) == 0;
}

int compare(std::string_view left, std::string_view right, bool exact) {
  if (!exact) {
    // The cut makes this one-sided: "ABC" against "AB" gives 0, but "AB" against "ABC" gives -1.
    // With exact off the result is therefore no ordering to sort by.
    if (left.size() >= right.size()) left = left.substr(0, right.size());
    return bytes_compare(left, right);
  }
  // The padding is only imagined, without copying. A byte below the blank still counts: "AB\x01"
  // sorts before "AB", since 0x01 is compared with 0x20.
  size_t n = left.size() > right.size() ? left.size() : right.size();
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(i < left.size() ? left[i] : ' ');
    auto y = static_cast<unsigned char>(i < right.size() ? right[i] : ' ');
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace vemo::base
