// Rows changed under one update_batch: each tag takes the key changes together at
// the end, removals and additions in key order. Every tag then lists exactly its
// rows (a tag kept in an index file, shared and exclusive, another handle reading
// after; tags kept in memory), whichever way the keys moved: forward and backward,
// within a leaf and across many, rows changed twice or back to their key, rows
// entering and leaving a FOR tag, a unique tag alongside, whole leaves emptied. A
// stop at any write inside leaves agreeing tags after the recovery, or the refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "table/area.h"
#include "table/format/cdx.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "table/format/memfs.h"
#include "table/index.h"
#include "table/session.h"

namespace vemo::table {
namespace {

const std::vector<tag_def> tags = {
    {.name = "code", .key = "CODE"},
    {.name = "name", .key = "NAME+CODE"},
    {.name = "amt", .key = "AMT"},
    {.name = "pos", .key = "NAME", .for_expr = "AMT > 0"},
    {.name = "first", .key = "LEFT(NAME,2)", .unique = true},
    {.name = "wide", .key = "NAME+NAME+NAME+NAME+CODE"},  // two entries an interior page
};

structure layout() {
  structure s;
  s.add("code", 'C', 8);
  s.add("name", 'C', 30);
  s.add("amt", 'N', 10, 2);
  return s;
}

const char* words[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"};

changes row(std::mt19937& g, int i) {
  std::string name = std::string(words[g() % 6]) + " " + std::to_string(g() % 5000);
  return {{"code", value("C" + std::to_string(i))},
          {"name", value(name)},
          {"amt", value(decimal::from_units(static_cast<long long>(g() % 20000) - 5000, 2))}};
}

// A table of `rows` rows, its tags in an index file (in_file) or in memory.
void make(filesystem& fs, const std::string& path, int rows, bool in_file = true) {
  area a("t", dbf_store::create(fs, path, layout(), table_format::vfp));
  if (in_file)
    for (const tag_def& t : tags) index_on(a, fs, t);
  std::mt19937 g(3);
  for (int i = 0; i < rows; ++i) a.append(row(g, i));
}

// The table made once, its files put where each case wants them.
struct image {
  std::string dbf, cdx;
};
const image& made(int rows, bool in_file) {
  static std::map<std::pair<int, bool>, image> done;
  auto [it, fresh] = done.try_emplace({rows, in_file});
  if (fresh) {
    memfs fs;
    make(fs, "t.dbf", rows, in_file);
    it->second.dbf = fs.get("t.dbf");
    if (in_file) it->second.cdx = fs.get("t.cdx");
  }
  return it->second;
}
void put(memfs& fs, const image& m) {
  fs.put("t.dbf", m.dbf);
  if (!m.cdx.empty()) fs.put("t.cdx", m.cdx);
}
void put(const std::filesystem::path& dir, const image& m) {
  std::ofstream(dir / "t.dbf", std::ios::binary) << m.dbf;
  if (!m.cdx.empty()) std::ofstream(dir / "t.cdx", std::ios::binary) << m.cdx;
}

std::unique_ptr<area> open(filesystem& fs, const std::string& path, bool exclusive = false) {
  auto a = std::make_unique<area>("t", dbf_store::open(fs, path, exclusive));
  open_cdx_orders(*a, fs);
  if (a->orders().empty())
    for (const tag_def& t : tags) a->add_order(t);
  return a;
}

// Every tag visits the rows its key and condition select in key order (a unique
// tag, the first row of each key): empty when so, else the tag that differs.
std::string disagreement(area& a) {
  using entries = std::vector<std::pair<std::string, uint32_t>>;
  std::vector<entries> of(a.orders().size());
  a.set_order("");
  for (uint32_t r = 1; r <= a.reccount(); ++r) {  // deleted rows keep their entries
    a.go(r);
    for (size_t i = 0; i < of.size(); ++i)
      if (std::optional<std::string> k = a.orders()[i]->key_of(a)) of[i].emplace_back(*k, r);
  }
  for (size_t i = 0; i < of.size(); ++i) {
    const auto& o = a.orders()[i];
    entries& want = of[i];
    std::sort(want.begin(), want.end());
    if (o->def().unique) {
      want.erase(std::unique(want.begin(), want.end(),
                             [](const auto& x, const auto& y) { return x.first == y.first; }),
                 want.end());
    }
    entries got;
    for (auto e = o->entries().first(); e; e = o->entries().after(*e)) got.emplace_back(e->key, e->recno);
    if (got != want) return "tag " + o->def().name + " holds other entries";
  }
  return "";
}

// After a stop: true when a shared user opens the table, its tags then agreeing
// (after the recovery a stop leaves to do), false when it is refused as damaged;
// an exclusive user finds agreeing tags either way.
bool agree_after_stop(memfs& inner, const std::string& where) {
  bool opened = false;
  try {
    auto a = open(inner, "t.dbf");
    EXPECT_EQ(disagreement(*a), "") << where << " (shared)";
    opened = true;
  } catch (const table_error& e) {
    EXPECT_EQ(std::string(e.what()), "Index of table t is damaged: run Re-Indexing") << where;
  }
  auto a = open(inner, "t.dbf", true);
  EXPECT_EQ(disagreement(*a), "") << where << " (exclusive)";
  return opened;
}

// The index file's pages: links, separators, order.
void check_file(filesystem& fs, const std::string& cdx) {
  auto f = cdx_file::open(fs.open(cdx, open_mode::read_only), false);
  for (cdx_tag* t : f->tags()) t->set_key_kind(t->name() == "AMT" ? value::kind::number : value::kind::text);
  f->check();
}

// A handle of the table in `dir` of its own, shared, its tags from the index file.
area& shared_handle(session& s, const std::filesystem::path& dir, const char* alias) {
  area& a = s.attach(alias, dbf_store::open(disk(), (dir / "t.dbf").string(), false));
  open_cdx_orders(a, disk());
  return a;
}

// The table of 1000 rows in a folder of its own, open twice and shared (`a` and
// `other`, a second user as far as the locks go); closed and removed at the end.
struct two_handles {
  explicit two_handles(const char* folder) : dir(vemo::testing::fresh_folder(folder)) {
    put(dir, made(1000, true));
    s = std::make_unique<session>(dir.string());
    s->set_retry({4, std::chrono::milliseconds(5)});
    a = &shared_handle(*s, dir, "a");
    other = &shared_handle(*s, dir, "other");
  }
  ~two_handles() {
    s->close_all();
    s.reset();
    std::filesystem::remove_all(dir);
  }
  two_handles(const two_handles&) = delete;
  two_handles& operator=(const two_handles&) = delete;
  std::filesystem::path dir;
  std::unique_ptr<session> s;
  area* a = nullptr;
  area* other = nullptr;
};

// The changes of a batch, in the order made.
using batch = std::function<void(area&, std::mt19937&)>;

void go_and(area& a, uint32_t r, const changes& c) {
  a.go(r);
  a.replace(c);
}

struct batch_case {
  const char* what;
  batch run;
};

const std::vector<batch_case> cases = {
    {"names moving either way, across the whole tree",
     [](area& a, std::mt19937& g) {
       for (uint32_t r = 1; r <= a.reccount(); r += 2)
         go_and(a, r, {{"name", value(std::string(words[g() % 6]) + " " + std::to_string(g() % 5000))}});
     }},
    {"a key moving within its leaf",
     [](area& a, std::mt19937&) {
       for (uint32_t r = 1; r <= 200; ++r) {
         a.go(r);
         go_and(a, r, {{"name", value(a.text("name") + "A")}});
       }
     }},
    {"rows changed twice, some back to their key",
     [](area& a, std::mt19937& g) {
       for (uint32_t r = 1; r <= 600; ++r) {
         a.go(r);
         const std::string was = a.text("name");
         go_and(a, r, {{"name", value("ZULU " + std::to_string(g() % 100))}});
         go_and(a, r, {{"name", value(r % 3 == 0 ? was : "ALPHA " + std::to_string(r))}});
       }
     }},
    {"rows entering and leaving a FOR tag",
     [](area& a, std::mt19937&) {
       for (uint32_t r = 1; r <= a.reccount(); r += 3) {
         a.go(r);
         go_and(a, r, {{"amt", value(decimal() - a.number("amt"))}});
       }
     }},
    {"whole leaves emptied: every ALPHA and BRAVO row renamed",
     [](area& a, std::mt19937&) {
       for (uint32_t r = 1; r <= a.reccount(); ++r) {
         a.go(r);
         const std::string n = a.text("name");
         if (n.starts_with("ALPHA") || n.starts_with("BRAVO")) go_and(a, r, {{"name", value("YANKEE" + n)}});
       }
     }},
    {"a seek and a walk between the changes",
     [](area& a, std::mt19937& g) {
       for (uint32_t r = 1; r <= 900; ++r) {
         go_and(a, r, {{"name", value(std::string(words[g() % 6]) + " X")}, {"amt", value(decimal(1))}});
         if (r % 300 == 0) {
           a.set_order("name");
           EXPECT_TRUE(a.seek(value(std::string("ALPHA X"))));
           for (int k = 0; k < 5 && !a.eof(); ++k) a.skip();
           a.set_order("");
         }
       }
     }},
    {"rows deleted and recalled, a new row appended",
     [](area& a, std::mt19937& g) {
       for (uint32_t r = 10; r <= 400; r += 7) {
         a.go(r);
         a.delete_row();
         go_and(a, r, {{"name", value("MIKE " + std::to_string(r))}});
         if (r % 2 == 0) a.recall();
       }
       a.append(row(g, 99999));
       go_and(a, a.recno(), {{"name", value("ALPHA NEW")}});
     }},
};

TEST(update_batch, every_tag_holds_the_entries_of_its_rows_after_the_batch) {
  for (auto [on_disk, exclusive] : {std::pair{true, false}, {false, false}, {false, true}}) {
    {
      for (const batch_case& c : cases) {
        const std::string where = std::string(c.what) + (on_disk ? ", disk" : ", memory") +
                                  (exclusive ? ", exclusive" : ", shared");
        const std::filesystem::path dir = vemo::testing::fresh_folder("vemo_update_batch");
        memfs mem;
        filesystem& fs = on_disk ? disk() : static_cast<filesystem&>(mem);
        const std::string path = on_disk ? (dir / "t.dbf").string() : "t.dbf";
        if (on_disk)
          put(dir, made(1000, true));
        else
          put(mem, made(1000, true));
        {
          auto a = open(fs, path, exclusive);
          auto b = exclusive ? nullptr : open(fs, path);
          if (b) {
            EXPECT_EQ(disagreement(*b), "") << where;  // b's pages read before the batch
          }
          std::mt19937 g(11);
          {
            const update_batch together(*a);
            c.run(*a, g);
          }
          EXPECT_EQ(disagreement(*a), "") << where;
          if (b) {
            EXPECT_EQ(disagreement(*b), "") << where << " (the other handle)";
          }
        }
        check_file(fs, on_disk ? (dir / "t.cdx").string() : "t.cdx");
        auto x = open(fs, path, true);
        EXPECT_EQ(disagreement(*x), "") << where << " (opened again)";
        x.reset();
        std::filesystem::remove_all(dir);
      }
    }
  }
}

// Tags kept in memory (a table without an index file) take the same batches.
TEST(update_batch, tags_kept_in_memory_hold_the_entries_of_their_rows) {
  for (const batch_case& c : cases) {
    memfs fs;
    put(fs, made(1000, false));
    auto a = open(fs, "t.dbf", true);
    ASSERT_FALSE(a->orders().front()->entries().persistent());
    std::mt19937 g(11);
    {
      const update_batch together(*a);
      c.run(*a, g);
    }
    EXPECT_EQ(disagreement(*a), "") << c.what;
  }
}

// A failure inside the batch (after rows changed): the rows stand as written, and
// the tags agree with them, for this handle and after the index is mended.
TEST(update_batch, a_failed_batch_leaves_tags_that_agree_with_the_rows) {
  for (bool in_file : {true, false}) {
    for (bool exclusive : {false, true}) {
      const std::string where = std::string(in_file ? "index file" : "memory") +
                                (exclusive ? ", exclusive" : ", shared");
      memfs fs;
      put(fs, made(1000, in_file));
      {
        auto a = open(fs, "t.dbf", exclusive);
        std::mt19937 g(5);
        try {
          const update_batch together(*a);
          cases[0].run(*a, g);
          throw table_error("stopped");
        } catch (const table_error&) {
          // the failure
        }
        EXPECT_EQ(disagreement(*a), "") << where;
      }
      if (!in_file) continue;
      auto x = open(fs, "t.dbf", true);
      EXPECT_EQ(disagreement(*x), "") << where << " (opened again)";
    }
  }
}

// Batches this large go into several tags at once, on helper threads; keys this
// wide leave two entries an interior page, and a run of keys into one place splits
// the pages above it into lone ones, which are joined, their pages freed there.
TEST(update_batch, large_batches_of_the_widest_keys_go_in_side_by_side) {
  memfs fs;
  {
    area a("t", dbf_store::create(fs, "t.dbf", layout(), table_format::vfp));
    index_on(a, fs, {.name = "w1", .key = "NAME+NAME+NAME+NAME+NAME+CODE+CODE"});
    index_on(a, fs, {.name = "w2", .key = "CODE+NAME+NAME+NAME+NAME+NAME+CODE"});
    std::mt19937 g(3);
    for (int i = 0; i < 14000; ++i) a.append(row(g, i));
  }
  auto a = open(fs, "t.dbf");
  std::mt19937 g(9);
  {
    const update_batch together(*a);
    for (uint32_t r = 1; r <= a->reccount(); ++r)
      go_and(*a, r, {{"name", value("ZULU " + std::to_string(g() % 5000))}});
  }
  EXPECT_EQ(disagreement(*a), "");
  a.reset();
  auto f = cdx_file::open(fs.open("t.cdx", open_mode::read_only), false);
  for (cdx_tag* t : f->tags()) t->set_key_kind(value::kind::text);
  f->check();
}

TEST(update_batch, every_stop_of_a_batch_leaves_agreeing_tags_or_a_refusal) {
  bool completed = false;
  int mended = 0;  // stops that left the update mark, after which a shared user recovered
  for (uint64_t n = 0; !completed; n += 3) {
    ASSERT_LT(n, 3000u) << "never completed";
    memfs inner;
    put(inner, made(400, true));
    faultfs ff(inner);
    try {
      auto a = open(ff, "t.dbf");
      ff.crash_after(n);
      std::mt19937 g(5);
      const update_batch together(*a);
      for (uint32_t r = 1; r <= 400; r += 2)
        go_and(*a, r, {{"name", value(std::string(words[g() % 6]) + " " + std::to_string(g() % 50))},
                       {"amt", value(decimal(static_cast<long long>(g() % 3) - 1))}});
    } catch (const table_error&) {
      // the stop
    }
    completed = !ff.crashed();
    const std::string where = "stop after " + std::to_string(n) + " writes";
    const bool marked = cdx_file::open(inner.open("t.cdx", open_mode::read_write), true)->standing() ==
                        index_standing::abandoned;
    if (agree_after_stop(inner, where)) mended += marked;
  }
  EXPECT_GT(mended, 0);
}

// A batch given its rows holds their record locks from before the tags to its end:
// the writes inside neither take nor give back a lock of their own; a row outside
// the list is locked for its write alone; a busy row refuses the batch before the
// tags are held, every lock it took given back.
TEST(update_batch, given_its_rows_it_holds_their_locks_before_the_tags) {
  const two_handles h("vemo_update_batch_rows");
  area& a = *h.a;
  area& other = *h.other;
  auto free = [&](uint32_t r) { return other.data().record_free(r); };
  {
    const update_batch together(a, {7, 5, 7});
    EXPECT_FALSE(free(5));
    EXPECT_FALSE(free(7));
    go_and(a, 5, {{"name", value("ALPHA BATCH")}});
    go_and(a, 9, {{"name", value("BRAVO BATCH")}});
    EXPECT_FALSE(free(5)) << "the write gave back the batch's lock";
    EXPECT_TRUE(free(9)) << "a row outside the list keeps no lock";
  }
  EXPECT_TRUE(free(5));
  EXPECT_TRUE(free(7));
  EXPECT_EQ(disagreement(a), "");

  ASSERT_TRUE(other.data().try_lock_record(7));
  EXPECT_THROW(update_batch(a, {5, 7}), table_error);
  EXPECT_TRUE(free(5)) << "the refused batch kept a lock";
  // The tags were not held: the other handle changes a key at once.
  go_and(other, 7, {{"name", value("CHARLIE OTHER")}});
  other.data().unlock_record(7);
  EXPECT_EQ(disagreement(a), "");
}

// Rows given side by side are locked as one run: each holds its lock to the
// batch's end and no row beside them is taken; a row an outer batch holds splits
// the run and keeps its lock past the inner batch; a busy row in a run refuses the
// batch, every lock given back.
TEST(update_batch, a_run_of_rows_holds_each_lock_and_gives_back_only_its_own) {
  const two_handles h("vemo_update_batch_run");
  area& a = *h.a;
  area& other = *h.other;
  auto held = [&](std::vector<uint32_t> rows) {
    std::string out;
    for (uint32_t r : rows) out += other.data().record_free(r) ? '.' : 'L';
    return out;
  };
  const std::vector<uint32_t> around = {3, 4, 5, 6, 7, 8, 9};
  {
    const update_batch together(a, {6, 4, 5, 7, 4});
    EXPECT_EQ(held(around), ".LLLL..");
    go_and(a, 5, {{"name", value("ALPHA RUN")}});
    go_and(a, 9, {{"name", value("BRAVO RUN")}});
    EXPECT_EQ(held(around), ".LLLL..");
  }
  EXPECT_EQ(held(around), ".......");
  {
    const update_batch outer(a, {6});
    {
      const update_batch inner(a, {4, 5, 6, 7, 8});
      EXPECT_EQ(held(around), ".LLLLL.");
    }
    EXPECT_EQ(held(around), "...L...") << "the inner batch gave back the outer's lock";
  }
  EXPECT_EQ(held(around), ".......");
  ASSERT_TRUE(other.data().try_lock_record(6));
  EXPECT_THROW(update_batch(a, {4, 5, 6, 7}), table_error);
  other.data().unlock_record(6);
  EXPECT_EQ(held(around), ".......") << "the refused batch kept a lock";
  EXPECT_EQ(disagreement(a), "");
}

// A batch of rows in more runs than its bound holds the table's lock instead: every
// record's lock is kept from other users for the batch's length (a row outside its
// list too); a batch of as many runs as the bound keeps record locks. Inner under outer: the outer's record lock stands after the inner batch.
// A row another user holds refuses the batch, nothing kept; afterwards the other
// user's writes go through and no row of either is lost.
TEST(update_batch, a_batch_of_scattered_rows_holds_the_tables_lock_a_bounded_while) {
  const two_handles h("vemo_update_batch_table_lock");
  area& a = *h.a;
  area& other = *h.other;
  auto free = [&](uint32_t r) { return other.data().record_free(r); };
  auto every = [](uint32_t step, size_t n) {
    std::vector<uint32_t> rows;
    for (uint32_t r = 2; rows.size() < n; r += step) rows.push_back(r);
    return rows;
  };
  const size_t bound = update_batch::max_lock_runs;
  {
    const update_batch at_bound(a, every(2, bound));
    EXPECT_FALSE(free(2));
    EXPECT_TRUE(free(3)) << "a batch within the bound took the table";
  }
  const std::vector<uint32_t> scattered = every(3, 300);
  const uint32_t before = other.reccount();
  {
    const update_batch many(a, scattered);
    EXPECT_FALSE(free(2));
    EXPECT_FALSE(free(3)) << "a row outside the list is not kept from other users";
    go_and(a, 2, {{"name", value("ALPHA TABLE")}});
    EXPECT_THROW(go_and(other, 3, {{"name", value("BRAVO OTHER")}}), table_error);
  }
  other.append({{"name", value("CHARLIE APPENDED")}});
  EXPECT_TRUE(free(2));
  EXPECT_TRUE(free(3));
  go_and(other, 3, {{"name", value("BRAVO OTHER")}});
  a.go(3);
  EXPECT_EQ(a.text("name"), "BRAVO OTHER");
  a.go(2);
  EXPECT_EQ(a.text("name"), "ALPHA TABLE");
  EXPECT_EQ(a.reccount(), before + 1);
  a.go(before + 1);
  EXPECT_EQ(a.text("name"), "CHARLIE APPENDED");
  {
    const update_batch outer(a, {6, 7});
    {
      const update_batch inner(a, scattered);
      EXPECT_FALSE(free(9));
    }
    EXPECT_FALSE(free(6)) << "the inner batch gave back the outer's lock";
    EXPECT_FALSE(free(7));
    EXPECT_TRUE(free(5));
    EXPECT_TRUE(free(9));
  }
  EXPECT_TRUE(free(6));
  ASSERT_TRUE(other.data().try_lock_record(500));
  EXPECT_THROW(update_batch(a, scattered), table_error);
  EXPECT_TRUE(free(2)) << "the refused batch kept a lock";
  EXPECT_FALSE(a.data().record_free(500)) << "the refusal took the other user's lock";
  other.data().unlock_record(500);
  EXPECT_EQ(disagreement(a), "");
  EXPECT_EQ(disagreement(other), "");
}

// While other users hold record locks in the table, outside the batch's rows, a
// batch of more runs than the bound (where the table's lock is never free) takes a
// record lock for each run and goes through: its rows are kept from the others, the
// others' rows stay theirs, and every lock is given back at its end. When their
// locks come and go, the next such batch takes the table's lock again.
TEST(update_batch, a_batch_of_scattered_rows_goes_through_beside_other_users_record_locks) {
  const two_handles h("vemo_update_batch_beside_others");
  area& a = *h.a;
  area& other = *h.other;
  area& third = shared_handle(*h.s, h.dir, "third");
  auto free = [&](uint32_t r) { return a.data().record_free(r); };
  std::vector<uint32_t> scattered;
  for (uint32_t r = 2; scattered.size() < update_batch::max_lock_runs + 1; r += 3) scattered.push_back(r);
  ASSERT_TRUE(other.data().try_lock_record(3));
  ASSERT_TRUE(third.data().try_lock_record(700));
  {
    const update_batch many(a, scattered);
    for (uint32_t r : scattered) {
      ASSERT_FALSE(other.data().record_free(r)) << "row " << r;
      ASSERT_FALSE(third.data().record_free(r)) << "row " << r;
    }
    EXPECT_TRUE(other.data().record_free(4)) << "a row outside the list is kept from other users";
    for (uint32_t r : scattered) go_and(a, r, {{"name", value("ALPHA BESIDE " + std::to_string(r))}});
  }
  EXPECT_FALSE(free(3));
  EXPECT_FALSE(free(700));
  for (uint32_t r : scattered) ASSERT_TRUE(free(r)) << "row " << r;
  other.data().unlock_record(3);
  third.data().unlock_record(700);
  {
    const update_batch many(a, scattered);
    EXPECT_FALSE(other.data().record_free(4)) << "the table's lock, free again, was not taken";
  }
  EXPECT_TRUE(other.data().record_free(4));
  for (uint32_t r : scattered) {
    other.go(r);
    ASSERT_EQ(other.text("name"), "ALPHA BESIDE " + std::to_string(r));
  }
  EXPECT_EQ(disagreement(a), "");
}

// One column of many rows written a run at a time, rows side by side in one
// piece: every value lands and every tag follows (a key column, a FOR tag) over
// runs longer than one batch, rows apart and rows left as they were; what another
// handle wrote to another column of a row since this handle read it stands; the
// current row shows its new value. Rows out of order are refused before any write;
// a value that does not fit, or a row another user holds, ends the writes at its
// run with the runs before it written and the tags agreeing.
TEST(update_batch, a_column_of_many_rows_is_written_a_run_at_a_time) {
  const two_handles h("vemo_update_batch_column");
  area& a = *h.a;
  area& other = *h.other;
  const size_t amt = static_cast<size_t>(a.column("amt"));
  std::vector<uint32_t> recnos;
  for (uint32_t r = 1; r <= 300; ++r) recnos.push_back(r);
  for (uint32_t r : {400u, 402u, 403u, 998u, 999u, 1000u}) recnos.push_back(r);
  std::vector<std::pair<uint32_t, value>> rows;
  std::map<uint32_t, decimal> want;
  for (uint32_t r : recnos) {
    a.go(r);
    const decimal v = r % 5 == 0 ? a.number("amt")
                                 : decimal::from_units(static_cast<long long>(r % 7) * 1000 - 2500, 2);
    rows.emplace_back(r, value(v));
    want[r] = v;
  }
  a.go(5);
  go_and(other, 5, {{"name", value("OTHER HANDLE")}});
  a.go(402);
  a.replace_rows(amt, rows);
  EXPECT_EQ(a.recno(), 402u);
  EXPECT_EQ(a.number("amt"), want[402]);
  for (const auto& [r, v] : want) {
    other.go(r);
    ASSERT_EQ(other.number("amt"), v) << "row " << r;
  }
  other.go(5);
  EXPECT_EQ(other.text("name"), "OTHER HANDLE") << "the other handle's write was lost";
  EXPECT_EQ(disagreement(a), "");
  EXPECT_EQ(disagreement(other), "");
  for (uint32_t r : {301u, 401u, 997u}) EXPECT_TRUE(other.data().record_free(r));

  const std::vector<std::pair<uint32_t, value>> backward = {{7, value(decimal(1))},
                                                            {6, value(decimal(2))}};
  EXPECT_THROW(a.replace_rows(amt, backward), table_error);
  other.go(6);
  EXPECT_EQ(other.number("amt"), want[6]) << "refused rows were written";

  // The second run's value is too wide: the first run stands, the rest does not.
  std::vector<std::pair<uint32_t, value>> wide;
  for (uint32_t r = 1; r <= 600; ++r) wide.emplace_back(r, value(decimal(static_cast<long long>(r))));
  wide[400].second = value(decimal(static_cast<long long>(1) << 40));
  EXPECT_THROW(a.replace_rows(amt, wide), table_error);
  other.go(256);
  EXPECT_EQ(other.number("amt"), decimal(256));
  other.go(257);
  EXPECT_EQ(other.number("amt"), want[257]);
  EXPECT_EQ(disagreement(other), "");

  // A row another user holds: the runs before it written, its own not.
  ASSERT_TRUE(other.data().try_lock_record(300));
  for (auto& [r, v] : wide) v = value(decimal(static_cast<long long>(r) + 1));
  EXPECT_THROW(a.replace_rows(amt, wide), table_error);
  other.data().unlock_record(300);
  other.go(256);
  EXPECT_EQ(other.number("amt"), decimal(257));
  other.go(257);
  EXPECT_EQ(other.number("amt"), want[257]);
  for (uint32_t r : {1u, 256u, 257u, 512u, 513u}) EXPECT_TRUE(other.data().record_free(r));
  EXPECT_EQ(disagreement(a), "");
}

// A stop at any write of a column's rows leaves agreeing tags after the recovery,
// or the refusal; with no stop every value is written.
TEST(update_batch, every_stop_of_a_column_write_leaves_agreeing_tags_or_a_refusal) {
  bool completed = false;
  for (uint64_t n = 0; !completed; n += 2) {
    ASSERT_LT(n, 3000u) << "never completed";
    memfs inner;
    put(inner, made(400, true));
    faultfs ff(inner);
    std::vector<std::pair<uint32_t, value>> rows;
    for (uint32_t r = 1; r <= 400; ++r)
      if (r % 9 != 0) rows.emplace_back(r, value(decimal(static_cast<long long>(r % 3) - 1)));
    try {
      auto a = open(ff, "t.dbf");
      ff.crash_after(n);
      a->replace_rows(static_cast<size_t>(a->column("amt")), rows);
    } catch (const table_error&) {
      // the stop
    }
    completed = !ff.crashed();
    agree_after_stop(inner, "stop after " + std::to_string(n) + " writes");
    if (completed) {
      auto a = open(inner, "t.dbf", true);
      for (const auto& [r, v] : rows) {
        a->go(r);
        ASSERT_EQ(a->number("amt"), v.number()) << "row " << r;
      }
    }
  }
}

// A user holds a row's record lock and then writes it (taking the index lock) while
// a batch of another handle wants that row: the batch waits for the row before it
// holds the tags, so the user's write goes through and then the batch's.
TEST(update_batch, a_user_holding_a_row_lock_and_writing_it_meets_no_batch_holding_the_tags) {
  const std::filesystem::path dir = vemo::testing::fresh_folder("vemo_update_batch_turns");
  put(dir, made(1000, true));
  const std::string path = (dir / "t.dbf").string();
  constexpr uint32_t row = 12;
  std::atomic<bool> locked{false};
  std::string user_failed, batch_failed;
  std::thread user([&] {
    try {
      session s(dir.string());
      area& u = s.attach("u", dbf_store::open(disk(), path, false));
      open_cdx_orders(u, disk());
      u.lock_record(row);
      locked = true;
      // Time for the batch to come up to the row; the outcome does not rest on it.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      go_and(u, row, {{"name", value("DELTA USER")}});
      u.data().unlock_record(row);
    } catch (const std::exception& e) {
      user_failed = e.what();
      locked = true;
    }
  });
  try {
    session s(dir.string());
    s.set_retry({2000, std::chrono::milliseconds(5)});
    area& b = s.attach("b", dbf_store::open(disk(), path, false));
    open_cdx_orders(b, disk());
    while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const update_batch together(b, {row});
    go_and(b, row, {{"amt", value(decimal::parse("12.34"))}});
  } catch (const std::exception& e) {
    batch_failed = e.what();
  }
  user.join();
  EXPECT_EQ(user_failed, "");
  EXPECT_EQ(batch_failed, "");
  {
    session s(dir.string());
    area& x = s.attach("x", dbf_store::open(disk(), path, false));
    open_cdx_orders(x, disk());
    x.go(row);
    EXPECT_EQ(x.text("name"), "DELTA USER");
    EXPECT_EQ(x.number("amt"), decimal::parse("12.34"));
    EXPECT_EQ(disagreement(x), "");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::table
