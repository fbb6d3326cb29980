// Tables that keep their tags in a structural .cdx: opened with the table, kept up
// to date by every change of the work area, rebuilt or refused when damaged.
#include "table/format/cdx_tags.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "table/format/cdx.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

std::string fixture(const std::string& name) {
  return vemo::testing::fixture_bytes("xbase/" + name);
}

// The recnos of the tag's non-deleted entries as the dump lists them.
std::vector<uint32_t> listed(const std::string& table, const std::string& tag) {
  std::ifstream in(std::string(VEMO_FIXTURES) + "/xbase/" + table + ".expected.txt",
                   std::ios::binary);
  std::vector<uint32_t> out;
  std::string line;
  bool on = false;
  while (std::getline(in, line)) {
    if (line.rfind("[", 0) == 0) {
      on = line.rfind("[tag " + tag + "]", 0) == 0;
      continue;
    }
    if (on && !line.empty() && line[0] != '#')
      out.push_back(static_cast<uint32_t>(std::stoul(line)));
  }
  return out;
}

std::string lower_name(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<uint32_t> visit(area& a, std::string_view tag) {
  a.set_order(tag);
  std::vector<uint32_t> out;
  for (a.go_top(); !a.eof(); a.skip()) out.push_back(a.recno());
  return out;
}

struct actmst_files {
  memfs fs;
  actmst_files() {
    fs.put("actmst.dbf", fixture("actmst.dbf"));
    fs.put("actmst.fpt", fixture("actmst.fpt"));
    fs.put("ACTMST.CDX", fixture("actmst.cdx"));  // names from Windows differ in case
  }
  std::unique_ptr<area> open(bool exclusive) {
    auto a = std::make_unique<area>("actmst", dbf_store::open(fs, "actmst.dbf", exclusive));
    open_cdx_orders(*a, fs);
    return a;
  }
};

const char* const actmst_tags[] = {"ACT_CODE",  "ACT_NAME", "ACT_TYPE",  "AMTAMN",
                                   "AMBEATNM",  "AMNMTIN",  "ACT_OBAL",  "ACT_GSTDT",
                                   "ACT_NAMED", "ACT_DR",   "ACT_TYPEU", "AMNMTINF"};

TEST(cdx_tags, the_table_opens_with_its_tags_in_their_order) {
  actmst_files files;
  auto a = files.open(false);
  ASSERT_EQ(a->orders().size(), std::size(actmst_tags));
  for (size_t i = 0; i < std::size(actmst_tags); ++i) {
    EXPECT_EQ(a->orders()[i]->name(), lower_name(actmst_tags[i]));
    EXPECT_EQ(visit(*a, actmst_tags[i]), listed("actmst", actmst_tags[i])) << actmst_tags[i];
  }
  a->set_order("act_code");
  EXPECT_TRUE(a->seek(value("0006")));
  EXPECT_EQ(a->recno(), 6u);
  a->set_order("act_obal");
  EXPECT_TRUE(a->seek(value(decimal::parse("-70707.07"))));
  EXPECT_EQ(a->recno(), 70u);
}

// Every change through the area leaves the file as a rebuild from the rows would.
void expect_file_matches_rows(memfs& fs) {
  auto built = std::make_unique<area>("check", dbf_store::open(fs, "actmst.dbf", false));
  auto cdx = cdx_file::open(fs.open("ACTMST.CDX", open_mode::read_only), false);
  cdx->check();  // links and counts; the keys' order once their types are known
  for (cdx_tag* t : cdx->tags()) {
    tag_def d{t->name(), t->key_expr(), t->for_expr(), t->unique(), t->descending()};
    if (t->name() == "AMNMTIN" || t->name() == "AMNMTINF") {
      // Trimmed keys: the width is the file's.
      expr e = expr::compile(t->key_expr(), *built);
      d.key_fn = [e](const area& r) { return e.eval(r); };
      d.key_len = t->key_len();
    }
    order& o = built->add_order(d);
    t->set_key_kind(o.key_kind());
    std::vector<cdx_entry> want;
    for (auto e = o.entries().first(); e; e = o.entries().after(*e))
      want.push_back({e->key, e->recno});
    EXPECT_EQ(t->walk().size(), want.size()) << t->name();
    std::vector<cdx_entry> have = t->walk();
    if (t->descending()) std::reverse(have.begin(), have.end());
    EXPECT_EQ(have, want) << t->name();
  }
  cdx->check();
}

TEST(cdx_tags, appends_replaces_deletes_pack_and_zap_keep_the_file) {
  actmst_files files;
  {
    auto a = files.open(true);
    a->append({{"AM_CODE", value("0999")}, {"AM_NAME", value("NEW PARTY")}, {"AM_DC", value("D")}});
    a->go(10);
    a->replace({{"AM_NAME", value("RENAMED")}, {"AM_DC", value("C")}, {"AM_TYPE", value("ZZZZ")}});
    a->go(11);
    a->delete_row();
    a->go(31);
    a->recall();
    a->set_order("act_code");
    ASSERT_TRUE(a->seek(value("0999")));
    EXPECT_EQ(a->recno(), 201u);
  }
  expect_file_matches_rows(files.fs);
  {
    auto a = files.open(true);
    a->pack();
    EXPECT_EQ(visit(*a, "act_code").size(), a->reccount());
  }
  expect_file_matches_rows(files.fs);
  {
    auto a = files.open(true);
    a->zap();
    EXPECT_TRUE(visit(*a, "act_name").empty());
  }
  expect_file_matches_rows(files.fs);
}

TEST(cdx_tags, a_damaged_index_is_rebuilt_when_exclusive_and_refused_when_shared) {
  actmst_files files;
  std::string bytes = files.fs.get("ACTMST.CDX");
  bytes[3584 + 2] = '\x7F';  // key count of ACT_CODE's root
  files.fs.put("ACTMST.CDX", bytes);
  try {
    files.open(false);
    ADD_FAILURE() << "a damaged index was used";
  } catch (const table_error& e) {
    EXPECT_STREQ(e.what(), "Index of table actmst is damaged: run Re-Indexing");
  }
  auto a = files.open(true);
  EXPECT_EQ(visit(*a, "act_code"), listed("actmst", "ACT_CODE"));
  a.reset();
  expect_file_matches_rows(files.fs);

  // Damage met later, while moving: refused in shared use, mended in exclusive use.
  bytes = files.fs.get("ACTMST.CDX");
  auto probe = cdx_file::open(files.fs.open("ACTMST.CDX", open_mode::read_only), false);
  uint32_t root = 0;
  for (int i = 3; i >= 0; --i)
    root = (root << 8) |
           static_cast<unsigned char>(bytes[probe->find("ACT_NAME")->header_offset() + size_t(i)]);
  probe.reset();
  auto first_child = [&](uint32_t page) {
    uint32_t c = 0;
    for (int i = 0; i < 4; ++i)
      c = (c << 8) | static_cast<unsigned char>(bytes[page + 12 + 60 + 4 + size_t(i)]);
    return c;
  };
  uint32_t child = first_child(root);
  while ((bytes[child] & 2) == 0) child = first_child(child);
  bytes[child + 8] = '\x01';  // right sibling of the first leaf
  files.fs.put("ACTMST.CDX", bytes);
  a = files.open(false);
  a->set_order("act_name");
  a->go_top();
  try {
    for (int i = 0; i < 300 && !a->eof(); ++i) a->skip();
    ADD_FAILURE() << "a damaged index was walked";
  } catch (const table_error& e) {
    EXPECT_STREQ(e.what(), "Index of table actmst is damaged: run Re-Indexing");
  }
  a.reset();
  a = files.open(true);
  EXPECT_EQ(visit(*a, "act_name"), listed("actmst", "ACT_NAME"));
  a->go(5);
  a->replace("AM_NAME", value("AFTER THE REBUILD"));
  a.reset();
  expect_file_matches_rows(files.fs);
}

TEST(cdx_tags, index_on_creates_the_index_and_marks_the_table) {
  memfs fs;
  structure s;
  s.add("CODE", 'C', 6);
  s.add("AMT", 'N', 10, 2);
  {
    auto a = std::make_unique<area>("t", dbf_store::create(fs, "t.dbf", s, table_format::vfp));
    for (int i = 0; i < 300; ++i)
      a->append({{"CODE", value(std::string("C").append(std::to_string(1000 - i)))},
                 {"AMT", value(decimal::parse(std::to_string(i % 7) + ".5"))}});
    index_on(*a, fs, {"code", "CODE"});
    index_on(*a, fs, {"amt", "AMT", "AMT>2", false, true});
    a->append({{"CODE", value("A")}, {"AMT", value(decimal(9))}});
  }
  auto t = dbf_store::open(fs, "t.dbf", false);
  EXPECT_TRUE(t->structural_cdx());
  auto a = std::make_unique<area>("t", std::move(t));
  open_cdx_orders(*a, fs);
  ASSERT_EQ(a->orders().size(), 2u);
  std::vector<uint32_t> code = visit(*a, "code");
  ASSERT_EQ(code.size(), 301u);
  EXPECT_EQ(code.front(), 301u);
  EXPECT_EQ(code[1], 1u);    // C1000
  EXPECT_EQ(code[2], 300u);  // C701
  std::vector<uint32_t> amt = visit(*a, "amt");
  EXPECT_EQ(amt.front(), 301u);  // descending: the largest first
  size_t over_two = 1;
  for (int i = 0; i < 300; ++i) over_two += i % 7 >= 2;
  EXPECT_EQ(amt.size(), over_two);
}

TEST(cdx_tags, rows_appended_by_another_user_are_in_the_index) {
  actmst_files files;
  auto a = files.open(false);
  auto b = files.open(false);
  b->set_order("act_code");
  EXPECT_FALSE(b->seek(value("0777")));  // b has counted the rows before the append
  const uint32_t before = b->recno();
  a->append({{"AM_CODE", value("0777")}, {"AM_NAME", value("SEEN BY B")}});
  ASSERT_TRUE(b->seek(value("0777")));
  EXPECT_EQ(b->recno(), before);
  EXPECT_EQ(b->get("AM_NAME").text().substr(0, 9), "SEEN BY B");
  // A seek that fails ends at eof past the row appended elsewhere.
  EXPECT_FALSE(b->seek(value("0778")));
  EXPECT_TRUE(b->eof());
  EXPECT_EQ(b->recno(), before + 1);
}

}  // namespace
}  // namespace vemo::table

namespace vemo::table {
namespace {

// Exclusive use keeps index pages back; a write of them that fails reaches the caller.
TEST(cdx_tags, a_failed_write_of_held_pages_is_reported) {
  actmst_files files;
  faultfs faulty(files.fs);
  auto a = std::make_unique<area>("actmst", dbf_store::open(faulty, "actmst.dbf", true));
  open_cdx_orders(*a, faulty);
  for (int i = 0; i < 50; ++i)
    a->append({{"am_code", value(std::string("X").append(std::to_string(100 + i)))}});
  faulty.fail_write(1);
  EXPECT_THROW(a->flush(), table_error);
  faulty.reset();
}

}  // namespace
}  // namespace vemo::table
