// The compound index against a model: random inserts and removes compared with a
// std::set, bulk builds, unique and candidate tags, cursors across changes, and
// two handles sharing one file under the index lock.
#include "table/format/cdx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <random>
#include <set>

#include "table/format/key.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

using model = std::set<std::pair<std::string, uint32_t>>;

uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
uint32_t be32(const std::string& b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Levels of a tag's tree, read from the file's bytes along the leftmost path.
int depth(memfs& fs, const std::string& path, const cdx_tag& t) {
  std::string b = fs.get(path);
  uint32_t page = le32(b, t.header_offset());
  int d = 1;
  while ((b[page] & 2) == 0) {
    page = be32(b, page + 12 + static_cast<size_t>(t.key_len()) + 4);
    ++d;
  }
  return d;
}

std::vector<cdx_entry> entries(const model& m, bool descending) {
  std::vector<cdx_entry> out;
  for (auto& [k, r] : m) out.push_back({k, r});
  if (descending) std::reverse(out.begin(), out.end());
  return out;
}

struct prop_case {
  const char* name;
  int key_len;
  value::kind kind;
  bool descending;
  uint32_t max_rec;
  int ops;
  size_t cache = 0;  // memory for pages (0: the default); little makes pages leave and return
  bool shared = false;  // every change under the lock, written at once (inserts into stored leaves)
};

std::string random_key(std::mt19937& g, const prop_case& c) {
  if (c.kind == value::kind::number)
    return encode_double(static_cast<double>(static_cast<int>(g() % 2000) - 1000) / 4);
  // Few letters and blanks: shared prefixes, trailing blanks and equal keys.
  static const char letters[] = "AB C";
  std::string k(g() % static_cast<unsigned>(c.key_len + 1), ' ');
  for (char& ch : k) ch = letters[g() % 4];
  k.resize(static_cast<size_t>(c.key_len), ' ');
  return k;
}

class cdx_model : public ::testing::TestWithParam<prop_case> {};

TEST_P(cdx_model, random_changes_match_a_sorted_set) {
  const prop_case& c = GetParam();
  std::mt19937 g(12345);
  memfs fs;
  auto cdx = cdx_file::create(fs.create("t.cdx"), c.shared);
  if (c.cache) cdx->set_cache_limit(c.cache);
  cdx_tag_def def{"T", "KEYS", "", c.kind, c.key_len, false, false, c.descending};
  cdx_tag* t = &cdx->add_tag(def, key_batch(c.key_len));
  model m;
  auto compare_all = [&](cdx_tag& tag) {
    ASSERT_EQ(tag.walk(), entries(m, c.descending));
    cdx_cursor cur(tag);
    for (int i = 0; i < 40; ++i) {
      std::string k = random_key(g, c);
      uint32_t r = g() % (c.max_rec + 1);
      auto it = m.lower_bound({k, r});
      ASSERT_EQ(cur.seek(k, r), it != m.end());
      if (it != m.end()) {
        ASSERT_EQ(std::make_pair(std::string(cur.key()), cur.recno()), *it);
      }
      // A prefix seek finds the first key starting with it.
      std::string p = k.substr(0, static_cast<size_t>(c.key_len) / 2);
      it = m.lower_bound({p, 0});
      ASSERT_EQ(cur.seek(p), it != m.end());
      if (it != m.end()) {
        ASSERT_EQ(cur.key(), it->first);
      }
      // The last key not above the prefix.
      auto up = std::partition_point(m.begin(), m.end(),
                                     [&](auto& e) { return e.first.compare(0, p.size(), p) <= 0; });
      ASSERT_EQ(cur.seek_last(p), up != m.begin());
      if (up != m.begin()) {
        ASSERT_EQ(std::make_pair(std::string(cur.key()), cur.recno()), *std::prev(up));
      }
    }
  };
  for (int op = 0; op < c.ops; ++op) {
    if (m.empty() || g() % 4 != 0) {
      std::string k = random_key(g, c);
      uint32_t r = 1 + g() % c.max_rec;
      bool fresh = m.insert({k, r}).second;
      // Exclusive use holds entries back, so a second one is not refused at once.
      bool put = t->insert(k, r);
      if (fresh) {
        ASSERT_TRUE(put);
      }
    } else {
      auto it = std::next(m.begin(), static_cast<long>(g() % m.size()));
      ASSERT_TRUE(t->remove(it->first, it->second));
      ASSERT_FALSE(t->remove(it->first, it->second));
      m.erase(it);
    }
    if (op % 2500 == 0) compare_all(*t);
  }
  compare_all(*t);
  cdx->flush();
  EXPECT_GE(depth(fs, "t.cdx", *t), 3);
  cdx->check();

  // The file alone gives the same tag back.
  cdx.reset();
  cdx = cdx_file::open(fs.open("t.cdx", open_mode::read_write), c.shared);
  if (c.cache) cdx->set_cache_limit(c.cache);
  t = cdx->find("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->descending(), c.descending);
  t->set_key_kind(c.kind);
  compare_all(*t);
  cdx->check();

  // Emptied, the tree shrinks to one leaf and its pages are reused.
  for (auto& [k, r] : m) ASSERT_TRUE(t->remove(k, r));
  m.clear();
  EXPECT_TRUE(t->walk().empty());
  cdx->flush();
  EXPECT_EQ(depth(fs, "t.cdx", *t), 1);
  cdx->check();
  size_t size = fs.get("t.cdx").size();
  for (int i = 0; i < c.ops / 4; ++i) t->insert(random_key(g, c), 1 + g() % c.max_rec);
  cdx->flush();
  EXPECT_EQ(fs.get("t.cdx").size(), size);
  cdx->check();
}

// Sorted removals in one pass per leaf (remove_sorted): scattered entries with
// absent ones among them, then a run that empties whole leaves, then the rest.
TEST_P(cdx_model, sorted_removals_match_a_sorted_set) {
  const prop_case& c = GetParam();
  std::mt19937 g(777);
  memfs fs;
  auto cdx = cdx_file::create(fs.create("t.cdx"), c.shared);
  if (c.cache) cdx->set_cache_limit(c.cache);
  model m;
  for (int i = 0; i < c.ops; ++i) m.insert({random_key(g, c), 1 + g() % c.max_rec});
  key_batch all(c.key_len);
  for (auto& [k, r] : m) all.add(k, r);
  cdx_tag* t = &cdx->add_tag({"T", "KEYS", "", c.kind, c.key_len, false, false, c.descending}, all);
  const size_t n = m.size();
  cdx->flush();
  ASSERT_GE(depth(fs, "t.cdx", *t), 2);
  auto scattered = [&](std::vector<std::pair<std::string, uint32_t>>& out) {
    for (auto& e : m)
      if (g() % 3 == 0) out.push_back(e);
    for (int i = 0; i < 50; ++i) {
      std::pair<std::string, uint32_t> e{random_key(g, c), c.max_rec + 1 + g() % 5};
      if (!m.count(e)) out.push_back(e);  // not there: passed over
    }
  };
  auto in_range = [&](std::vector<std::pair<std::string, uint32_t>>& out) {
    auto from = std::next(m.begin(), static_cast<long>(m.size() / 4));
    auto to = std::next(from, static_cast<long>(m.size() / 2));
    out.assign(from, to);
  };
  auto rest = [&](std::vector<std::pair<std::string, uint32_t>>& out) { out.assign(m.begin(), m.end()); };
  using pick = std::function<void(std::vector<std::pair<std::string, uint32_t>>&)>;
  for (const pick& choose : {pick(scattered), pick(in_range), pick(rest)}) {
    std::vector<std::pair<std::string, uint32_t>> gone;
    choose(gone);
    std::sort(gone.begin(), gone.end());
    key_batch b(c.key_len);
    size_t there = 0;
    for (auto& e : gone) {
      b.add(e.first, e.second);
      there += m.erase(e);
    }
    ASSERT_EQ(t->remove_sorted(b), there);
    ASSERT_EQ(t->walk(), entries(m, c.descending));
    cdx->flush();
    cdx->check();
  }
  EXPECT_GT(n, 0u);
  EXPECT_EQ(depth(fs, "t.cdx", *t), 1);
  // The pages freed are taken again.
  const size_t size = fs.get("t.cdx").size();
  for (uint32_t r = 1; r <= static_cast<uint32_t>(n / 2); ++r) t->insert(random_key(g, c), r);
  cdx->flush();
  EXPECT_EQ(fs.get("t.cdx").size(), size);
  cdx->check();
}

INSTANTIATE_TEST_SUITE_P(
    cdx, cdx_model,
    ::testing::Values(prop_case{"text", 40, value::kind::text, false, 20000, 12000},
                      prop_case{"wide_recnos", 24, value::kind::text, false, 50000000, 12000},
                      prop_case{"numbers_descending", 8, value::kind::number, true, 100000, 12000},
                      prop_case{"longest_keys", 240, value::kind::text, false, 20000000, 600},
                      prop_case{"little_memory", 40, value::kind::text, false, 20000, 12000,
                                32 << 10},
                      prop_case{"text_shared", 40, value::kind::text, false, 20000, 12000, 0, true},
                      prop_case{"wide_recnos_shared", 24, value::kind::text, false, 50000000, 12000,
                                0, true},
                      prop_case{"numbers_shared", 8, value::kind::number, true, 100000, 12000, 0,
                                true},
                      prop_case{"little_memory_shared", 40, value::kind::text, false, 20000, 12000,
                                32 << 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

key_batch batch_of(const model& m, int len) {
  key_batch b(len);
  for (auto& [k, r] : m) b.add(k, r);
  return b;
}

// Keys added in rising order fill each page before starting the next, and a bulk
// build leaves room in its pages: the grown tree is the smaller one.
TEST(cdx, rising_keys_fill_their_pages_and_a_build_leaves_room) {
  memfs fs;
  model m;
  for (uint32_t r = 1; r <= 20000; ++r) {
    char k[16];
    std::snprintf(k, sizeof k, "%08u", r * 7);
    m.insert({k, r});
  }
  auto grown = cdx_file::create(fs.create("g.cdx"), false);
  cdx_tag& g = grown->add_tag({"G", "X", "", value::kind::text, 8}, key_batch(8));
  for (auto& [k, r] : m) ASSERT_TRUE(g.insert(k, r));
  grown->flush();
  grown->check();
  EXPECT_EQ(g.walk(), entries(m, false));
  auto built = cdx_file::create(fs.create("b.cdx"), false);
  built->add_tag({"B", "X", "", value::kind::text, 8}, batch_of(m, 8));
  built->flush();
  built->check();
  double ratio = double(fs.get("g.cdx").size()) / double(fs.get("b.cdx").size());
  EXPECT_LT(ratio, 0.93);
  EXPECT_GT(ratio, 0.8);
}

TEST(cdx, bulk_build_sorts_and_reaches_several_levels) {
  std::mt19937 g(7);
  memfs fs;
  auto cdx = cdx_file::create(fs.create("b.cdx"), false);
  key_batch b(16);
  model m;
  for (uint32_t r = 1; r <= 60000; ++r) {
    std::string k = std::to_string(g() % 5000);
    k.resize(16, ' ');
    b.add(k, r);
    m.insert({k, r});
  }
  b.sort();
  cdx_tag& t = cdx->add_tag({"BIG", "X", "", value::kind::text, 16}, b);
  EXPECT_EQ(t.walk(), entries(m, false));
  cdx->flush();
  EXPECT_GE(depth(fs, "b.cdx", t), 3);
  cdx->check();
  // Inserts after a bulk build, with so little memory for pages that they are
  // dropped and written while a change is under way.
  cdx->set_cache_limit(64 << 10);
  for (uint32_t r = 60001; r <= 62000; ++r) {
    std::string k = std::to_string(g() % 5000);
    k.resize(16, ' ');
    t.insert(k, r);
    m.insert({k, r});
  }
  EXPECT_EQ(t.walk(), entries(m, false));
  cdx->check();
  cdx->flush();
  {
    auto back = cdx_file::open(fs.open("b.cdx", open_mode::read_only), false);
    back->find("BIG")->set_key_kind(value::kind::text);
    EXPECT_EQ(back->find("BIG")->walk(), entries(m, false));
    back->check();
  }

  key_batch unsorted(4);
  unsorted.add("BBBB", 1);
  unsorted.add("AAAA", 2);
  EXPECT_THROW(cdx->add_tag({"U", "X", "", value::kind::text, 4}, unsorted), table_error);
}

// Entries held back by several tags go in together on flush (each tag on a thread
// of its own): after removes that freed pages, with little memory for pages, the
// tags match their models, also read back from the file.
TEST(cdx, held_back_entries_of_several_tags_go_in_together) {
  std::mt19937 g(17);
  memfs fs;
  auto cdx = cdx_file::create(fs.create("m.cdx"), false);
  struct one {
    cdx_tag_def def;
    model m;
  };
  std::vector<one> tags = {{{"A", "A", "", value::kind::text, 24}, {}},
                           {{"B", "B", "", value::kind::number, 8, false, false, true}, {}},
                           {{"C", "C", "", value::kind::text, 40}, {}}};
  auto key = [&](const one& t) {
    if (t.def.kind == value::kind::number) return encode_double(static_cast<double>(g() % 3000));
    std::string k = std::to_string(g() % 4000);
    k.resize(static_cast<size_t>(t.def.key_len), ' ');
    return k;
  };
  for (one& t : tags) {
    for (uint32_t r = 1; r <= 20000; ++r) t.m.insert({key(t), r});
    cdx->add_tag(t.def, batch_of(t.m, t.def.key_len));
  }
  cdx->set_cache_limit(256 << 10);
  for (one& t : tags) {
    cdx_tag& tag = *cdx->find(t.def.name);
    for (auto it = t.m.begin(); it != t.m.end();) {
      if (it->first < key(t) && g() % 3 == 0) {
        ASSERT_TRUE(tag.remove(it->first, it->second));
        it = t.m.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (uint32_t r = 20001; r <= 26000; ++r) {
    for (one& t : tags) {
      std::string k = key(t);
      cdx->find(t.def.name)->insert(k, r);
      t.m.insert({k, r});
    }
  }
  cdx->flush();
  cdx->check();
  for (one& t : tags) {
    EXPECT_EQ(cdx->find(t.def.name)->walk(), entries(t.m, t.def.descending)) << t.def.name;
  }
  cdx.reset();
  auto back = cdx_file::open(fs.open("m.cdx", open_mode::read_only), false);
  for (one& t : tags) {
    cdx_tag* tag = back->find(t.def.name);
    tag->set_key_kind(t.def.kind);
    EXPECT_EQ(tag->walk(), entries(t.m, t.def.descending)) << t.def.name;
  }
  back->check();
}

// A cursor stepping on through a leaf sees the changes this handle made between its
// steps: entries held back, added next to it, or removed ahead of it.
TEST(cdx, cursor_steps_see_changes_made_between_them) {
  memfs fs;
  auto cdx = cdx_file::create(fs.create("c.cdx"), false);
  auto key = [](int n) {
    char b[16];  // room for any int, so the format cannot truncate
    std::snprintf(b, sizeof b, "%04d", n);
    return std::string(b);
  };
  model m;
  for (uint32_t r = 1; r <= 300; ++r) m.insert({key(static_cast<int>(r) * 3), r});
  cdx_tag& t = cdx->add_tag({"C", "X", "", value::kind::text, 4}, batch_of(m, 4));
  cdx_cursor cur(t);
  ASSERT_TRUE(cur.first());
  int steps = 0;
  for (;; ++steps) {
    const std::pair<std::string, uint32_t> at{std::string(cur.key()), cur.recno()};
    const int n = std::stoi(at.first);
    if (steps % 4 == 1) {  // an entry right after this one
      ASSERT_TRUE(t.insert(key(n + 1), 1000 + static_cast<uint32_t>(steps)));
      m.insert({key(n + 1), 1000 + static_cast<uint32_t>(steps)});
    }
    if (steps % 4 == 2)  // the entry after next goes
      if (auto it = m.upper_bound(at); it != m.end() && std::next(it) != m.end()) {
        ASSERT_TRUE(t.remove(std::next(it)->first, std::next(it)->second));
        m.erase(std::next(it));
      }
    const auto want = m.upper_bound(at);
    ASSERT_EQ(cur.next(), want != m.end()) << at.first;
    if (want == m.end()) break;
    ASSERT_EQ(std::make_pair(std::string(cur.key()), cur.recno()), *want) << at.first;
  }
  EXPECT_GT(steps, 200);
}

TEST(cdx, unique_keeps_the_first_record_and_candidate_refuses_a_second) {
  memfs fs;
  auto cdx = cdx_file::create(fs.create("u.cdx"), false);
  key_batch b(4);
  for (auto [k, r] :
       std::vector<std::pair<const char*, uint32_t>>{{"AAAA", 3}, {"AAAA", 1}, {"BBBB", 2}})
    b.add(k, r);
  b.sort();
  cdx_tag& u = cdx->add_tag({"U", "X", "", value::kind::text, 4, true}, b);
  EXPECT_TRUE(u.unique());
  EXPECT_EQ(u.walk(), (std::vector<cdx_entry>{{"AAAA", 1}, {"BBBB", 2}}));
  EXPECT_FALSE(u.insert("AAAA", 9));
  EXPECT_TRUE(u.insert("CCCC", 9));
  EXPECT_EQ(u.walk().size(), 3u);

  EXPECT_THROW(cdx->add_tag({"C", "X", "", value::kind::text, 4, false, true}, b), table_error);
  cdx_tag& c = cdx->add_tag({"C", "X", "", value::kind::text, 4, false, true}, key_batch(4));
  EXPECT_TRUE(c.candidate());
  EXPECT_TRUE(c.insert("AAAA", 1));
  EXPECT_FALSE(c.insert("AAAA", 1));
  try {
    c.insert("AAAA", 2);
    ADD_FAILURE() << "a second record was taken";
  } catch (const table_error& e) {
    EXPECT_STREQ(e.what(), "Uniqueness of index C is violated");
  }
  EXPECT_EQ(c.walk().size(), 1u);

  // The flags are stored: header options 0x61 (unique), 0x64 (candidate), 0x68 (FOR).
  cdx->add_tag({"F", "X", "Y=1", value::kind::text, 4}, key_batch(4));
  cdx.reset();
  cdx = cdx_file::open(fs.open("u.cdx", open_mode::read_only), false);
  EXPECT_EQ(cdx->find("u")->options(), 0x61);
  EXPECT_EQ(cdx->find("c")->options(), 0x64);
  EXPECT_EQ(cdx->find("f")->options(), 0x68);
  EXPECT_EQ(cdx->find("f")->for_expr(), "Y=1");
}

TEST(cdx, tags_are_added_replaced_and_dropped) {
  memfs fs;
  auto cdx = cdx_file::create(fs.create("d.cdx"), false);
  model m;
  for (uint32_t r = 1; r <= 3000; ++r) {
    std::string k = std::string("K").append(std::to_string(r % 700));
    k.resize(7, ' ');
    m.insert({k, r});
  }
  // More tags than one directory page holds.
  for (int i = 0; i < 60; ++i) {
    std::string name = std::string("TAG").append(std::to_string(i));
    cdx->add_tag({name, std::string("K").append(std::to_string(i)), "", value::kind::text, 7},
                 batch_of(m, 7));
  }
  ASSERT_EQ(cdx->tags().size(), 60u);
  EXPECT_EQ(cdx->tags()[0]->name(), "TAG0");  // creation order, not name order
  EXPECT_EQ(cdx->tags()[59]->name(), "TAG59");
  cdx->check();

  cdx->flush();
  size_t size = fs.get("d.cdx").size();
  for (int i = 0; i < 60; i += 2) cdx->drop_tag(std::string("tag").append(std::to_string(i)));
  EXPECT_EQ(cdx->find("TAG0"), nullptr);
  EXPECT_THROW(cdx->drop_tag("TAG0"), table_error);
  for (int i = 0; i < 60; i += 2)
    cdx->add_tag({std::string("NEW").append(std::to_string(i)), "N", "", value::kind::text, 7},
                 batch_of(m, 7));
  cdx->flush();
  EXPECT_EQ(fs.get("d.cdx").size(), size);  // freed pages are used again
  // Replacing a tag keeps one of that name.
  cdx->add_tag({"tag1", "OTHER", "", value::kind::text, 7}, key_batch(7));
  EXPECT_EQ(cdx->tags().size(), 60u);
  cdx->check();

  cdx.reset();
  cdx = cdx_file::open(fs.open("d.cdx", open_mode::read_write), false);
  EXPECT_EQ(cdx->tags().size(), 60u);
  cdx_tag* t = cdx->find("TAG1");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->key_expr(), "OTHER");
  t->set_key_kind(value::kind::text);
  EXPECT_TRUE(t->walk().empty());
  cdx_tag* n = cdx->find("new58");
  n->set_key_kind(value::kind::text);
  EXPECT_EQ(n->walk(), entries(m, false));
  cdx->check();
}

TEST(cdx, bad_tag_definitions_are_refused) {
  memfs fs;
  auto cdx = cdx_file::create(fs.create("e.cdx"), false);
  struct {
    cdx_tag_def def;
    int batch_len;
  } cases[] = {
      {{"", "X", "", value::kind::text, 4}, 4},
      {{"ELEVENCHARS", "X", "", value::kind::text, 4}, 4},
      {{"T", "X", "", value::kind::text, 0}, 0},
      {{"T", "X", "", value::kind::text, 241}, 241},
      {{"T", "X", "", value::kind::text, 4}, 5},
      {{"T", "", "", value::kind::text, 4}, 4},
      {{"T", std::string(300, 'X'), std::string(300, 'Y'), value::kind::text, 4}, 4},
  };
  for (auto& c : cases)
    EXPECT_THROW(cdx->add_tag(c.def, key_batch(c.batch_len)), table_error) << c.def.name;
  EXPECT_TRUE(cdx->tags().empty());
  cdx_tag& t = cdx->add_tag({"T", "X", "", value::kind::text, 4}, key_batch(4));
  EXPECT_THROW(t.insert("ABC", 1), table_error);
}

TEST(cdx, a_cursor_keeps_its_place_while_the_tag_changes) {
  memfs fs;
  auto cdx = cdx_file::create(fs.create("c.cdx"), false);
  model m;
  for (uint32_t r = 1; r <= 2000; r += 2)
    m.insert({std::string("K").append(std::to_string(100000 + r)), r});
  cdx_tag& t = cdx->add_tag({"T", "X", "", value::kind::text, 7}, batch_of(m, 7));
  cdx_cursor c(t);
  ASSERT_TRUE(c.seek("K101001"));
  EXPECT_EQ(c.recno(), 1001u);
  // Splits all around the cursor's leaf.
  for (uint32_t r = 2; r <= 2000; r += 2)
    ASSERT_TRUE(t.insert("K" + std::to_string(100000 + r), r));
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.recno(), 1002u);
  // The current entry removed: next and prev go to its neighbours.
  ASSERT_TRUE(t.remove("K101002", 1002));
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.recno(), 1003u);
  ASSERT_TRUE(t.remove("K101003", 1003));
  ASSERT_TRUE(c.prev());
  EXPECT_EQ(c.recno(), 1001u);
  // Both ends.
  ASSERT_TRUE(c.last());
  EXPECT_EQ(c.recno(), 2000u);
  EXPECT_FALSE(c.next());
  EXPECT_FALSE(c.valid());
  EXPECT_FALSE(c.next());
  ASSERT_TRUE(c.first());
  EXPECT_EQ(c.recno(), 1u);
  EXPECT_FALSE(c.prev());
  EXPECT_FALSE(c.seek("L"));
  ASSERT_TRUE(c.seek_last("L"));
  EXPECT_EQ(c.recno(), 2000u);
  EXPECT_FALSE(c.seek_last("A"));
}

uint32_t file_counter(memfs& fs, const std::string& path) { return le32(fs.get(path), 8); }

TEST(cdx, exclusive_use_writes_the_counter_on_close) {
  memfs fs;
  auto cdx = cdx_file::create(fs.create("x.cdx"), false);
  cdx_tag& t = cdx->add_tag({"T", "X", "", value::kind::text, 4}, key_batch(4));
  uint32_t before = cdx->counter();
  for (uint32_t r = 1; r <= 50; ++r) {
    t.insert(std::string("K").append(std::to_string(100 + r)), r);
    if (r % 10 == 0) {
      EXPECT_EQ(t.walk().size(), r);
    }
  }
  uint32_t now = cdx->counter();
  EXPECT_GE(now, before + 5);
  EXPECT_LT(file_counter(fs, "x.cdx"), now);  // held back while nobody else can look
  cdx.reset();
  EXPECT_EQ(file_counter(fs, "x.cdx"), now);
}

TEST(cdx, two_handles_share_a_file_under_the_index_lock) {
  memfs fs;
  cdx_file::create(fs.create("s.cdx"), true)
      ->add_tag({"T", "X", "", value::kind::text, 4}, key_batch(4));
  auto a = cdx_file::open(fs.open("s.cdx", open_mode::read_write), true);
  auto b = cdx_file::open(fs.open("s.cdx", open_mode::read_write), true);
  cdx_tag& ta = *a->find("T");
  cdx_tag& tb = *b->find("T");
  ta.set_key_kind(value::kind::text);
  tb.set_key_kind(value::kind::text);
  b->set_lock_timeout(std::chrono::milliseconds(30));

  uint32_t before = file_counter(fs, "s.cdx");
  for (uint32_t r = 1; r <= 400; ++r)
    ta.insert(std::string("K").append(std::to_string(100 + r % 300)), r);
  EXPECT_EQ(file_counter(fs, "s.cdx"), before + 400);  // one bump per change
  EXPECT_EQ(tb.walk().size(), 400u);                   // b reloads on the counter

  cdx_cursor cb(tb);
  ASSERT_TRUE(cb.seek("K250"));
  uint32_t at = cb.recno();
  cdx_cursor early(tb);
  ASSERT_TRUE(early.seek("K300"));
  auto c = cdx_file::open(fs.open("s.cdx", open_mode::read_write), true);  // no pages read yet
  c->set_lock_timeout(std::chrono::milliseconds(30));
  cdx_tag& tc = *c->find("T");
  tc.set_key_kind(value::kind::text);
  cdx_cursor cc(tc);
  {
    cdx_file::update u(*a);  // a holds the index lock
    ta.insert("K250", 1000);
    EXPECT_THROW(tb.insert("K999", 1), table_error);
    EXPECT_THROW(tb.walk(), table_error);
    EXPECT_THROW(cc.first(), table_error);  // its pages are not in memory: it waits for the lock
    // A step that pages in memory answer takes no lock and sees the index as it was.
    ASSERT_TRUE(early.seek("K250", at + 1));
    EXPECT_EQ(early.key(), "K251");
    ta.insert("K251", 1001);
  }
  ASSERT_TRUE(early.seek("K250", at + 1));  // the counter moved: read anew
  EXPECT_EQ(early.recno(), 1000u);
  EXPECT_TRUE(cc.first());
  EXPECT_EQ(file_counter(fs, "s.cdx"), before + 401);  // one bump for the group
  ASSERT_TRUE(cb.next());                              // re-seeks in the changed file
  EXPECT_EQ(cb.key(), "K250");
  EXPECT_GT(cb.recno(), at);
  EXPECT_TRUE(tb.insert("K999", 1));
  EXPECT_EQ(ta.walk().size(), 403u);

  // Tags added and dropped by one handle appear to and vanish from the other.
  a->add_tag({"NEW", "Y", "", value::kind::text, 4}, key_batch(4));
  EXPECT_NE(b->find("NEW"), nullptr);
  a->drop_tag("T");
  EXPECT_EQ(b->find("T"), nullptr);
  EXPECT_THROW(tb.walk(), table_error);
  b->check();
}

}  // namespace
}  // namespace vemo::table
