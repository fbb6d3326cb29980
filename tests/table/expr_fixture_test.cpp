// Key expressions and FOR conditions evaluated over tables that another xBase
// implementation indexed, against the keys its dump lists for every live row.
#include <gtest/gtest.h>

#include <map>

#include "support/xbase_dump.h"
#include "table/area.h"
#include "table/codec.h"
#include "table/expr.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"
#include "table/session.h"

namespace vemo::table {
namespace {

// One index tag as the dump describes it. An empty cond stands for a tag without a FOR condition,
// and keys holds just the rows the tag indexes, so a record number missing here is itself an
// expectation.
struct dumped_tag {
  std::string key;
  std::string cond;
  std::map<uint32_t, std::string> keys;  // recno -> key as dumped
};

// Cuts each tag head at its markers: for "[tag T] key=A for=B ascending" the name is T, the key A
// and the condition B. The 5 is the length of "[tag ", " key=" and " for=" alike.
std::map<std::string, dumped_tag> dumped_tags(const std::string& name) {
  std::map<std::string, dumped_tag> tags;
  for (const auto& sec : vemo::testing::dump_sections(name)) {
    const std::string& h = sec.head;
    if (h.rfind("[tag ", 0) != 0) continue;
    size_t k = h.find(" key="), f = h.find(" for="), end = h.find(" ascending");
    if (end == std::string::npos) end = h.find(" descending");
    dumped_tag& t = tags[h.substr(5, h.find(']') - 5)];
    t.key = h.substr(k + 5, f - k - 5);
    t.cond = h.substr(f + 5, end - f - 5);
    for (const std::string& line : sec.lines) {
      size_t tab = line.find('\t');
      t.keys[static_cast<uint32_t>(std::stoul(line.substr(0, tab)))] = line.substr(tab + 1);
    }
  }
  return tags;
}

// A key in the dump's notation, without its trailing blanks.
std::string shown(const std::string& key) {
  // For a key of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
  // empty text.
  return vemo::testing::dump_shown(key.substr(0, key.find_last_not_of(' ') + 1));
}

struct fixture_tag {
  const char* table;
  const char* tag;
  int len;
};

class expr_fixture : public ::testing::TestWithParam<fixture_tag> {};

TEST_P(expr_fixture, keys_match_the_other_implementation) {
  const fixture_tag& p = GetParam();
  auto tags = dumped_tags(p.table);
  ASSERT_TRUE(tags.count(p.tag));
  const dumped_tag& want = tags[p.tag];

  session s(std::string(VEMO_FIXTURES) + "/xbase");
  area& a = s.attach(
      p.table, dbf_store::open(disk(), std::string(VEMO_FIXTURES) + "/xbase/" + p.table + ".dbf",
                               false, true));
  expr key = expr::compile(want.key, a);
  std::optional<expr> cond;
  if (!want.cond.empty()) cond = expr::compile(want.cond, a);
  EXPECT_EQ(key.type().len, p.len);

  size_t live = 0;
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (a.deleted()) continue;
    bool in = !cond || cond->test(a);
    auto it = want.keys.find(r);
    // Checked both ways: a row that passes the condition must have a dumped key, and a row that
    // fails it must have none.
    ASSERT_EQ(in, it != want.keys.end()) << "row " << r;
    if (!in) continue;
    ++live;
    value k = key.eval(a);
    if (k.type() == value::kind::text) {
      ASSERT_EQ(shown(k.text()), it->second) << "row " << r;
    } else {
      // Numeric keys compare as decimals, so the way the dump lays out the digits does not matter.
      ASSERT_EQ(k, value(decimal::parse(it->second))) << "row " << r;
    }
  }
  // The loop skips deleted rows and stops at reccount, so a dumped key for such a row shows up
  // here, as a count that differs.
  EXPECT_EQ(live, want.keys.size());
}

INSTANTIATE_TEST_SUITE_P(
    xbase, expr_fixture,
    ::testing::Values(fixture_tag{"vou_trn3", "VTDTYPNO", 16}, fixture_tag{"vou_trn3", "ACDTN", 24},
                      fixture_tag{"vou_trn3", "DUP_KEY", 24}, fixture_tag{"vou_trn3", "VOU_AMT", 8},
                      fixture_tag{"actmst2", "AMBEATNM", 63},
                      fixture_tag{"actmst2", "ACT_TYPE", 64}, fixture_tag{"actmst2", "ACT_DR", 60}),
    [](const auto& info) { return std::string(info.param.table) + "_" + info.param.tag; });

TEST(expr_tables, upper_follows_the_code_page_mark_of_the_table) {
  // 0x82 is e acute in 437 (capital 0x90), a low quote in Windows-1252.
  for (auto [mark, want] : {std::pair<uint8_t, const char*>{0x01, "CAF\x90"}, {0x03, "CAF\x82"}}) {
    memfs fs;
    structure s;
    s.add("name", 'C', 4);
    create_options opt;
    opt.code_page = mark;
    auto t = dbf_store::create(fs, "t.dbf", s, table_format::vfp, opt);
    std::string rec = blank_record(t->layout());
    // Byte 0 of a record is its deletion mark, so the first field starts at offset 1.
    rec.replace(1, 4, "caf\x82");
    t->add(rec);
    area a("t", std::move(t));
    a.go(1);
    EXPECT_EQ(expr::compile("UPPER(NAME)", a).eval(a), value(want)) << int(mark);
  }
}

}  // namespace
}  // namespace vemo::table
