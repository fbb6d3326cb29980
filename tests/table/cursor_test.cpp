/*
 * Checks that a cursor_store keeps its rows in order under numbers from 1, and keeps memo texts
 * apart from the rows. A row is raw record bytes: a flag, CODE, then a slot that leads to the memo
 * text. memo_put changes only the record in the caller's hands, so a test must add or save that
 * record afterwards for the row to show the new memo.
 */
#include "table/cursor.h"

#include <gtest/gtest.h>

namespace vemo::table {
namespace {

// A record is 8 bytes: the flag at 0, CODE at 1 to 3, NOTE at 4 to 7. The helpers and the bad slot
// below use these positions as plain numbers.
structure layout() {
  structure s;
  s.add("CODE", 'C', 3);
  s.add("NOTE", 'M', 4);
  return s;
}

// A record with code c; deleted when del.
std::string rec(const structure& s, std::string c, bool del = false) {
  std::string r(static_cast<size_t>(s.record_length()), ' ');
  r[0] = del ? '*' : ' ';
  c.resize(3, ' ');
  r.replace(1, 3, c);
  return r;
}

std::string codes(cursor_store& c) {
  std::string out, r;
  for (uint32_t i = 1; i <= c.count(); ++i) {
    c.load(i, r);
    out += r.substr(1, 3);
    out += '|';
  }
  return out;
}

TEST(cursor_store, rows_in_order_with_insert_and_range_checks) {
  cursor_store c("t", layout());
  const structure& s = c.layout();
  EXPECT_EQ(c.add(rec(s, "A")), 1u);
  EXPECT_EQ(c.add(rec(s, "C")), 2u);
  // A, C becomes A, B, C, then 0, A, B, C; with four rows, 5 is the next free number.
  c.insert(2, rec(s, "B"));
  c.insert(1, rec(s, "0"));
  c.insert(5, rec(s, "D"));  // one past the end appends
  EXPECT_EQ(codes(c), "0  |A  |B  |C  |D  |");
  c.save(3, rec(s, "X"));
  EXPECT_EQ(codes(c), "0  |A  |X  |C  |D  |");

  std::string r;
  EXPECT_THROW(c.load(0, r), table_error);
  EXPECT_THROW(c.load(6, r), table_error);
  EXPECT_THROW(c.save(6, rec(s, "Y")), table_error);
  // With five rows 6 would still append, but 7 would leave a gap.
  EXPECT_THROW(c.insert(7, rec(s, "Y")), table_error);
  EXPECT_THROW(c.add("short"), table_error);
  EXPECT_EQ(c.count(), 5u);
}

TEST(cursor_store, memos_survive_copies_pack_and_zap) {
  cursor_store c("t", layout());
  const structure& s = c.layout();
  const field& note = s[1];
  std::string a = rec(s, "A"), b = rec(s, "B", true), d = rec(s, "D");
  EXPECT_EQ(c.memo_get(a, note), "");
  c.memo_put(a, note, "first text");
  c.memo_put(b, note, "deleted row");
  std::string copy = a;  // a raw copy shares the slot
  c.memo_put(d, note, "");
  // The deleted B goes in first, so pack must move all the rows after it down by one.
  c.add(b);
  c.add(a);
  c.add(copy);
  c.add(d);
  c.memo_put(copy, note, "changed copy");  // a new slot: row 2 keeps its text
  c.save(3, copy);

  EXPECT_TRUE(c.pack());
  EXPECT_EQ(codes(c), "A  |A  |D  |");
  std::string r;
  c.load(1, r);
  EXPECT_EQ(c.memo_get(r, note), "first text");
  c.load(2, r);
  EXPECT_EQ(c.memo_get(r, note), "changed copy");
  c.load(3, r);
  EXPECT_EQ(c.memo_get(r, note), "");
  EXPECT_FALSE(c.pack());

  std::string bad = rec(s, "Z");
  // Puts 9 in NOTE, more than the few memos put here. The length 4 is given because the text holds
  // zero bytes.
  bad.replace(4, 4, std::string("\x09\x00\x00\x00", 4));
  EXPECT_THROW(c.memo_get(bad, note), table_error);

  c.zap();
  EXPECT_EQ(c.count(), 0u);
  EXPECT_EQ(c.add(rec(s, "N")), 1u);
}

TEST(cursor_store, refuses_narrow_memo_columns) {
  structure s;
  s.add("NOTE", 'M', 2);
  EXPECT_THROW(cursor_store("t", s), table_error);
}

}  // namespace
}  // namespace vemo::table
