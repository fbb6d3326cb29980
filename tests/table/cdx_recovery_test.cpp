// A writer killed part way through a change of a shared table: the next user mends
// the index (every tag rebuilt from the rows under the index lock) and goes on; no
// one is refused. Real processes on the real disk, killed at a chosen write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/kill_at_write.h"
#include "support/temp_folder.h"
#include "table/area.h"
#include "table/codec.h"
#include "table/format/cdx.h"
#include "table/format/dbf.h"
#include "table/format/locks.h"
#include "table/index.h"

namespace vemo::table {
namespace {

constexpr int name_len = 40;  // a few keys to a leaf, so that changes split pages

std::string code_of(int i) { return "C" + std::to_string(10000 + i); }
std::string name_of(int i, int ver) {
  return "N" + std::to_string(100000 + (i * 7919) % 1000) + "." + std::to_string(ver);
}

void make(const std::string& path, int rows) {
  structure s;
  s.add("code", 'C', 6);
  s.add("name", 'C', name_len);
  s.add("amt", 'N', 8, 2);
  area a("t", dbf_store::create(disk(), path, s, table_format::vfp));
  for (int i = 1; i <= rows; ++i)
    a.append({{"code", value(code_of(i))}, {"name", value(name_of(i, 0))}, {"amt", value(decimal(i % 3))}});
  index_on(a, disk(), {.name = "code", .key = "CODE"});
  index_on(a, disk(), {.name = "name", .key = "NAME", .for_expr = "AMT > 0"});
  index_on(a, disk(), {.name = "amt", .key = "AMT"});
  // Four tags or more: a new row's entries go in side by side (cdx_file::insert_each).
  index_on(a, disk(), {.name = "cn", .key = "CODE+NAME"});
}

std::unique_ptr<area> open_shared(filesystem& fs, const std::string& path) {
  auto a = std::make_unique<area>("t", dbf_store::open(fs, path, false));
  open_cdx_orders(*a, fs);
  return a;
}

struct row {
  uint32_t recno;
  std::string code, name;
  decimal amt;
  bool deleted;
};

std::vector<row> rows_of(dbf_store& t) {
  std::vector<row> out;
  const structure& s = t.layout();
  std::string rec;
  for (uint32_t r = 1; r <= t.count(); ++r) {
    t.load(r, rec);
    out.push_back({r, rec.substr(size_t(s[0].offset), size_t(s[0].len)),
                   rec.substr(size_t(s[1].offset), size_t(s[1].len)), decode(s[2], rec, s).number(),
                   rec[0] == '*'});
  }
  return out;
}

// The tags through the area: each lists exactly its rows in key order (deleted ones
// are passed over), and a seek of each row's code lands on it. Empty when so, else
// what differs.
std::string disagreement(area& a, const std::vector<row>& rows) {
  if (a.orders().size() != 4) return "tags missing";
  auto listed = [&](const char* tag) {
    std::vector<uint32_t> got;
    a.set_order(tag);
    for (a.go_top(); !a.eof(); a.skip()) got.push_back(a.recno());
    return got;
  };
  std::vector<std::pair<decimal, uint32_t>> by_amt;
  for (const row& r : rows)
    if (!r.deleted) by_amt.emplace_back(r.amt, r.recno);
  std::sort(by_amt.begin(), by_amt.end());
  std::vector<uint32_t> want;
  for (auto& [amt, recno] : by_amt) want.push_back(recno);
  if (listed("amt") != want) return "tag amt lists other rows";
  a.set_order("code");
  for (const row& r : rows) {
    if (!r.deleted && (!a.seek(value(r.code)) || a.recno() != r.recno)) return "seek of " + r.code + " fails";
  }
  return "";
}

// The text tags read by the file's own reader, apart from the area, its
// expressions and its key encoding: entries, order and page links.
std::string raw_disagreement(const std::string& cdx_path, const std::vector<row>& rows) {
  auto cdx = cdx_file::open(disk().open(cdx_path, open_mode::read_only), false);
  std::map<std::string, std::vector<cdx_entry>> want;
  for (const row& r : rows) {
    want["CODE"].push_back({r.code, r.recno});
    want["CN"].push_back({r.code + r.name, r.recno});
    if (r.amt > decimal(0)) want["NAME"].push_back({r.name, r.recno});
  }
  for (auto& [tag, entries] : want) {
    std::sort(entries.begin(), entries.end(), [](const cdx_entry& x, const cdx_entry& y) {
      return x.key != y.key ? x.key < y.key : x.recno < y.recno;
    });
    cdx_tag* t = cdx->find(tag);
    if (!t) return "tag " + tag + " missing";
    t->set_key_kind(value::kind::text);
    if (t->walk() != entries) return "tag " + tag + " holds other entries";
  }
  cdx->find("AMT")->set_key_kind(value::kind::number);
  try {
    cdx->check();
  } catch (const index_damaged& e) {
    return e.what();
  }
  return "";
}

// What the next user finds: the shared opening goes on (never refused), its tags
// agree with the rows (also to the file's own reader), and it changes the table.
std::string next_user(const std::string& path) {
  std::string cdx_path = path.substr(0, path.size() - 4) + ".cdx";
  try {
    auto a = open_shared(disk(), path);
    std::vector<row> rows = rows_of(dynamic_cast<dbf_store&>(a->data()));
    if (std::string d = disagreement(*a, rows); !d.empty()) return d;
    if (std::string d = raw_disagreement(cdx_path, rows); !d.empty()) return d;
    a->append({{"code", value("Z0000")}, {"name", value("ZNEXT")}, {"amt", value(decimal(1))}});
    rows = rows_of(dynamic_cast<dbf_store&>(a->data()));
    if (std::string d = disagreement(*a, rows); !d.empty()) return "after a change: " + d;
  } catch (const table_error& e) {
    return e.what();
  }
  return "";
}

// The changes of one user of a shared table: appends next to each other (a leaf
// splits), key-moving replaces (entries leave and join the FOR condition), a delete.
struct change_case {
  const char* name;
  std::function<void(area&)> op;
};

const change_case changes_cases[] = {
    {"appends",
     [](area& a) {
       for (int i = 0; i < 4; ++i)
         a.append({{"code", value("A000" + std::to_string(i))},
                   {"name", value(name_of(5, 1 + i))},
                   {"amt", value(decimal(1 + i))}});
     }},
    {"replaces",
     [](area& a) {
       for (uint32_t r : {3u, 17u, 40u}) {
         a.go(r);
         a.replace({{"code", value("R" + std::to_string(r))},
                    {"name", value(name_of(7, int(r)))},
                    {"amt", value(decimal(int(r % 2)))}});
       }
     }},
    {"delete and recall",
     [](area& a) {
       a.go(9);
       a.delete_row();
       a.go(9);
       a.recall();
     }},
};

TEST(cdx_recovery, a_kill_at_any_write_of_a_shared_change_is_mended_by_the_next_user) {
  const auto dir = testing::fresh_folder("vemo_cdx_recovery");
  const std::string path = (dir / "t.dbf").string();
  for (const change_case& c : changes_cases) {
    testing::kill_walk walk;
    walk.prepare = [&](uint64_t) { make(path, 60); };
    walk.work = [&](filesystem& fs) { c.op(*open_shared(fs, path)); };
    walk.check = [&](uint64_t n, bool) {
      EXPECT_EQ(next_user(path), "") << c.name << ", killed before write " << n;
    };
    EXPECT_GT(walk.run(), 1) << c.name;
    if (HasFailure()) break;
  }
  std::filesystem::remove_all(dir);
}

// The user who mends the index is killed in turn, at every write of the mending:
// the one after mends it again.
TEST(cdx_recovery, a_kill_of_the_user_mending_the_index_leaves_it_for_the_next) {
  const auto dir = testing::fresh_folder("vemo_cdx_recovery");
  const std::string path = (dir / "t.dbf").string();
  testing::kill_walk walk;
  walk.prepare = [&](uint64_t) {
    make(path, 60);
    // A writer killed with the index marked, part way through its first row.
    const pid_t pid = ::fork();
    if (pid == 0) {
      testing::kill_at_write fs(3);
      try {
        changes_cases[0].op(*open_shared(fs, path));
      } catch (...) {
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto cdx = cdx_file::open(disk().open((dir / "t.cdx").string(), open_mode::read_write), true);
    ASSERT_EQ(cdx->standing(), index_standing::abandoned);
    // A user who only reads cannot mend it: refused with the message.
    try {
      area a("t", dbf_store::open(disk(), path, false, true));
      open_cdx_orders(a, disk());
      ADD_FAILURE() << "opened read-only";
    } catch (const table_error& e) {
      EXPECT_EQ(std::string(e.what()), "Index of table t is damaged: run Re-Indexing");
    }
  };
  walk.work = [&](filesystem& fs) { open_shared(fs, path); };
  walk.check = [&](uint64_t n, bool) { EXPECT_EQ(next_user(path), "") << "mender killed before write " << n; };
  EXPECT_GT(walk.run(), 3);
  std::filesystem::remove_all(dir);
}


// Four writers post a fixed number of rows each into one shared table; each is
// killed at writes drawn from a seeded generator (four kills a writer, then a run to
// the end) and starts again where its postings end. The first runs start together. A posting appends its row when it
// is not there yet and moves the keys of an earlier row of its writer (name and
// amount), so that doing it again changes nothing. No writer is ever refused.
constexpr int writers = 4;
constexpr int postings = 100;
constexpr int kills_each = 4;

std::string posted_code(int w, int i) { return "W" + std::to_string(w) + std::to_string(1000 + i); }
std::string posted_name(int w, int j, int ver) {
  return "P" + std::to_string(1000 + (j * 7919 + w * 131) % 1000) + char('A' + w) + std::to_string(j) + "." +
         std::to_string(ver);
}
// The last posting that moved row j's keys (0: none).
int last_version(int j) {
  int v = 0;
  for (int i : {2 * j, 2 * j + 1})
    if (i > 0 && i < postings) v = i;
  return v;
}

void post_from_where_it_ends(filesystem& fs, const std::string& path, int w) {
  auto a = open_shared(fs, path);
  a->set_order("code");
  int first = 0;
  while (first < postings && a->seek(value(posted_code(w, first)))) ++first;
  for (int i = std::max(0, first - 1); i < postings; ++i) {
    a->set_order("code");
    if (!a->seek(value(posted_code(w, i))))
      a->append({{"code", value(posted_code(w, i))},
                 {"name", value(posted_name(w, i, 0))},
                 {"amt", value(decimal(1 + i % 3))}});
    if (i == 0) continue;
    const int j = i / 2;
    if (!a->seek(value(posted_code(w, j)))) throw table_error("row " + posted_code(w, j) + " is lost");
    a->replace({{"name", value(posted_name(w, j, i))}, {"amt", value(decimal(i % 2))}});
  }
}

TEST(cdx_recovery, writers_killed_at_random_points_lose_nothing_and_stop_no_one) {
  const auto dir = testing::fresh_folder("vemo_cdx_recovery");
  const std::string path = (dir / "t.dbf").string();
  make(path, 20);
  std::mt19937 g(20261229);
  std::vector<std::vector<uint64_t>> kills(writers);
  for (auto& k : kills) {
    for (int i = 0; i < kills_each; ++i) k.push_back(1 + g() % 800);
  }
  std::vector<size_t> runs(writers, 0);
  std::map<pid_t, int> running;
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  auto spawn = [&](int w) {
    const uint64_t kill = runs[size_t(w)] < kills[size_t(w)].size() ? kills[size_t(w)][runs[size_t(w)]] : UINT64_MAX;
    ++runs[size_t(w)];
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (start[0] >= 0) {
        ::close(start[1]);
        char c;
        (void)::read(start[0], &c, 1);  // end of file once every first run is there
      }
      int rc = 0;
      try {
        set_lock_wait(std::chrono::minutes(10));  // the others' turns, however slow the machine
        testing::kill_at_write fs(kill);
        post_from_where_it_ends(fs, path, w);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "writer %d refused: %s\n", w, e.what());
        rc = 2;
      }
      ::_exit(rc);
    }
    ASSERT_GT(pid, 0);
    running[pid] = w;
  };
  for (int w = 0; w < writers; ++w) spawn(w);
  ::close(start[0]);
  ::close(start[1]);
  start[0] = start[1] = -1;
  while (!running.empty()) {
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    ASSERT_GT(pid, 0);
    auto it = running.find(pid);
    ASSERT_NE(it, running.end());
    const int w = it->second;
    running.erase(it);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "writer " << w << " failed";
      continue;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer " << w;
    ASSERT_LE(runs[size_t(w)], kills[size_t(w)].size()) << "writer " << w << " killed unplanned";
    spawn(w);
  }

  auto a = open_shared(disk(), path);
  std::vector<row> rows = rows_of(dynamic_cast<dbf_store&>(a->data()));
  EXPECT_EQ(rows.size(), size_t(20 + writers * postings));
  std::set<std::string> seen;
  for (const row& r : rows) EXPECT_TRUE(seen.insert(r.code).second) << "row " << r.code << " twice";
  a->set_order("code");
  for (int w = 0; w < writers; ++w) {
    for (int j = 0; j < postings; ++j) {
      const std::string code = posted_code(w, j);
      ASSERT_TRUE(a->seek(value(code))) << code << " lost";
      const int v = last_version(j);
      EXPECT_EQ(a->text("name"), posted_name(w, j, v)) << code;
      EXPECT_EQ(a->number("amt"), decimal(v == 0 ? 1 + j % 3 : v % 2)) << code;
    }
  }
  EXPECT_EQ(disagreement(*a, rows), "");
  EXPECT_EQ(raw_disagreement((dir / "t.cdx").string(), rows), "");
  a.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::table
