#pragma once
// Fixed-width xBase text on raw bytes (a table's code page, not UTF-8).
//
// Blanks are spaces. Comparisons are by unsigned byte value.
#include <string>
#include <string_view>

#include "base/codepage.h"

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

// ASCII upper and lower case; other bytes unchanged.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// UPPER()/LOWER() of a table's text: the letters of code page `cp`, accented ones
// too ("\xe9" -> "\xc9" in Windows-1252, "\x82" -> "\x90" in 437); a letter whose
// other case the code page lacks ("\xdf", 437's "\x83") stays as it is.
std::string upper(std::string_view s, codepage cp);
std::string lower(std::string_view s, codepage cp);
char upper(char c, codepage cp);
char lower(char c, codepage cp);

// The xBase text comparisons, the one rule for expressions and code alike.
//  `left = right`, SET EXACT OFF (exact == false): bytes are compared up to the end
//    of `right`, so "ABC" = "AB" and "AB" = "" hold; a shorter `left` never equals
//    ("AB" = "AB " and "" = "AB" do not hold).
//  `left = right`, SET EXACT ON (exact == true): the shorter side is padded with
//    blanks, so trailing blanks do not count: "AB" = "AB " and "" = "  " hold,
//    "ABC" = "AB" does not.
bool equal(std::string_view left, std::string_view right, bool exact);
// Ordering consistent with `equal` (<, <=, >, >=): negative, zero or positive,
// bytes compared unsigned.
//  inexact: when `left` is at least as long as `right`, its first right.size() bytes
//    are compared with `right`; a shorter `left` is compared as it is.
//  exact: the shorter operand is padded with blanks.
int compare(std::string_view left, std::string_view right, bool exact);
// `left == right`: the same bytes and the same length, blanks included, whatever
// the exact setting.
bool identical(std::string_view left, std::string_view right);
// `needle $ haystack`: the bytes of `needle` occur in `haystack`, blanks included,
// whatever the exact setting; an empty needle is in nothing.
bool contains(std::string_view needle, std::string_view haystack);

}  // namespace vemo::base
