// Key expressions and FOR conditions evaluated over tables that another xBase
// implementation indexed, against the keys its dump lists for every live row.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "table/area.h"
#include "table/dbf.h"
#include "table/expr.h"
#include "table/session.h"

namespace vemo::table {
namespace {

struct dumped_tag {
  std::string key;
  std::string cond;
  std::map<uint32_t, std::string> keys;  // recno -> key as dumped
};

std::map<std::string, dumped_tag> dumped_tags(const std::string& name) {
  std::ifstream in(std::string(VEMO_FIXTURES) + "/xbase/" + name + ".expected.txt",
                   std::ios::binary);
  std::map<std::string, dumped_tag> tags;
  dumped_tag* cur = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("[tag ", 0) == 0) {
      size_t k = line.find(" key="), f = line.find(" for="), end = line.find(" ascending");
      if (end == std::string::npos) end = line.find(" descending");
      cur = &tags[line.substr(5, line.find(']') - 5)];
      cur->key = line.substr(k + 5, f - k - 5);
      cur->cond = line.substr(f + 5, end - f - 5);
    } else if (line.rfind("[", 0) == 0) {
      cur = nullptr;
    } else if (cur && !line.empty() && line[0] != '#') {
      size_t tab = line.find('\t');
      cur->keys[static_cast<uint32_t>(std::stoul(line.substr(0, tab)))] = line.substr(tab + 1);
    }
  }
  return tags;
}

// A key in the dump's notation: trailing blanks removed, odd bytes as \xNN.
std::string shown(const std::string& key) {
  std::string r;
  for (unsigned char c : key.substr(0, key.find_last_not_of(' ') + 1)) {
    if (c >= 0x20 && c <= 0x7E && c != '\\' && c != '|') {
      r += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      r += b;
    }
  }
  return r;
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
    ASSERT_EQ(in, it != want.keys.end()) << "row " << r;
    if (!in) continue;
    ++live;
    value k = key.eval(a);
    if (k.type() == value::kind::text) {
      ASSERT_EQ(shown(k.text()), it->second) << "row " << r;
    } else {
      ASSERT_EQ(k, value(decimal::parse(it->second))) << "row " << r;
    }
  }
  EXPECT_EQ(live, want.keys.size());
}

INSTANTIATE_TEST_SUITE_P(
    xbase, expr_fixture,
    ::testing::Values(fixture_tag{"vou_trn3", "VTDTYPNO", 16}, fixture_tag{"vou_trn3", "ACDTN", 24},
                      fixture_tag{"vou_trn3", "DUP_KEY", 24}, fixture_tag{"vou_trn3", "VOU_AMT", 8},
                      fixture_tag{"actmst2", "AMBEATNM", 63},
                      fixture_tag{"actmst2", "ACT_TYPE", 64}, fixture_tag{"actmst2", "ACT_DR", 60}),
    [](const auto& info) { return std::string(info.param.table) + "_" + info.param.tag; });

}  // namespace
}  // namespace vemo::table
