#pragma once
// Fixed-width xBase text on raw bytes (a table's code page, not UTF-8).
//
// Blanks are spaces. Case folding touches ASCII letters only; bytes >= 0x80 are
// left as they are. Comparisons are by unsigned byte value.
#include <string>
#include <string_view>

namespace vemo::base {

// TRIM/RTRIM drop trailing blanks, LTRIM leading blanks, ALLTRIM both.
std::string rtrim(std::string_view s);
std::string trim(std::string_view s);  // same as rtrim, as xBase TRIM()
std::string ltrim(std::string_view s);
std::string alltrim(std::string_view s);

// PADR/PADL: `s` cut to `width` (keeping its left part) or padded with `fill`
// on the right (padr) or the left (padl). A negative width gives "".
std::string padr(std::string_view s, int width, char fill = ' ');
std::string padl(std::string_view s, int width, char fill = ' ');

// ASCII upper case; other bytes unchanged.
std::string upper(std::string_view s);

// xBase string comparison, `left = right`.
//  exact == false (SET EXACT OFF): only as many bytes as `right` has are compared,
//    so "ABC" = "AB" holds, "AB" = "ABC" does not, and anything = "" holds.
//  exact == true (SET EXACT ON): trailing blanks are ignored, then the bytes must
//    match: "AB " = "AB" holds, "ABC" = "AB" does not.
bool equal(std::string_view left, std::string_view right, bool exact);
// Ordering consistent with `equal`: negative, zero or positive.
//  inexact: when `left` is at least as long as `right`, its first right.size() bytes
//    are compared with `right`; a shorter `left` is compared as it is.
//  exact: the shorter operand is padded with blanks.
int compare(std::string_view left, std::string_view right, bool exact);

}  // namespace vemo::base
