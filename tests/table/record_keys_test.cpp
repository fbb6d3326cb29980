// Keys read straight from a record's bytes (order::key_from_record), and compared
// in place with a tag's key (order::record_gives), against the key expression
// evaluated over the same record, on bytes as written and bytes other programs may leave.
#include <gtest/gtest.h>

#include <cstring>

#include "table/area.h"
#include "table/codec.h"
#include "table/order.h"
#include "table/session.h"

namespace vemo::table {
namespace {

structure lines_layout() {
  structure s;
  s.add("CODE", 'C', 4);
  s.add("ON", 'D', 8);
  s.add("NO", 'N', 6);
  s.add("AMT", 'N', 8, 2);
  return s;
}

struct raw_row {
  const char* code;
  std::string on;  // 8 bytes
  const char* no;  // 6 bytes
  bool direct;     // whether the bytes are read straight
};

TEST(record_keys, bytes_read_straight_agree_with_the_expression) {
  session s("/nonexistent");
  area& a = s.create_cursor("t", lines_layout());
  a.append({});
  const structure& l = a.layout();
  auto put = [&](std::string& rec, const char* col, std::string_view bytes) {
    const field& f = l[static_cast<size_t>(l.find(col))];
    ASSERT_EQ(bytes.size(), static_cast<size_t>(f.len)) << col;
    std::memcpy(rec.data() + f.offset, bytes.data(), bytes.size());
  };
  const std::vector<raw_row> rows = {
      {"AB  ", "20240401", "    12", true},
      {"\xe9" "AB ", "        ", "     0", true},     // blank date; a lone 0
      {"ZZZZ", std::string(8, '\0'), "   -45", true},  // a date of NULs reads blank
      {"AB  ", "20240230", "    12", false},           // no such day
      {"AB  ", "2024 401", "    12", false},
      {"AB  ", "20240401", "000012", false},           // leading zeros
      {"AB  ", "20240401", "    -0", false},
      {"AB  ", "20240401", "      ", false},           // a blank number reads 0
      {"AB  ", "20240401", "  12.0", false},
      {"AB  ", "20240401", "12    ", false},
  };
  const char* keys[] = {"CODE+DTOS(ON)+STR(NO,6)", "dtos( on ) + code + str(no, 6, 0)"};
  for (const char* key : keys) {
    order direct({"k", key}, a, nullptr);
    order evaluated({"k", key, ".T."}, a, nullptr);  // a FOR: never read straight
    for (const raw_row& r : rows) {
      SCOPED_TRACE(std::string(key) + " / " + r.on + " / " + r.no);
      std::string rec = blank_record(l);
      put(rec, "CODE", r.code);
      put(rec, "ON", r.on);
      put(rec, "NO", r.no);
      a.data().save(1, rec);
      a.go(1);
      EXPECT_FALSE(evaluated.key_from_record(rec));
      const std::optional<std::string> k = direct.key_from_record(rec);
      EXPECT_EQ(k.has_value(), r.direct);
      EXPECT_EQ(direct.record_gives(rec, std::string(static_cast<size_t>(direct.key_len()), ' ')).has_value(),
                r.direct);
      if (k) {
        EXPECT_EQ(*k, evaluated.key_any(a));
        EXPECT_EQ(*k, direct.key_any(a));
        EXPECT_EQ(direct.record_gives(rec, *k), true);
        // Any byte of the key other than the row's, each column's in turn.
        for (size_t i = 0; i < k->size(); ++i) {
          std::string other = *k;
          other[i] = other[i] == '1' ? '2' : '1';
          EXPECT_EQ(direct.record_gives(rec, other), false) << "byte " << i;
        }
      }
    }
  }
  // STR of a number with decimals, at the column's width and decimals.
  const std::vector<std::pair<const char*, bool>> amounts = {
      {"   12.50", true},  {"    0.50", true},  {"   -0.50", true},  {"    0.00", true},
      {"12345.67", true},  {"-1234.56", true},  {"   -0.00", false}, {"     .50", false},
      {"  012.50", false}, {"   12.5 ", false}, {"    1250", false}, {"        ", false},
      {"  12,50 ", false}, {" 1-2.50 ", false}};
  for (const char* key : {"CODE+STR(AMT,8,2)", "STR( amt , 8 , 2 )+DTOS(ON)"}) {
    order direct({"k", key}, a, nullptr);
    for (const auto& [bytes, straight] : amounts) {
      SCOPED_TRACE(std::string(key) + " / " + bytes);
      std::string rec = blank_record(l);
      put(rec, "CODE", "AB  ");
      put(rec, "ON", "20240401");
      put(rec, "AMT", bytes);
      a.data().save(1, rec);
      a.go(1);
      const std::optional<std::string> k = direct.key_from_record(rec);
      EXPECT_EQ(k.has_value(), straight);
      if (k) {
        EXPECT_EQ(*k, direct.key_any(a));
      }
    }
  }
  // Keys of other shapes are always evaluated.
  std::string rec = blank_record(l);
  put(rec, "CODE", "AB  ");
  put(rec, "ON", "20240401");
  put(rec, "NO", "    12");
  put(rec, "AMT", "   12.50");
  for (const char* key : {"STR(AMT,8,1)", "STR(AMT,8)", "STR(AMT,9,2)", "CODE+STR(NO,5)",
                          "CODE+\"-\"", "UPPER(CODE)", "CODE+DTOC(ON)", "STR(NO)"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(order({"k", key}, a, nullptr).key_from_record(rec));
  }
}

}  // namespace
}  // namespace vemo::table
