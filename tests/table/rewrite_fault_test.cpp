// Pack, zap and structure changes of a table with a structural index, stopped at
// every step: the next opening gives the old table and index or the new ones, and
// every tag lists exactly its rows.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <random>

#include "base/decimal.h"
#include "support/temp_folder.h"
#include "table/alter.h"
#include "table/area.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "table/format/memfs.h"
#include "table/index.h"
#include "table/session.h"

namespace vemo::table {
namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string text_of(const value& v) {
  switch (v.type()) {
    case value::kind::text:
      return v.text();
    case value::kind::number:
      return v.number().str();
    case value::kind::date:
      return v.day().ymd();
    case value::kind::logical:
      return v.logical() ? "T" : "F";
    default:
      return "?";
  }
}

// What a table and its index hold: columns, rows, and each tag's definition.
struct state {
  std::vector<std::string> names;
  std::vector<std::string> rows;
  std::vector<std::string> tags;  // NAME key FOR for, key length
  bool operator==(const state&) const = default;
};

std::ostream& operator<<(std::ostream& os, const state& s) {
  for (const auto& n : s.names) os << n << ' ';
  os << "| " << s.rows.size() << " rows |";
  for (const auto& t : s.tags) os << ' ' << t << ';';
  return os;
}

// Every tag of the area against a sort of its rows; a difference is a failure.
void expect_tags_agree(area& a, const std::string& where) {
  for (const auto& o : a.orders()) {
    std::vector<tag_entry> want;
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (auto k = o->key_of(a)) want.push_back({*k, r});
    }
    std::sort(want.begin(), want.end());
    std::vector<tag_entry> got;
    for (auto e = o->entries().first(); e; e = o->entries().after(*e)) got.push_back(*e);
    EXPECT_EQ(got, want) << where << ": tag " << o->name();
  }
}

// Opens t.dbf shared with its index (as every form does) and reads everything.
state read_back(filesystem& fs, const std::string& path, const std::string& where) {
  area a("t", dbf_store::open(fs, path, false));
  open_cdx_orders(a, fs);
  state s;
  for (const field& f : a.layout().fields()) s.names.push_back(upper(f.name));
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    std::string line(a.deleted() ? "*" : " ");
    for (size_t c = 0; c < a.layout().size(); ++c) line += "|" + text_of(a.get(c));
    s.rows.push_back(line);
  }
  for (const auto& o : a.orders())
    s.tags.push_back(upper(o->name()) + " " + upper(o->def().key) + " FOR " +
                     upper(o->def().for_expr) + " " + std::to_string(o->key_len()));
  expect_tags_agree(a, where);
  return s;
}

// t.dbf: CODE C(4), AMT N(7,2), DAY D, NOTE M; six rows, the 2nd and 5th deleted;
// tags on code, amount (for amounts over 100) and day with code.
void make(filesystem& fs, const std::string& path = "t.dbf") {
  structure s;
  s.add("code", 'C', 4);
  s.add("amt", 'N', 7, 2);
  s.add("day", 'D', 8);
  s.add("note", 'M', 10);
  area a("t", dbf_store::create(fs, path, s, table_format::older));
  for (int i = 1; i <= 6; ++i) {
    a.append(
        {{"code", value("C" + std::to_string(7 - i))},
         {"amt", value(decimal(i * 50))},
         {"day", value(date(2024, 4, 10 - i))},
         {"note", value(std::string(static_cast<size_t>(40 * i), static_cast<char>('a' + i)))}});
    if (i == 2 || i == 5) a.delete_row();
  }
  index_on(a, fs, {"code", "UPPER(CODE)"});
  index_on(a, fs, {"amt", "STR(AMT,7,2)", "AMT>100"});
  index_on(a, fs, {"day", "DTOS(DAY)+CODE"});
  a.flush();
}

struct change_case {
  const char* name;
  std::function<void(faultfs&)> op;
  std::function<void(state&)> expect;  // turns the old state into the new one
};

void on_area(faultfs& fs, const std::function<void(area&)>& f) {
  area a("t", dbf_store::open(fs, "t.dbf", true));
  open_cdx_orders(a, fs);
  f(a);
}

void on_table(faultfs& fs, const std::function<void(dbf_store&)>& f) {
  auto t = dbf_store::open(fs, "t.dbf", true);
  f(*t);
}

void drop_tag(state& s, const std::string& name) {
  std::erase_if(s.tags, [&](const std::string& t) { return t.rfind(name + " ", 0) == 0; });
}

const change_case changes[] = {
    {"pack", [](faultfs& fs) { on_area(fs, [](area& a) { a.pack(); }); },
     [](state& s) { std::erase_if(s.rows, [](const std::string& r) { return r[0] == '*'; }); }},
    {"zap", [](faultfs& fs) { on_area(fs, [](area& a) { a.zap(); }); },
     [](state& s) { s.rows.clear(); }},
    {"rename",
     [](faultfs& fs) { on_table(fs, [](dbf_store& t) { rename_column(t, "code", "acode"); }); },
     [](state& s) {
       s.names[0] = "ACODE";
       s.tags[0] = "CODE UPPER(ACODE) FOR  4";
       s.tags[2] = "DAY DTOS(DAY)+ACODE FOR  12";
     }},
    {"remove", [](faultfs& fs) { on_table(fs, [](dbf_store& t) { remove_column(t, "amt"); }); },
     [](state& s) {
       s.names.erase(s.names.begin() + 1);
       for (auto& r : s.rows) {
         const size_t a = r.find('|', 2), b = r.find('|', a + 1);
         r.erase(a, b - a);
       }
       drop_tag(s, "AMT");
     }},
    {"widen",
     [](faultfs& fs) { on_table(fs, [](dbf_store& t) { change_column(t, "code", 'C', 6); }); },
     [](state& s) {
       for (auto& r : s.rows) r.insert(r.find('|', 2), "  ");
       s.tags[0] = "CODE UPPER(CODE) FOR  6";
       s.tags[2] = "DAY DTOS(DAY)+CODE FOR  14";
     }},
    {"retype",
     [](faultfs& fs) { on_table(fs, [](dbf_store& t) { change_column(t, "amt", 'C', 8); }); },
     [](state& s) {
       for (auto& r : s.rows) {
         const size_t a = r.find('|', 2) + 1, b = r.find('|', a);
         r.replace(a, b - a, base::to_field(decimal::parse(r.substr(a, b - a)), 8, 2));
       }
       drop_tag(s, "AMT");
     }},
};

enum class fault { crash, fail, sync };

TEST(rewrite_fault, a_stop_at_any_step_leaves_the_old_table_and_index_or_the_new_ones) {
  for (const change_case& c : changes) {
    for (fault kind : {fault::crash, fault::fail, fault::sync}) {
      SCOPED_TRACE(std::string(c.name) + (kind == fault::crash  ? " crash"
                                          : kind == fault::fail ? " failed write"
                                                                : " failed sync"));
      for (uint64_t n = 0;; ++n) {
        ASSERT_LT(n, 400u) << "never completed";
        memfs inner;
        make(inner);
        const state before = read_back(inner, "t.dbf", "before");
        state want = before;
        c.expect(want);
        faultfs ff(inner);
        if (kind == fault::crash) ff.crash_after(n);
        if (kind == fault::fail) ff.fail_write(n + 1);
        if (kind == fault::sync) ff.fail_sync(n + 1);
        bool completed = false;
        try {
          c.op(ff);
          completed = !ff.crashed();
        } catch (const table_error&) {
        }
        ff.reset();
        const std::string where = std::string(c.name) + " step " + std::to_string(n);
        state after;
        try {
          after = read_back(inner, "t.dbf", where);
        } catch (const table_error& e) {
          FAIL() << where << ": " << e.what();
        }
        for (const char* f : {"t.$db", "t.$dn", "t.$mo", "t.$cx"})
          EXPECT_FALSE(inner.exists(f)) << where << " " << f;
        if (completed) {
          EXPECT_EQ(after, want) << where;
          break;
        }
        EXPECT_TRUE(after == before || after == want) << where << ": " << after;
      }
    }
  }
}

TEST(rewrite_fault, a_structure_change_names_the_tags_it_drops) {
  memfs fs;
  make(fs);
  auto t = dbf_store::open(fs, "t.dbf", true);
  EXPECT_EQ(rename_column(*t, "code", "acode"), std::vector<std::string>{});
  EXPECT_EQ(remove_column(*t, "day"),
            std::vector<std::string>{
                "Tag DAY of table t was removed: its key names the removed column DAY"});
  EXPECT_EQ(
      change_column(*t, "amt", 'D', 8),
      std::vector<std::string>{
          "Tag AMT of table t was removed: its key cannot be made from column AMT of type D"});
  t.reset();
  const state s = read_back(fs, "t.dbf", "after");
  EXPECT_EQ(s.tags, std::vector<std::string>{"CODE UPPER(ACODE) FOR  4"});
}

// Durability: a sync reaches table, memo and index; a failed one is reported; a
// session syncs every table it holds open.
TEST(rewrite_fault, sync_reaches_every_file_and_reports_a_failure) {
  memfs inner;
  make(inner);
  faultfs ff(inner);
  for (bool exclusive : {true, false}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    session s(".");
    area& a = s.attach("t", dbf_store::open(ff, "t.dbf", exclusive));
    open_cdx_orders(a, ff);
    a.append({{"code", value("N1")}, {"note", value("text")}});
    uint64_t before = ff.syncs();
    s.sync_all();
    EXPECT_GE(ff.syncs() - before, 3u);  // table, memo, index
    for (int failing = 1; failing <= 3; ++failing) {
      a.append({{"code", value("N2")}, {"amt", value(decimal(500))}, {"note", value("more")}});
      ff.fail_sync(static_cast<uint64_t>(failing));
      EXPECT_THROW(s.sync_all(), table_error) << failing;
      ff.reset();
    }
    s.sync_all();
    s.close_all();
    read_back(inner, "t.dbf", exclusive ? "exclusive" : "shared");
  }
}

// A child packing on the real disk, killed at moments spread over the pack: every
// reopening finds a whole table whose tags list exactly its rows.
TEST(rewrite_fault, a_pack_killed_at_random_moments_leaves_a_consistent_table) {
  const std::filesystem::path dir = vemo::testing::fresh_folder("vemo_pack_kill");
  const std::string path = (dir / "t.dbf").string();
  make(disk(), path);
  std::mt19937 rng(17);
  for (int kill = 0; kill < 20; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      try {
        area a("t", dbf_store::open(disk(), path, true));
        open_cdx_orders(a, disk());
        for (int i = 0; i < 150; ++i) {
          a.append({{"code", value("K" + std::to_string(i % 40))},
                    {"amt", value(decimal(kill * 10 + i))},
                    {"note", value(std::string(static_cast<size_t>(i % 90), 'n'))}});
          if (i % 3 == 0) a.delete_row();
        }
        a.flush();  // the rows and their keys are in; the pack alone is stopped
        if (::write(ready[1], "p", 1) != 1) ::_exit(4);
        a.pack();
        ::pause();  // the kill comes after the pack, too
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    const bool started = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    // Within the pack or after it; the pack takes longer as the table grows.
    if (started) ::usleep(static_cast<useconds_t>(rng() % (30000 + kill * 10000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && WIFSIGNALED(status))
        << "the child stopped by itself: " << WEXITSTATUS(status);
    try {
      const state s = read_back(disk(), path, "kill " + std::to_string(kill));
      EXPECT_EQ(s.tags.size(), 3u);
    } catch (const table_error& e) {
      FAIL() << "kill " << kill << ": " << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::table
