#pragma once
// The fuzz input for a table with its memo file, shared by the fuzz target, its seed
// generator and the test that replays saved inputs.
//
// Byte 0 holds options (bit 0: the memo file is t.dbt, not t.fpt; bit 1: after
// reading, mend the table's length as the repair does and read it again). Bytes 1-4
// are the length of t.dbf (little-endian, cut to what follows), then come the bytes
// of t.dbf, then those of the memo file.
#include <cstdint>
#include <string>
#include <string_view>

#include "table/format/codec.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"

namespace vemo::fuzz {

struct table_input {
  uint8_t options = 0;
  std::string dbf, memo;
};

inline table_input split(std::string_view in) {
  table_input t;
  if (in.empty()) return t;
  t.options = static_cast<uint8_t>(in[0]);
  in.remove_prefix(1);
  uint32_t len = 0;
  for (int i = 0; i < 4 && !in.empty(); ++i) {
    len |= uint32_t{static_cast<unsigned char>(in[0])} << (8 * i);
    in.remove_prefix(1);
  }
  len = static_cast<uint32_t>(std::min<size_t>(len, in.size()));
  t.dbf = std::string(in.substr(0, len));
  t.memo = std::string(in.substr(len));
  return t;
}

inline std::string join(const table_input& t) {
  std::string out(1, static_cast<char>(t.options));
  for (int i = 0; i < 4; ++i) out += static_cast<char>((t.dbf.size() >> (8 * i)) & 0xFF);
  return out + t.dbf + t.memo;
}

// Reads every row, column and memo of t.dbf. Damage throws table_error; any other
// exception, or a crash, is a fault of the engine.
inline size_t read_everything(table::filesystem& fs) {
  using namespace table;
  auto t = dbf_store::open(fs, "t.dbf", false, true);
  size_t bytes = 0;
  std::string rec;
  for (uint32_t r = 1; r <= t->count(); ++r) {
    t->load(r, rec);
    for (const field& f : t->layout().fields()) {
      if (is_memo_type(f.type)) {
        bytes += t->memo_get(r, rec, f).size();
        continue;
      }
      value v = decode(f, rec, t->layout());
      if (v.type() == value::kind::text) bytes += v.text().size();
    }
  }
  return bytes;
}

// Runs one input; returns normally when it was read or refused with a table_error.
inline void run(std::string_view input) {
  table_input in = split(input);
  table::memfs fs(uint64_t{4} << 20);  // bounds what a mend may append
  fs.put("t.dbf", in.dbf);
  fs.put(in.options & 1 ? "t.dbt" : "t.fpt", in.memo);
  try {
    read_everything(fs);
  } catch (const table::table_error&) {
  }
  if (!(in.options & 2)) return;
  try {
    table::inspect_header(fs, "t.dbf");
    table::mend_length(fs, "t.dbf");
    read_everything(fs);
  } catch (const table::table_error&) {
  }
}

}  // namespace vemo::fuzz
