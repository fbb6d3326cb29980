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
