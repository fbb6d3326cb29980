#pragma once
// Code pages of table text columns, to and from UTF-8.
//
// Text columns hold the table's bytes; they are decoded by the table's code page
// mark for display and encoded back on write. Every byte of a supported code page
// decodes to one character and encodes back to the same byte, so reading and
// writing a row never changes it. Encoding refuses characters the code page cannot
// hold; nothing is ever replaced by '?'.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::base {

enum class codepage { cp1252, cp437, cp850 };

// Code page of a table header's mark byte: 0x03 Windows-1252, 0x01 437, 0x02 850;
// 0x00 (no mark) is taken as Windows-1252. Other marks give nullopt.
std::optional<codepage> codepage_of_mark(std::uint8_t mark);
// The mark byte written for a code page.
std::uint8_t mark_of(codepage cp);
// "Windows-1252", "437", "850", for messages.
const char* name_of(codepage cp);

// Bytes of `cp` as UTF-8. Never fails. Bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same value.
std::string to_utf8(std::string_view bytes, codepage cp);

// UTF-8 text as bytes of `cp`. nullopt when a character cannot be stored (the rupee
// sign in Windows-1252, Devanagari, ...) or the text is not valid UTF-8; then
// `*bad_char` (when given) receives that first character as UTF-8, or U+FFFD for
// a broken sequence.
std::optional<std::string> from_utf8(std::string_view utf8, codepage cp, std::string* bad_char = nullptr);

}  // namespace vemo::base
