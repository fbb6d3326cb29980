#pragma once
// Column definitions of a table or cursor.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::table {

// Column names compared as a table compares them: ASCII letters in either case.
bool same_name(std::string_view a, std::string_view b);

struct field {
  std::string name;      // upper case, at most 10 characters
  char type = 'C';       // C N F D L M and, read-only from VFP tables, I Y B T G Q V W 0
  int len = 0;           // bytes in the record
  int dec = 0;
  int offset = 0;        // byte offset in the record; the deletion flag is byte 0
  uint8_t flags = 0;     // VFP: 0x01 system, 0x02 nullable, 0x04 binary
  int null_bit = -1;     // bit in _NullFlags, -1 when none
  int len_bit = -1;      // V/Q: bit in _NullFlags set when the value is shorter than len
};

// Builds a field list with offsets; names compared case-insensitively. Names are
// kept upper case. Offsets are the running sum of lengths from 1 (descriptor offsets
// are not trusted). When a _NullFlags column (type '0') is present, bits are given
// in column order: a V/Q column takes a length bit, then a nullable one a null bit.
class structure {
 public:
  structure() = default;
  explicit structure(std::vector<field> fields);

  // Appends a column at the end, computing its offset.
  void add(std::string name, char type, int len, int dec = 0);
  const std::vector<field>& fields() const { return fields_; }
  size_t size() const { return fields_.size(); }
  const field& operator[](size_t i) const { return fields_[i]; }
  // Index of the column, or -1. Case-insensitive.
  int find(std::string_view name) const;
  // Width of a column by name: 0 when missing.
  int width(std::string_view name) const;
  // Record length including the deletion flag.
  int record_length() const;
  // Index of the _NullFlags column, or -1.
  int null_flags() const { return null_flags_; }
  // Whether a column is stored in the memo file (M, G, W).
  bool has_memo() const;

 private:
  void place();
  std::vector<field> fields_;
  int null_flags_ = -1;
  // Columns by the hash of their name (open addressing, -1 empty), for find() on
  // wide tables.
  std::vector<int16_t> slots_;
};

bool is_memo_type(char type);

}  // namespace vemo::table
