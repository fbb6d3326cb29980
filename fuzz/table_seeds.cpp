// Writes seed inputs for fuzz_table into the folder given: small sound tables of
// both formats, with and without memos, built by the engine itself.
#include <cstdio>
#include <fstream>
#include <string>

#include "table_input.h"

namespace {

using namespace vemo::table;

// Leaves the table in fs as t.dbf for the caller to fetch and returns the memo file's bytes, empty
// when the structure has no memo column. Records are encoded by the store's own layout.
std::string make(memfs& fs, const structure& s, table_format fmt, int rows) {
  auto t = dbf_store::create(fs, "t.dbf", s, fmt);
  const structure& l = t->layout();
  for (int i = 0; i < rows; ++i) {
    std::string rec = blank_record(l);
    for (const field& f : l.fields()) {
      switch (f.type) {
        case 'C': encode(f, rec, value("R" + std::to_string(i)), l); break;
        case 'N': case 'I': case 'Y': case 'B':
          // Rows 0 to 3 give 0, 12.25, 24.50 and 36.75, which fit the narrowest N column, six
          // wide.
          encode(f, rec, value(decimal::parse("12.25") * decimal(i)), l);
          break;
        case 'D': encode(f, rec, value(date(2024, 4, 1 + i)), l); break;
        case 'L': encode(f, rec, value(i % 2 == 0), l); break;
        case 'T': encode(f, rec, value(datetime{2460400L + i, 3600000 * i}), l); break;
        // Texts of 0, 70, 140 and 210 bytes, the first one empty. memo_put works on rec, so it has
        // to come before the record is added.
        case 'M': t->memo_put(rec, f, std::string(static_cast<size_t>(i * 70), 'a' + i)); break;
      }
    }
    // The first byte of a record is its deletion mark, so row 1 is a deleted row among live ones.
    if (i == 1) rec[0] = '*';
    t->add(rec);
  }
  return fs.exists("t.fpt") ? fs.get("t.fpt") : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  structure older, plain, vfp;
  older.add("CODE", 'C', 3);
  older.add("AMT", 'N', 12, 2);
  older.add("DAY", 'D', 8);
  older.add("OK", 'L', 1);
  older.add("NOTE", 'M', 10);
  plain.add("CODE", 'C', 6);
  plain.add("AMT", 'N', 6, 2);
  vfp.add("CODE", 'C', 5);
  vfp.add("QTY", 'I', 4);
  vfp.add("RATE", 'Y', 8);
  vfp.add("STAMP", 'T', 8);
  vfp.add("NOTE", 'M', 4);
  vfp.add("AMT", 'N', 8, 2);
  struct {
    const structure* s;
    table_format fmt;
  } kinds[] = {{&older, table_format::older}, {&plain, table_format::older}, {&vfp, table_format::vfp}};
  int n = 0;
  for (const auto& k : kinds) {
    // A new file system for each kind: otherwise the plain table would pick up the t.fpt left by
    // the one before.
    memfs fs;
    vemo::fuzz::table_input in;
    in.memo = make(fs, *k.s, k.fmt, 4);
    in.dbf = fs.get("t.dbf");
    // Option 2 makes run() mend the length and read again. Bit 0 stays clear in both, so the memo
    // goes back under t.fpt, the name make() took it from. Three kinds give seed_0 to seed_5.
    for (uint8_t opt : {0, 2}) {
      in.options = opt;
      std::ofstream(std::string(argv[1]) + "/seed_" + std::to_string(n++), std::ios::binary)
          << vemo::fuzz::join(in);
    }
  }
  std::printf("%d seeds\n", n);
  return 0;
}
