/*
 * Converts text between single-byte code pages and UTF-8 in both directions, and reads the
 * one-byte marks that stand for a page. The round trip takes all 256 byte values out and back,
 * which proves that no byte is lost but not that the characters are the right ones; the chart test
 * pins those with literal pairs. The refusal test covers the way back from UTF-8, where text can
 * hold a character the page lacks or be malformed.
 */
#include "base/codepage.h"

#include <gtest/gtest.h>

namespace vemo::base {
namespace {

// The round-trip and mark tests loop over this list, so a new page is covered by them only once it
// is added here.
constexpr codepage all_pages[] = {codepage::cp1252, codepage::cp437, codepage::cp850};

TEST(codepage, every_byte_round_trips) {
  std::string bytes;
  // The counter is an int because an unsigned char could not reach 256 and the loop would not end.
  // Byte 0 is included, so the conversion has to go by length.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  for (codepage cp : all_pages) {
    std::string utf8 = to_utf8(bytes, cp);
    std::string bad;
    auto back = from_utf8(utf8, cp, &bad);
    // This must be an ASSERT: the next line dereferences the optional, which is undefined when it
    // is empty.
    ASSERT_TRUE(back) << name_of(cp) << " refused " << bad;
    EXPECT_EQ(*back, bytes) << name_of(cp);
  }
}

TEST(codepage, characters_match_the_charts) {
  struct {
    codepage cp;
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {codepage::cp1252, 0x80, "\u20AC"}, {codepage::cp1252, 0x9F, "\u0178"}, {codepage::cp1252, 0xA0, "\u00A0"},
      {codepage::cp1252, 0xE9, "\u00E9"}, {codepage::cp1252, 0x96, "\u2013"}, {codepage::cp1252, 0x81, "\u0081"},
      {codepage::cp437, 0x9B, "\u00A2"},  {codepage::cp437, 0xE1, "\u00DF"},  {codepage::cp437, 0xB0, "\u2591"},
      {codepage::cp437, 0x9E, "\u20A7"},  {codepage::cp437, 0xFF, "\u00A0"},  {codepage::cp437, 0x01, "\x01"},
      {codepage::cp850, 0x9B, "\u00F8"},  {codepage::cp850, 0xD5, "\u0131"},  {codepage::cp850, 0xEE, "\u00AF"},
      {codepage::cp850, 0x82, "\u00E9"},  {codepage::cp850, 0xF2, "\u2017"},  {codepage::cp850, 'A', "A"},
  };
  // Byte 0x81 has no character in Windows-1252 and is expected as U+0081; without such a mapping
  // the 256-byte round trip would fail.
  for (auto& c : cases) {
    std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(to_utf8(byte, c.cp), c.utf8) << name_of(c.cp) << " " << int(c.byte);
    EXPECT_EQ(from_utf8(c.utf8, c.cp), byte) << name_of(c.cp) << " " << int(c.byte);
  }
}

TEST(codepage, refuses_what_the_page_cannot_hold) {
  struct {
    codepage cp;
    const char* text;
    const char* bad;
  } cases[] = {
      {codepage::cp1252, "Rs \u20B9 5 \u0928", "\u20B9"},      // rupee sign, then Devanagari
      {codepage::cp1252, "caf\u00E9 \u0928\u092E", "\u0928"},  // first Devanagari letter
      {codepage::cp437, "5 \u20AC", "\u20AC"},
      {codepage::cp850, "\u2591\u20B9", "\u20B9"},            // 0xB0 exists, the rupee does not
      {codepage::cp1252, "\U0001F600", "\U0001F600"},
      {codepage::cp1252, "ab\xC3", "\uFFFD"},                 // cut sequence
      {codepage::cp1252, "\xC0\xAF", "\uFFFD"},               // overlong '/'
      {codepage::cp1252, "\xED\xA0\x80", "\uFFFD"},           // surrogate
      {codepage::cp1252, "\xE9t\xE9", "\uFFFD"},              // Latin-1 bytes, not UTF-8
      {codepage::cp1252, "\xF4\x90\x80\x80", "\uFFFD"},       // beyond U+10FFFF
  };
  for (auto& c : cases) {
    std::string bad;
    EXPECT_EQ(from_utf8(c.text, c.cp, &bad), std::nullopt) << c.text;
    // The first offender is reported whole: in the first row U+20B9, not the later U+0928.
    // Malformed input gives U+FFFD instead.
    EXPECT_EQ(bad, c.bad) << c.text;
  }
  EXPECT_EQ(from_utf8("\u20B9", codepage::cp1252), std::nullopt);  // no bad_char wanted
}

TEST(codepage, header_marks) {
  EXPECT_EQ(codepage_of_mark(0x03), codepage::cp1252);
  EXPECT_EQ(codepage_of_mark(0x00), codepage::cp1252);
  EXPECT_EQ(codepage_of_mark(0x01), codepage::cp437);
  EXPECT_EQ(codepage_of_mark(0x02), codepage::cp850);
  EXPECT_EQ(codepage_of_mark(0xC8), std::nullopt);
  // Only page to mark to page can be checked in a loop, since marks 0x00 and 0x03 both read as
  // cp1252.
  for (codepage cp : all_pages) EXPECT_EQ(codepage_of_mark(mark_of(cp)), cp);
}

}  // namespace
}  // namespace vemo::base
