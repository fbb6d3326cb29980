#include "base/text.h"

#include <gtest/gtest.h>

namespace vemo::base {
namespace {

TEST(text, trims_only_blanks) {
  EXPECT_EQ(rtrim("  ab  "), "  ab");
  EXPECT_EQ(trim("  ab  "), "  ab");
  EXPECT_EQ(ltrim("  ab  "), "ab  ");
  EXPECT_EQ(alltrim("  a b  "), "a b");
  EXPECT_EQ(alltrim("     "), "");
  EXPECT_EQ(alltrim("\tab\t"), "\tab\t");  // tabs are not blanks
  EXPECT_EQ(rtrim(std::string("ab\0 ", 4)), std::string("ab\0", 3));
}

TEST(text, pads_and_cuts) {
  struct {
    const char* s;
    int width;
    const char* r;
    const char* l;
  } cases[] = {
      {"ab", 4, "ab  ", "  ab"}, {"abcdef", 3, "abc", "abc"}, {"abc", 3, "abc", "abc"},
      {"", 2, "  ", "  "},       {"abc", 0, "", ""},          {"abc", -1, "", ""},
  };
  for (auto& c : cases) {
    EXPECT_EQ(padr(c.s, c.width), c.r) << c.s << " " << c.width;
    EXPECT_EQ(padl(c.s, c.width), c.l) << c.s << " " << c.width;
  }
  EXPECT_EQ(padl("7", 4, '0'), "0007");
}

TEST(text, upper_is_ascii_only) {
  EXPECT_EQ(upper("abc xyz 09 {}"), "ABC XYZ 09 {}");
  EXPECT_EQ(upper("caf\xe9 \x81\xff"), "CAF\xe9 \x81\xff");  // bytes >= 0x80 unchanged
}

TEST(text, comparison_follows_exact_setting) {
  struct {
    const char* left;
    const char* right;
    bool inexact, exact;
  } cases[] = {
      {"abc", "abc", true, true},  {"ab", "abc", false, false}, {"abc", "ab", true, false},
      {"abc", "ab ", false, false}, {"ab", "ab ", false, true},  {"ab ", "ab", true, true},
      {"", "ab", false, false},    {"ab", "", true, false},     {"", "", true, true},
      {"  ", "", true, true},      {"AB", "ab", false, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(equal(c.left, c.right, false), c.inexact) << '"' << c.left << "\" = \"" << c.right << '"';
    EXPECT_EQ(equal(c.left, c.right, true), c.exact) << '"' << c.left << "\" = \"" << c.right << "\" exact";
  }
}

// = under SET EXACT OFF and ON, and ==, each way round ("_" is a blank).
struct operator_case {
  const char* left;
  const char* right;
  bool off, on, identical;
};
const operator_case operator_cases[] = {
    {"abc", "abc", true, true, true},      {"ab", "abc", false, false, false},
    {"abc", "ab", true, false, false},     {"abc", "ab ", false, false, false},
    {"ab ", "abc", false, false, false},   {"ab", "ab ", false, true, false},
    {"ab ", "ab", true, true, false},      {"", "ab", false, false, false},
    {"ab", "", true, false, false},        {"  ", "", true, true, false},
    {"", "   ", false, true, false},       {"", "", true, true, true},
    {"AB", "ab", false, false, false},     {"ab", "AB", false, false, false},
    {"\xe9", "\xe9 ", false, true, false}, {"\xe9 ", "\xe9", true, true, false},
};

TEST(text, equality_operators_over_both_settings_and_both_orders) {
  for (const auto& c : operator_cases) {
    SCOPED_TRACE(std::string("\"") + c.left + "\" = \"" + c.right + '"');
    EXPECT_EQ(equal(c.left, c.right, false), c.off);
    EXPECT_EQ(equal(c.left, c.right, true), c.on);
    EXPECT_EQ(identical(c.left, c.right), c.identical);
    EXPECT_EQ(compare(c.left, c.right, false) == 0, c.off);
    EXPECT_EQ(compare(c.left, c.right, true) == 0, c.on);
  }
  // $ ignores the setting: the bytes, blanks included; an empty needle is in nothing.
  struct {
    const char* needle;
    const char* hay;
    bool in;
  } contained[] = {{"B", "ABC", true},  {"ABC", "ABC", true}, {"ABC", "AB", false},
                   {"B ", "AB", false}, {"", "ABC", false},   {"", "", false},
                   {"b", "ABC", false}, {" ", "A B", true}};
  for (const auto& c : contained)
    EXPECT_EQ(contains(c.needle, c.hay), c.in) << c.needle << " $ " << c.hay;
}

TEST(text, case_follows_the_code_page) {
  struct {
    codepage cp;
    const char* text;
    const char* up;
    const char* low;
  } cases[] = {
      // Windows-1252: e acute, a grave, y diaeresis, s caron, oe; sharp s and the
      // multiplication and division signs have no other case.
      {codepage::cp1252, "caf\xe9 \xe0\xff\x9a\x9c", "CAF\xc9 \xc0\x9f\x8a\x8c",
       "caf\xe9 \xe0\xff\x9a\x9c"},
      {codepage::cp1252, "\xdf\xd7\xf7\xb5", "\xdf\xd7\xf7\xb5", "\xdf\xd7\xf7\xb5"},
      {codepage::cp1252, "CAF\xc9", "CAF\xc9", "caf\xe9"},
      // 437: e acute 0x82 / 0x90, a diaeresis 0x84 / 0x8E; a circumflex 0x83 has no capital.
      {codepage::cp437, "\x82\x84\x83x", "\x90\x8e\x83X", "\x82\x84\x83x"},
      {codepage::cp437, "\x90\x8e", "\x90\x8e", "\x82\x84"},
      // 850 has the capital a circumflex (0xB6) and o tilde (0xE4 / 0xE5).
      {codepage::cp850, "\x83\xe4", "\xb6\xe5", "\x83\xe4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(upper(c.text, c.cp), c.up);
    EXPECT_EQ(lower(c.up, c.cp), lower(c.text, c.cp));
    EXPECT_EQ(lower(c.text, c.cp), c.low);
  }
}

TEST(text, ordering) {
  EXPECT_LT(compare("ab", "abc", false), 0);
  EXPECT_EQ(compare("abd", "ab", false), 0);
  EXPECT_GT(compare("b", "abc", false), 0);
  EXPECT_GT(compare("ab", "ab\x01", true), 0);  // the blank pad sorts after 0x01
  EXPECT_LT(compare("ab", "abc", true), 0);
  EXPECT_LT(compare("z", "\xe9", false), 0);  // unsigned bytes: 0xE9 sorts after 'z'
}

}  // namespace
}  // namespace vemo::base
