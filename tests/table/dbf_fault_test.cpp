// Writes that fail or stop half-way: the table stays readable with every row that
// was complete before, and a structure change leaves the old table or the new one.
#include <gtest/gtest.h>

#include <functional>

#include "table/alter.h"
#include "table/codec.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

// The whole table as plain text, so that two states compare with one ==. Deletion flags are part
// of it: a row whose mark was lost or gained counts as a difference, not just changed column
// values.
struct snapshot {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;  // deletion flag, then each column as text
  bool operator==(const snapshot&) const = default;
};

// Opens with exclusive use, so no other handle may still hold the table. Opening is also what
// completes a replacement that stopped between its renames, so what comes back is the state after
// recovery, not the raw files.
snapshot read_table(filesystem& fs) {
  auto t = dbf_store::open(fs, "t.dbf", true);
  snapshot s;
  for (const field& f : t->layout().fields()) s.names.push_back(f.name);
  std::string rec;
  // Record numbers start at 1, so the last one is count() itself.
  for (uint32_t r = 1; r <= t->count(); ++r) {
    t->load(r, rec);
    std::vector<std::string> row{std::string(1, rec[0])};
    for (const field& f : t->layout().fields()) {
      // A memo column holds just a block reference in the record; its text has to come from the
      // memo file through memo_get, not from decode.
      if (is_memo_type(f.type)) {
        row.push_back(t->memo_get(rec, f));
        continue;
      }
      value v = decode(f, rec, t->layout());
      row.push_back(v.type() == value::kind::text ? v.text() : v.number().str());
    }
    s.rows.push_back(row);
  }
  return s;
}

// Builds four rows, R1 to R4, with amounts 100 to 400 and memos of 70, 140, 210 and 280 bytes,
// each of its own letter. Row 2 is marked deleted so that pack has something to drop. The expected
// states further down rely on these positions.
void make(memfs& fs, table_format fmt) {
  structure s;
  s.add("code", 'C', 4);
  s.add("amt", 'N', 7, 2);
  s.add("note", 'M', 10);
  auto t = dbf_store::create(fs, "t.dbf", s, fmt);
  const structure& l = t->layout();
  for (int i = 1; i <= 4; ++i) {
    std::string rec = blank_record(l);
    encode(l[0], rec, value("R" + std::to_string(i)), l);
    encode(l[1], rec, value(decimal(i * 100)), l);
    // memo_put writes the memo and puts its block number into rec, so it has to come before add.
    t->memo_put(rec, l[2], std::string(static_cast<size_t>(70 * i), static_cast<char>('a' + i)));
    if (i == 2) rec[0] = '*';
    t->add(rec);
  }
}

// Where a walk stops the operation: crash after n changes, or an error at write n + 1, a write n +
// 1 cut short, or an error at sync n + 1.
enum class fault { crash, fail, cut, sync };

// Runs `op` on the table through a faultfs armed at step n = 0, 1, 2, ... until it
// completes; after each stop the table is read from the real storage and must equal
// the state before or one of the allowed states after.
void walk(table_format fmt, bool exclusive, fault kind,
          const std::function<void(dbf_store&)>& op,
          const std::function<bool(const snapshot& before, const snapshot& after)>& allowed) {
  for (uint64_t n = 0;; ++n) {
    // Bounds the loop, which otherwise ends only when the operation gets through; an operation
    // that fails at each step would run for ever.
    ASSERT_LT(n, 200u) << "never completed";
    memfs inner;
    // A new table for each n, so that damage from one stop cannot reach the next.
    make(inner, fmt);
    const snapshot before = read_table(inner);
    faultfs ff(inner);
    bool completed = false;
    {
      auto t = dbf_store::open(ff, "t.dbf", exclusive);
      // Armed after the opening, so that step 0 is the first step of op and not one of the
      // opening.
      if (kind == fault::crash) ff.crash_after(n);
      if (kind == fault::fail) ff.fail_write(n + 1);
      if (kind == fault::cut) ff.short_write(n + 1, 3);
      if (kind == fault::sync) ff.fail_sync(n + 1);
      // A stop shows up as table_error and is expected here. Another type of exception would leave
      // walk and fail the test.
      try {
        op(*t);
        completed = true;
      } catch (const table_error&) {
      }
    }
    // The store was closed at the end of the block above, while the fault was still armed, so a
    // stop can also fall in the closing.
    ff.reset();
    snapshot after;
    try {
      after = read_table(inner);
    } catch (const table_error& e) {
      FAIL() << "step " << n << ": table unreadable: " << e.what();
    }
    // An operation may return normally and the crash still hit while the store closes. Such a
    // round is checked like a stopped one, and the walk goes on to a larger n.
    if (completed && !ff.crashed()) {
      // The new state must also differ from the old one, so an operation that returns without
      // changing anything does not pass as done.
      EXPECT_TRUE(allowed(before, after) && !(after == before)) << "step " << n << " completed";
      for (const char* f : {"t.$db", "t.$dn", "t.$mo"}) EXPECT_FALSE(inner.exists(f)) << f;
      return;
    }
    // After a stop both states are fine, but nothing between them, and read_table must have left
    // none of the temporary files behind.
    EXPECT_TRUE(after == before || allowed(before, after)) << "step " << n;
    for (const char* f : {"t.$db", "t.$dn", "t.$mo"}) EXPECT_FALSE(inner.exists(f)) << "step " << n << " " << f;
  }
}

std::string row5_memo() { return std::string(300, 'z'); }

void append_row(dbf_store& t) {
  const structure& l = t.layout();
  std::string rec = blank_record(l);
  encode(l[0], rec, value("R5"), l);
  encode(l[1], rec, value(decimal(500)), l);
  t.memo_put(rec, l[2], row5_memo());
  t.add(rec);
}

// Values are spelled as read_table gives them: the code padded to its width of 4, the amount with
// the column's 2 decimals, and a blank deletion flag.
bool appended(const snapshot& b, const snapshot& a) {
  snapshot want = b;
  want.rows.push_back({" ", "R5  ", "500.00", row5_memo()});
  return a == want;
}

struct mode {
  table_format fmt;
  bool exclusive;
};
class dbf_fault : public ::testing::TestWithParam<mode> {};

TEST_P(dbf_fault, append_keeps_every_complete_row) {
  for (fault k : {fault::crash, fault::fail, fault::cut}) walk(GetParam().fmt, GetParam().exclusive, k, append_row, appended);
}

TEST_P(dbf_fault, replace_leaves_the_old_or_the_new_row) {
  // A longer memo, and a shorter one that the old blocks could hold: both go to new
  // blocks, so a stop before the record is written leaves the old row whole.
  for (size_t len : {size_t{500}, size_t{5}}) {
    SCOPED_TRACE(len);
    auto op = [len](dbf_store& t) {
      std::string rec;
      t.load(3, rec);
      encode(t.layout()[1], rec, value(decimal(-1)), t.layout());
      t.memo_put(rec, t.layout()[2], std::string(len, 'n'));
      t.save(3, rec);
    };
    auto replaced = [len](const snapshot& b, const snapshot& a) {
      snapshot want = b;
      // rows[2] is record 3. Column 0 of a snapshot row is the deletion flag, so index 2 is AMT
      // and index 3 is NOTE. The memo there was 210 bytes long, which is why 500 is longer and 5
      // is shorter.
      want.rows[2][2] = "-1.00";
      want.rows[2][3] = std::string(len, 'n');
      return a == want;
    };
    for (fault k : {fault::crash, fault::fail, fault::cut})
      walk(GetParam().fmt, GetParam().exclusive, k, op, replaced);
  }
}

INSTANTIATE_TEST_SUITE_P(modes, dbf_fault,
                         ::testing::Values(mode{table_format::older, true}, mode{table_format::older, false},
                                           mode{table_format::vfp, true}, mode{table_format::vfp, false}),
                         [](const auto& info) {
                           return std::string(info.param.fmt == table_format::vfp ? "vfp" : "older") +
                                  (info.param.exclusive ? "_exclusive" : "_shared");
                         });

// Structure changes and packing: every stop leaves the old table or the new one.
struct change_case {
  const char* name;
  std::function<void(dbf_store&)> op;
  std::function<void(snapshot&)> expect;  // turns the old state into the new one
};

// pack drops index 1, the deleted record 2. The other changes keep that row and must treat it like
// the rest, so the new column's 7 and the two blanks of the wider code are expected there too.
// remove_memo can use pop_back because the note is the last column.
const change_case changes[] = {
    {"pack", [](dbf_store& t) { t.pack(); }, [](snapshot& s) { s.rows.erase(s.rows.begin() + 1); }},
    {"zap", [](dbf_store& t) { t.zap(); }, [](snapshot& s) { s.rows.clear(); }},
    {"add_column", [](dbf_store& t) { add_column(t, field{"UP_INV", 'N', 3}, value(7)); },
     [](snapshot& s) {
       s.names.push_back("UP_INV");
       for (auto& r : s.rows) r.push_back("7");
     }},
    {"widen", [](dbf_store& t) { change_column(t, "code", 'C', 6); },
     [](snapshot& s) {
       for (auto& r : s.rows) r[1] += "  ";
     }},
    {"remove_memo", [](dbf_store& t) { remove_column(t, "note"); },
     [](snapshot& s) {
       s.names.pop_back();
       for (auto& r : s.rows) r.pop_back();
     }},
};

class dbf_fault_change : public ::testing::TestWithParam<table_format> {};

// The walks use exclusive use, since pack and zap throw on a shared handle. Failing syncs are
// tried here as well, because a change swaps whole files.
TEST_P(dbf_fault_change, a_stop_leaves_the_old_table_or_the_new_one) {
  for (const change_case& c : changes) {
    SCOPED_TRACE(c.name);
    auto allowed = [&](const snapshot& b, const snapshot& a) {
      snapshot want = b;
      c.expect(want);
      return a == want;
    };
    for (fault k : {fault::crash, fault::fail, fault::cut, fault::sync}) walk(GetParam(), true, k, c.op, allowed);
  }
}

INSTANTIATE_TEST_SUITE_P(formats, dbf_fault_change, ::testing::Values(table_format::older, table_format::vfp),
                         [](const auto& info) { return info.param == table_format::vfp ? "vfp" : "older"; });

TEST(dbf_fault, a_replacement_stopped_between_its_renames_is_completed_by_the_next_opening) {
  memfs inner;
  make(inner, table_format::older);
  const snapshot before = read_table(inner);
  {
    faultfs ff(inner);
    auto t = dbf_store::open(ff, "t.dbf", true);
    // Stop right after the memo file's rename: count the changes of a full pack first.
    memfs probe;
    // The probe holds the same table as inner, so its pack makes the same sequence of changes, and
    // counting them there tells where to stop the real one.
    make(probe, table_format::older);
    faultfs pf(probe);
    auto p = dbf_store::open(pf, "t.dbf", true);
    // Taken after the opening, so that only the changes of the pack are counted.
    const uint64_t start = pf.changes();
    p->pack();
    const uint64_t all = pf.changes() - start;  // ..., rename memo, rename table
    // With all changes but the last let through, the memo file already has its final name and the
    // table's rename is still to come.
    ff.crash_after(all - 1);
    EXPECT_THROW(t->pack(), table_error);
  }
  // The half-way state: the new table waits under its temporary name, while the new memo file is
  // no longer under its own.
  ASSERT_TRUE(inner.exists("t.$db"));
  ASSERT_FALSE(inner.exists("t.$mo"));
  {
    auto other = inner.open("t.dbf", open_mode::read_write);  // someone holds the old table
    // While this shared lock is held, the old table cannot be replaced, so both openings must
    // refuse rather than pair it with the new memo file.
    ASSERT_TRUE(other->try_lock(0x7FFFFFFF, 1, lock_kind::shared));
    EXPECT_THROW(dbf_store::open(inner, "t.dbf", false), table_error);
    EXPECT_THROW(dbf_store::open(inner, "t.dbf", false, true), table_error);
  }
  EXPECT_THROW(dbf_store::open(inner, "t.dbf", false, true), table_error);  // read-only cannot complete it
  snapshot want = before;
  want.rows.erase(want.rows.begin() + 1);
  // This opening is exclusive and may write, so it finishes the rename: record 2 is gone and the
  // temporary table with it.
  EXPECT_EQ(read_table(inner), want);
  EXPECT_FALSE(inner.exists("t.$db"));
}

TEST(dbf_fault, a_failed_change_leaves_the_store_working_on_the_old_table) {
  memfs inner;
  make(inner, table_format::vfp);
  faultfs ff(inner);
  auto t = dbf_store::open(ff, "t.dbf", true);
  ff.fail_write(3);
  EXPECT_THROW(add_column(*t, field{"X", 'C', 2}), table_error);
  EXPECT_EQ(t->layout().find("X"), -1);
  // Goes through the same faultfs without a reset: the fault has struck once, and later writes
  // must succeed on the old layout.
  append_row(*t);
  EXPECT_EQ(t->count(), 5u);
  // Closes the exclusive store first; read_table could not open the table otherwise.
  t.reset();
  EXPECT_EQ(read_table(inner).rows.size(), 5u);
}

}  // namespace
}  // namespace vemo::table
