// Stops at every write of an append or a replace, in shared and exclusive use: the
// next opening gives tags that list exactly their rows, recovering in shared use
// (and rebuilding in exclusive use). An index from another time than
// its table is never walked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "table/area.h"
#include "table/codec.h"
#include "table/format/cdx.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "table/format/memfs.h"
#include "table/index.h"

namespace vemo::table {
namespace {

const std::string refusal = "Index of table t is damaged: run Re-Indexing";

std::string code_of(int i) { return "C" + std::to_string(1000 + i); }
std::string name_of(int i) { return "N" + std::to_string(9000 - 7 * i); }

void make(memfs& fs, int rows) {
  structure s;
  s.add("code", 'C', 6);
  s.add("name", 'C', 8);
  s.add("amt", 'N', 8, 2);
  area a("t", dbf_store::create(fs, "t.dbf", s, table_format::vfp));
  index_on(a, fs, {.name = "code", .key = "CODE"});
  index_on(a, fs, {.name = "name", .key = "NAME", .for_expr = "AMT > 0"});
  for (int i = 1; i <= rows; ++i)
    a.append(
        {{"code", value(code_of(i))}, {"name", value(name_of(i))}, {"amt", value(decimal(i % 3))}});
}

std::unique_ptr<area> open(filesystem& fs, bool exclusive) {
  auto a = std::make_unique<area>("t", dbf_store::open(fs, "t.dbf", exclusive));
  open_cdx_orders(*a, fs);
  return a;
}

// Every tag visits exactly the rows its key and condition select, in key order,
// and a seek of each row's code lands on it. Empty when so, else what differs.
std::string disagreement(area& a) {
  struct row {
    uint32_t recno;
    std::string code, name;
    bool named;
  };
  std::vector<row> rows;
  a.set_order("");
  for (a.go_top(); !a.eof(); a.skip())
    rows.push_back({a.recno(), a.get("code").text(), a.get("name").text(),
                    a.get("amt").number() > decimal(0)});
  if (a.orders().size() != 2) return "tags missing";
  for (const char* tag : {"code", "name"}) {
    std::vector<std::pair<std::string, uint32_t>> want;
    for (const row& r : rows) {
      if (tag == std::string("code")) want.emplace_back(r.code, r.recno);
      if (tag == std::string("name") && r.named) want.emplace_back(r.name, r.recno);
    }
    std::sort(want.begin(), want.end());
    std::vector<uint32_t> want_recs, got;
    for (auto& w : want) want_recs.push_back(w.second);
    a.set_order(tag);
    for (a.go_top(); !a.eof(); a.skip()) got.push_back(a.recno());
    if (got != want_recs) return std::string("tag ") + tag + " lists other rows";
  }
  a.set_order("code");
  for (const row& r : rows) {
    if (!a.seek(value(r.code)) || a.recno() != r.recno) return "seek of " + r.code + " fails";
  }
  return "";
}

// Opens what a stop left behind: shared it agrees (a stopped update recovered from)
// on a copy; exclusive it agrees (rebuilt when needed), and then shared agrees too.
void expect_consistent(memfs& fs, const std::string& where) {
  {
    memfs copy;
    for (const char* f : {"t.dbf", "t.cdx"}) copy.put(f, fs.get(f));
    try {
      auto a = open(copy, false);
      EXPECT_EQ(disagreement(*a), "") << where << " (shared)";
    } catch (const table_error& e) {
      ADD_FAILURE() << where << " (shared): " << e.what();
    }
  }
  {
    auto a = open(fs, true);
    EXPECT_EQ(disagreement(*a), "") << where << " (exclusive)";
  }
  auto a = open(fs, false);
  EXPECT_EQ(disagreement(*a), "") << where << " (shared after the exclusive opening)";
}

struct crash_case {
  const char* name;
  bool exclusive;
  std::function<void(area&)> op;
};

TEST(cdx_crash, every_stop_of_an_append_or_replace_leaves_agreeing_tags) {
  auto appends = [](area& a) {
    for (int i = 0; i < 3; ++i)
      a.append({{"code", value("A" + std::to_string(i))},
                {"name", value("M" + std::to_string(i))},
                {"amt", value(decimal(1))}});
  };
  auto replaces = [](area& a) {
    for (uint32_t r : {3u, 8u, 12u}) {
      a.go(r);
      // Both keys change; the row leaves or joins the condition of the second tag.
      a.replace({{"code", value("R" + std::to_string(r))},
                 {"name", value("Q" + std::to_string(r))},
                 {"amt", value(decimal(static_cast<int>(r % 2)))}});
    }
  };
  // One tag's key moves, or none does (the index is left alone).
  auto replaces_some = [](area& a) {
    for (uint32_t r : {4u, 9u, 13u}) {
      a.go(r);
      a.replace({{"amt", value(decimal(static_cast<int>(r % 3) + 3))}});
      a.replace({{"code", value("S" + std::to_string(r))}});
    }
  };
  const crash_case cases[] = {
      {"append, shared", false, appends},
      {"append, exclusive", true, appends},
      {"replace, shared", false, replaces},
      {"replace, exclusive", true, replaces},
      {"replace of some keys, shared", false, replaces_some},
      {"replace of some keys, exclusive", true, replaces_some},
  };
  for (const crash_case& c : cases) {
    bool completed = false;
    for (uint64_t n = 0; !completed; ++n) {
      ASSERT_LT(n, 400u) << c.name << ": never completed";
      memfs inner;
      make(inner, 20);
      faultfs ff(inner);
      try {
        auto a = open(ff, c.exclusive);
        ff.crash_after(n);
        c.op(*a);
        a->flush();
      } catch (const table_error&) {
        // the stop
      }
      completed = !ff.crashed();
      expect_consistent(inner,
                                   std::string(c.name) + ", stop after " + std::to_string(n));
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// A copy of the index from before later changes of the table, or of the table
// from before later changes of the index: caught at opening, never walked.
TEST(cdx_crash, an_index_from_another_time_than_its_table_is_rebuilt_or_refused) {
  struct later {
    const char* name;
    bool index_back;  // the old index over the new table, else the old table under the new index
    std::function<void(area&)> changes;
  };
  const later cases[] = {
      {"index from before 100 appends", true,
       [](area& a) {
         for (int i = 0; i < 100; ++i)
           a.append({{"code", value("B" + std::to_string(i))},
                     {"name", value("X" + std::to_string(i))},
                     {"amt", value(decimal(2))}});
       }},
      {"table 800 changes newer", true,
       [](area& a) {
         for (int i = 0; i < 800; ++i) {
           a.go(static_cast<uint32_t>(1 + i % 20));
           a.replace({{"name", value("Y" + std::to_string(i))}});
         }
       }},
      {"table from before 30 replaces", false,
       [](area& a) {
         for (int i = 0; i < 30; ++i) {
           a.go(static_cast<uint32_t>(1 + i % 20));
           a.replace({{"code", value("Z" + std::to_string(i))}});
         }
       }},
  };
  for (const later& c : cases) {
    for (bool shared_changes : {false, true}) {
      memfs fs;
      make(fs, 20);
      const std::string old_dbf = fs.get("t.dbf"), old_cdx = fs.get("t.cdx");
      {
        auto a = open(fs, !shared_changes);
        c.changes(*a);
      }
      if (c.index_back) {
        fs.put("t.cdx", old_cdx);
      } else {
        fs.put("t.dbf", old_dbf);
      }
      const std::string where = std::string(c.name) + (shared_changes ? ", made shared" : "");
      try {
        open(fs, false);
        ADD_FAILURE() << where << ": opened shared";
      } catch (const table_error& e) {
        EXPECT_EQ(std::string(e.what()), refusal) << where;
      }
      auto a = open(fs, true);
      EXPECT_EQ(disagreement(*a), "") << where;
    }
  }
}

// A pack stamps the new table: a copy taken after it and put back under an index
// that has since seen key-moving replaces (shared or exclusive) is refused shared and
// rebuilt exclusive, never read through that index.
TEST(cdx_crash, a_table_copied_after_a_pack_is_not_taken_for_a_later_one) {
  for (bool shared_changes : {false, true}) {
    memfs fs;
    make(fs, 20);
    {
      auto a = open(fs, true);
      a->go(4);
      a->delete_row();
      a->pack();
    }
    const std::string copy = fs.get("t.dbf");
    {
      auto a = open(fs, !shared_changes);
      for (uint32_t r : {2u, 7u, 11u}) {
        a->go(r);
        a->replace({{"code", value("P" + std::to_string(r))}});
      }
    }
    fs.put("t.dbf", copy);
    const std::string where = shared_changes ? "replaces made shared" : "replaces made exclusive";
    try {
      open(fs, false);
      ADD_FAILURE() << where << ": opened shared";
    } catch (const table_error& e) {
      EXPECT_EQ(std::string(e.what()), refusal) << where;
    }
    auto a = open(fs, true);
    EXPECT_EQ(disagreement(*a), "") << where;
  }
}

// A stop in exclusive use may leave a tag's root past the end of the file (its head
// written, its pages not): the exclusive opening rebuilds, a shared one refuses.
TEST(cdx_crash, a_tag_root_past_the_end_of_the_file_is_rebuilt_exclusive) {
  memfs fs;
  make(fs, 20);
  uint32_t header = 0;
  {
    auto cdx = cdx_file::open(fs.open("t.cdx", open_mode::read_only), false);
    header = cdx->find("name")->header_offset();
  }
  std::string bytes = fs.get("t.cdx");
  const uint32_t past = static_cast<uint32_t>(bytes.size() + 8 * 512);
  for (int i = 0; i < 4; ++i) bytes[header + size_t(i)] = static_cast<char>(past >> (8 * i));
  fs.put("t.cdx", bytes);
  EXPECT_THROW(open(fs, false), table_error);
  auto a = open(fs, true);
  EXPECT_EQ(disagreement(*a), "");
}

// A row changed behind the index's back (its key, or its condition): a seek or
// a walk that reaches it through the tag stops with the error naming table and tag.
TEST(cdx_crash, a_row_that_no_longer_gives_its_entry_is_an_error_naming_the_tag) {
  struct change {
    const char* name;
    const char* column;
    value v;
    const char* tag;
    std::function<void(area&)> reach;
  };
  const change cases[] = {
      {"key changed, seek", "code", value("ZZZZZ"), "CODE",
       [](area& a) { a.seek(value(code_of(5))); }},
      {"key changed, walk", "name", value("A"), "NAME",
       [](area& a) {
         for (a.go_top(); !a.eof(); a.skip()) {
         }
       }},
      {"condition fails, walk backward", "amt", value(decimal(0)), "NAME",
       [](area& a) {
         for (a.go_bottom(); !a.bof(); a.skip(-1)) {
         }
       }},
  };
  for (const change& c : cases) {
    for (bool exclusive : {false, true}) {
      memfs fs;
      make(fs, 20);  // row 5 has amt 2, so it is in the tag with the condition
      {
        auto t = dbf_store::open(fs, "t.dbf", true);
        std::string rec;
        t->load(5, rec);
        const structure& l = t->layout();
        encode(l[static_cast<size_t>(l.find(c.column))], rec, c.v, l);
        t->save(5, rec);
      }
      auto a = open(fs, exclusive);
      a->set_order(c.tag);
      try {
        c.reach(*a);
        ADD_FAILURE() << c.name << ": no error";
      } catch (const table_error& e) {
        EXPECT_EQ(std::string(e.what()), refusal + " (tag " + c.tag + ")") << c.name;
      }
    }
  }
}

}  // namespace
}  // namespace vemo::table
