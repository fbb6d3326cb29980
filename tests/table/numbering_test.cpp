/*
 * Checks that the next free number of a column is found and written as one step under the table's
 * header lock. propose_number only looks, while next_number looks again under the lock, appends
 * the row and reports whether the number differs from the one shown. The fixture tests use an
 * in-memory table whose lock can be made busy; the later ones let two sessions work on one memfs
 * file.
 */
#include "table/numbering.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "table/cursor.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"
#include "table/session.h"

namespace vemo::table {
namespace {

structure vou_layout() {
  structure s;
  s.add("TYPE", 'C', 1);
  s.add("NO", 'N', 6);
  s.add("BILL", 'C', 6);
  return s;
}

// A shared table whose header lock is busy for the first `busy` attempts.
class shared_cursor : public cursor_store {
 public:
  using cursor_store::cursor_store;
  // Reporting a shared table is what makes the header lock matter for an in-memory store.
  bool exclusive() const override { return false; }
  bool try_lock_header() override {
    // tries keeps counting over calls, so a test must set it back to 0 before busy takes effect
    // again.
    if (tries++ < busy) return false;
    held = true;
    return true;
  }
  void unlock_header() override { held = false; }
  int busy = 0, tries = 0;
  bool held = false;
};

// Four rows, S1, S2, P7 and a deleted S5, so the highest live number is 2 for S and 7 for P.
struct numbering_test : ::testing::Test {
  numbering_test() {
    s.set_retry({.attempts = 3, .delay = std::chrono::milliseconds(1)});
    auto owned = std::make_unique<shared_cursor>("vou", vou_layout());
    // The session takes over the store; this plain pointer lets tests set busy and read held, and
    // is valid while s lives.
    st = owned.get();
    area& v = s.attach("vou", std::move(owned));
    struct r {
      const char* type;
      int no;
      bool del;
    };
    for (r x : {r{"S", 1, false}, r{"S", 2, false}, r{"P", 7, false}, r{"S", 5, true}}) {
      v.append({{"TYPE", x.type}, {"NO", x.no}});
      if (x.del) v.delete_row();
    }
    // STR pads the number on the left to six places, so 2 sorts before 10 and the highest number
    // of a type is the last entry under its prefix.
    v.add_order({.name = "typno", .key = "TYPE+STR(NO,6)"});
    a = &v;
  }
  session s{"/nonexistent"};
  shared_cursor* st = nullptr;
  area* a = nullptr;
};

condition sales() {
  return [](const area& x) { return x.get("TYPE").text() == "S"; };
}

TEST_F(numbering_test, highest_in_scope_plus_one_written_under_the_header_lock) {
  const number_scope by_scan{.in_scope = sales()};
  const number_scope by_tag{.tag = "typno", .prefix = "S"};
  EXPECT_EQ(propose_number(*a, "NO", by_scan), 3);  // the deleted 5 does not count
  EXPECT_EQ(propose_number(*a, "NO", by_tag), 3);
  // Proposing appends nothing; the count of 4 includes the deleted row.
  EXPECT_EQ(a->reccount(), 4u);

  // Two users were both shown 3: the first keeps it, the second is told of 4.
  number_taken first = next_number(*a, "NO", by_scan, {{"TYPE", "S"}, {"BILL", "x"}}, 3);
  EXPECT_EQ(first.number, 3);
  EXPECT_FALSE(first.changed);
  EXPECT_EQ(a->recno(), 5u);
  EXPECT_EQ(a->get("BILL").text(), "x     ");
  EXPECT_FALSE(st->held);
  number_taken second = next_number(*a, "NO", by_tag, {{"TYPE", "S"}, {"NO", 99}}, 3);
  EXPECT_EQ(second.number, 4);  // a NO among the values is overridden
  EXPECT_TRUE(second.changed);
  EXPECT_EQ(a->get("NO").number(), decimal(4));
  // No row has type J, so numbering starts at 1.
  EXPECT_EQ(next_number(*a, "NO", {.in_scope = [](const area& x) {
                                     return x.get("TYPE").text() == "J";
                                   }}, {{"TYPE", "J"}}).number, 1);
  EXPECT_EQ(next_number(*a, "NO", {.tag = "typno", .prefix = "P"}, {{"TYPE", "P"}}).number, 8);
  // In a tag, rows out of scope are passed over from the top down.
  EXPECT_EQ(propose_number(*a, "NO", {.in_scope = [](const area& x) {
                                        return x.get("NO").number() < decimal(4);
                                      },
                                      .tag = "typno", .prefix = "S"}),
            4);
}

TEST_F(numbering_test, text_columns_and_own_number_readers) {
  number_scope bills{.in_scope = sales()};
  // Blank BILL values count as no number, so the first is 1, set to the right of the six-character
  // column.
  EXPECT_EQ(next_number(*a, "BILL", bills, {{"TYPE", "S"}}).number, 1);
  EXPECT_EQ(a->get("BILL").text(), "     1");
  a->go(1);
  a->replace("BILL", "S/0041");
  // Skips the two leading characters: S/0041 gives 0041, read as 41, so 42 is next. The row
  // holding 1 and the blank ones stay below it.
  bills.number_of = [](const area& x) { return decimal::val(x.get("BILL").text().substr(2)).to_ll(); };
  EXPECT_EQ(propose_number(*a, "BILL", bills), 42);
  EXPECT_THROW(next_number(*a, "NOPE", bills), table_error);
  EXPECT_THROW(next_number(*a, "NO", {.tag = "nope"}), table_error);
}

TEST_F(numbering_test, busy_header_lock_takes_nothing) {
  st->busy = 5;
  EXPECT_THROW(next_number(*a, "NO", {.in_scope = sales()}, {{"TYPE", "S"}}), table_error);
  // All three attempts allowed by set_retry were used up before the call gave up, and no row was
  // appended.
  EXPECT_EQ(st->tries, 3);
  EXPECT_EQ(a->reccount(), 4u);
  st->tries = 0;
  // Two refusals leave the third and last attempt to succeed.
  st->busy = 2;
  EXPECT_EQ(next_number(*a, "NO", {.in_scope = sales()}, {{"TYPE", "S"}}).number, 3);
  EXPECT_FALSE(st->held);
}

TEST(numbering, two_users_of_one_shared_table_never_take_the_same_number) {
  memfs fs;
  dbf_store::create(fs, "/vou.dbf", vou_layout(), table_format::older);
  session one("/"), two("/");
  area& a = one.attach("vou", dbf_store::open(fs, "/vou.dbf", false));
  area& b = two.attach("vou", dbf_store::open(fs, "/vou.dbf", false));
  a.add_order({.name = "typno", .key = "TYPE+STR(NO,6)"});
  b.add_order({.name = "typno", .key = "TYPE+STR(NO,6)"});
  const number_scope by_tag{.tag = "typno", .prefix = "S"};
  // Both look at the empty table before either writes, so both are shown 1.
  const long long shown_a = propose_number(a, "NO", by_tag);
  const long long shown_b = propose_number(b, "NO", by_tag);
  EXPECT_EQ(shown_a, 1);
  EXPECT_EQ(shown_b, 1);
  EXPECT_EQ(next_number(a, "NO", by_tag, {{"TYPE", "S"}}, shown_a).number, 1);
  // b must pick up the row a has just appended, although its own tag was built before that row
  // existed.
  number_taken tb = next_number(b, "NO", by_tag, {{"TYPE", "S"}}, shown_b);
  EXPECT_EQ(tb.number, 2);
  EXPECT_TRUE(tb.changed);
  // Each side's tag holds the other's row too.
  EXPECT_EQ(next_number(a, "NO", by_tag, {{"TYPE", "S"}}).number, 3);
  b.set_order("typno");
  std::string seen;
  for (b.go_top(); !b.eof(); b.skip()) seen += std::to_string(b.get("NO").number().to_ll());
  EXPECT_EQ(seen, "123");
}

// Under a header lock its handle took before (a posting's hold), a number drawn or a
// row appended keeps that lock: only the holder gives it back.
TEST(numbering, a_header_lock_held_before_is_kept) {
  const std::vector<std::pair<const char*, std::function<void(area&)>>> writes = {
      {"next_number", [](area& a) { next_number(a, "NO", {}, {{"TYPE", "S"}}); }},
      {"append", [](area& a) { a.append({{"TYPE", "P"}, {"NO", 9}}); }},
  };
  for (const auto& [what, write] : writes) {
    // A new file system for each write, so each starts from an empty table with no locks.
    memfs fs;
    dbf_store::create(fs, "/vou.dbf", vou_layout(), table_format::older);
    session one("/"), two("/");
    area& a = one.attach("vou", dbf_store::open(fs, "/vou.dbf", false));
    area& b = two.attach("vou", dbf_store::open(fs, "/vou.dbf", false));
    a.lock_header();
    write(a);
    // The write goes through under the lock its own handle already holds.
    EXPECT_EQ(a.reccount(), 1u) << what;
    EXPECT_FALSE(b.data().try_lock_header()) << what << " gave back a header lock held before";
    a.data().unlock_header();
    // After the holder's own unlock the other handle gets the lock, so the write left no second
    // hold behind.
    EXPECT_TRUE(b.data().try_lock_header()) << what;
    b.data().unlock_header();
  }
}

}  // namespace
}  // namespace vemo::table
