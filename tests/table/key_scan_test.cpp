// Rows read by the start of their key in a tag of the table's index.
#include "table/key_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "table/alter.h"
#include "table/index.h"
#include "table/session.h"

namespace vemo::table {
namespace {

namespace fs = std::filesystem;

structure legs_layout() {
  structure s;
  s.add("vou_date", 'D', 8);
  s.add("vou_type", 'C', 2);
  s.add("vou_no", 'N', 6);
  s.add("vou_acode", 'C', 4);
  s.add("vou_dc", 'C', 1);
  s.add("vou_amt", 'N', 14, 2);
  s.add("vou_narr", 'C', 60);
  return s;
}

changes leg(const char* code, const char* dc, const char* amt, int day = 5) {
  return {{"vou_date", date(2024, 6, day)},
          {"vou_type", value("JV")},
          {"vou_no", 1},
          {"vou_acode", value(code)},
          {"vou_dc", value(dc)},
          {"vou_amt", decimal::parse(amt)}};
}

// A shared table of legs in a folder of its own, with the account tag of the books.
struct legs_folder {
  fs::path dir = vemo::testing::fresh_folder("vemo_key_scan");
  explicit legs_folder(const std::vector<changes>& legs) {
    area a("vou_trn",
           create_table((dir / "vou_trn.dbf").string(), legs_layout(), table_format::older));
    for (const changes& l : legs) a.append(l);
    index_on(a, disk(), {"acdtn", "vou_acode+DTOS(vou_date)+vou_type+STR(vou_no,6)"});
  }
  ~legs_folder() { fs::remove_all(dir); }
  std::unique_ptr<session> open() const { return std::make_unique<session>(dir.string()); }
};

// The sums read rows in place: they see what the copying walk sees, rows deleted
// left out, also rows another user appended or deleted after this handle first read
// the table (past what it has in view), and leave the table where it stood.
TEST(key_scan, rows_read_in_place_are_the_rows_a_copy_reads) {
  std::vector<changes> legs;
  for (int i = 0; i < 40; ++i)
    legs.push_back(leg(i % 3 ? "0001" : "0002", i % 2 ? "C" : "D", "1.25", 1 + i % 28));
  legs_folder b(legs);
  auto s = b.open();
  auto& v = s->use("vou_trn");
  v.go(3);
  auto both = [&] {
    order& o = *v.find_order("acdtn");
    std::vector<std::pair<uint32_t, std::string>> copied, in_place;
    for_each_with_prefix(v, o, "0001",
                         [&](uint32_t r, const std::string& rec) { copied.emplace_back(r, rec); });
    for_each_bytes_with_prefix(v, o, "0001", [&](uint32_t r, std::string_view rec) {
      in_place.emplace_back(r, std::string(rec));
    });
    EXPECT_EQ(in_place, copied);
    EXPECT_EQ(v.recno(), 3u);
    return in_place.size();
  };
  EXPECT_EQ(both(), 26u);
  {  // another user's handle
    auto other = b.open();
    auto& o = other->use("vou_trn");
    o.go(2);
    o.delete_row();
    for (int i = 0; i < 5; ++i) o.append(leg("0001", "D", "2.00", 1 + i));
  }
  EXPECT_EQ(both(), 30u);
}

TEST(key_scan, record_numbers_in_key_order_and_the_row_of_a_code) {
  legs_folder b({leg("0002", "D", "1.00", 9), leg("0001", "D", "1.00", 7),
                 leg("0002", "C", "1.00", 3), leg("12", "D", "1.00", 1),
                 leg("0001", "C", "1.00", 2)});
  auto s = b.open();
  auto& v = s->use("vou_trn");
  order& o = *v.find_order("acdtn");
  v.go(2);
  v.delete_row();
  v.go(1);
  EXPECT_EQ(rows_with_prefix(v, o, "0002"), (std::vector<uint32_t>{3, 1}));
  EXPECT_EQ(rows_with_prefix(v, o, "0001"), (std::vector<uint32_t>{5}));
  EXPECT_EQ(rows_with_prefix(v, o, "0003"), (std::vector<uint32_t>{}));
  EXPECT_EQ(row_of_code(v, o, "12"), 4u);    // padded to the code's four places
  EXPECT_EQ(row_of_code(v, o, "0002"), 3u);  // the first in key order
  EXPECT_EQ(row_of_code(v, o, "1"), 0u);
  EXPECT_EQ(v.recno(), 1u);
}

// Several prefixes read in one pass give each prefix the rows its own run gives:
// given in any order, repeated, with no rows, and across gaps of many entries
// (crossed by a new descent) as well as between neighbours.
TEST(key_scan, rows_of_several_prefixes_are_those_of_each_prefix_alone) {
  std::vector<changes> legs;
  for (int i = 0; i < 400; ++i) {
    const int c = i % 10 < 7 ? 2 : i % 10 == 7 ? 1 : i % 10 == 8 ? 3 : 5;
    legs.push_back(leg(c == 2 && i % 20 == 0 ? "0004" : ("000" + std::to_string(c)).c_str(), "D",
                       "1.00", 1 + i % 28));
  }
  legs_folder b(legs);
  auto s = b.open();
  auto& v = s->use("vou_trn");
  order& o = *v.find_order("acdtn");
  v.go(8);  // a leg of 0001
  v.delete_row();
  v.go(1);
  const std::vector<std::string> codes = {"0005", "0001", "0009", "0001", "0003", "0004", "0006"};
  auto rows = [](prefix_run& run, auto each) {
    std::vector<std::pair<uint32_t, std::string>> out;
    each(run, [&](uint32_t r, std::string_view rec) { out.emplace_back(r, std::string(rec)); });
    return out;
  };
  prefix_run many(v, o, codes);
  size_t seen = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    prefix_run one(v, o, codes[i]);
    const auto want = rows(one, [](prefix_run& r, auto fn) { r.each(fn); });
    EXPECT_EQ(rows(many, [&](prefix_run& r, auto fn) { r.each_of(i, fn); }), want) << codes[i];
    seen += want.size();
  }
  EXPECT_EQ(seen, 40u + 39u + 39u + 40u + 20u);
  EXPECT_EQ(rows(many, [](prefix_run& r, auto fn) { r.each(fn); }).size(), 39u + 40u + 20u + 40u);
  EXPECT_EQ(v.recno(), 1u);
}

}  // namespace
}  // namespace vemo::table
