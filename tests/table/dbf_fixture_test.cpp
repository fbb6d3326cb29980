// Tables written by another xBase implementation, read row for row against the
// dumps it made of them (the [records] section of <name>.expected.txt).
#include <gtest/gtest.h>

#include <cstdio>

#include "support/xbase_dump.h"
#include "table/codec.h"
#include "table/format/dbf.h"

namespace vemo::table {
namespace {

// Bitwise CRC-32 with the reflected polynomial. 0u - (c & 1) is a mask: all ones when the low bit
// is set, so the polynomial is applied, and zero when it is clear, so that step is a plain shift.
uint32_t crc32(const std::string& s) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

std::string rtrim(std::string s) {
  // For a string of blanks, or an empty one, find_last_not_of gives npos, and npos + 1 wraps to 0,
  // so the whole string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// One record in the dump's layout.
std::string dump(dbf_store& t, uint32_t recno) {
  std::string rec;
  t.load(recno, rec);
  std::string line = std::to_string(recno) + "|" + (rec[0] == '*' ? "*" : " ");
  for (const field& f : t.layout().fields()) {
    line += "|";
    if (is_memo_type(f.type)) {
      std::string m = t.memo_get(rec, f);
      char b[64];
      // A memo is compared by length, checksum and its first 24 bytes, which keeps a dump line
      // short while a difference further on still shows in the checksum.
      std::snprintf(b, sizeof b, "len=%zu,crc32=%08X,head=", m.size(), crc32(m));
      line += b + vemo::testing::dump_shown(m.substr(0, 24));
      continue;
    }
    value v = decode(f, rec, t.layout());
    switch (v.type()) {
      case value::kind::text: line += vemo::testing::dump_shown(rtrim(v.text())); break;
      // Printed with the column's own number of decimals, so trailing zeros have to match the dump
      // too.
      case value::kind::number: line += v.number().str(f.dec); break;
      case value::kind::date: line += v.day().empty() ? "" : v.day().ymd(); break;
      case value::kind::logical: line += v.logical() ? "T" : "F"; break;
      default: line += "?"; break;
    }
  }
  return line;
}

// A dump without a [records] section gives an empty list, which then fails the size check in the
// test instead of passing with nothing compared.
std::vector<std::string> expected_records(const std::string& name) {
  for (auto& sec : vemo::testing::dump_sections(name))
    if (sec.head.rfind("[records]", 0) == 0) return std::move(sec.lines);
  return {};
}

struct fixture_case {
  const char* name;
  uint8_t version;
  uint32_t rows;
  uint32_t header_length;
  table_format format;
};

class dbf_fixture : public ::testing::TestWithParam<fixture_case> {};

TEST_P(dbf_fixture, reads_every_record_as_dumped) {
  const fixture_case& c = GetParam();
  auto want = expected_records(c.name);
  // Checked before the loop so that want[r - 1] stays in range.
  ASSERT_EQ(want.size(), c.rows);
  auto t = dbf_store::open(disk(), std::string(VEMO_FIXTURES) + "/xbase/" + c.name + ".dbf", false, true);
  EXPECT_EQ(t->version(), c.version);
  EXPECT_EQ(t->format(), c.format);
  EXPECT_EQ(t->header_length(), c.header_length);
  EXPECT_TRUE(t->structural_cdx());
  EXPECT_EQ(t->code_page(), 1252);
  EXPECT_EQ(t->last_update(), date(2026, 12, 27));
  ASSERT_EQ(t->count(), c.rows);
  // ASSERT stops at the first differing row; a systematic error would otherwise print up to 20000
  // failures.
  for (uint32_t r = 1; r <= c.rows; ++r) ASSERT_EQ(dump(*t, r), want[r - 1]);
}

// The header lengths fit nine columns of 32 bytes: 34 + 9 * 32 = 322 for the older format and 296
// + 9 * 32 = 584 for the other. The name serves both as file name and as test name.
INSTANTIATE_TEST_SUITE_P(
    xbase, dbf_fixture,
    ::testing::Values(fixture_case{"actmst", 0x30, 200, 584, table_format::vfp},
                      fixture_case{"actmst2", 0xF5, 200, 322, table_format::older},
                      fixture_case{"actmst3", 0x83, 200, 322, table_format::older},
                      fixture_case{"vou_trn3", 0x03, 20000, 322, table_format::older}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo::table
