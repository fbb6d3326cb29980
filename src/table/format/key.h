#pragma once
// Index key bytes, ordered by memcmp, as FoxPro compound indexes store them.
#include <string>

#include "table/value.h"

namespace vemo::table {

// Character keys: the bytes padded with blanks (or cut) to len.
// Numbers: the 8-byte sortable IEEE double. Dates: the sortable double of the
// Julian day number (empty date = 0). Logical: "T"/"F".
std::string encode_key(const value& v, int len);
// The sortable 8 bytes of a double (sign bit flipped when >= 0, all bits inverted when < 0).
std::string encode_double(double d);
double decode_double(std::string_view key8);

}  // namespace vemo::table
