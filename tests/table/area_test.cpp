/*
 * Checks how an area moves over its rows, filters and scans them, writes them, follows an order,
 * locks records and binds expressions. Most tests fill one small cursor with five() and then
 * compare positions and contents through code() and walk(). Both walk() and a scan move the
 * current row, so a check that depends on position has to place the area again first. The areas
 * are used by reference and belong to a session, which each test declares first.
 */
#include "table/area.h"

#include <gtest/gtest.h>

#include "table/cursor.h"
#include "table/session.h"

namespace vemo::table {
namespace {

// One column of each type, so the blank row can be checked for each of them. The order counts too:
// get(size_t{1}) expects QTY in second place. QTY's width of 6 with 2 decimals decides which
// values round and which do not fit.
structure items_layout() {
  structure s;
  s.add("CODE", 'C', 4);
  s.add("QTY", 'N', 6, 2);
  s.add("ON", 'D', 8);
  s.add("OK", 'L', 1);
  s.add("NOTE", 'M', 4);
  return s;
}

// Cursor t with codes A..E; rows of `deleted` (1-based) marked deleted.
area& five(session& s, std::vector<uint32_t> deleted = {}) {
  // The alias is the same on each call, so a test that calls this twice must stop using the first
  // reference.
  area& a = s.create_cursor("t", items_layout());
  int n = 0;
  // QTY equals the record number, so a condition on QTY picks known rows: QTY > 1 leaves out row
  // 1.
  for (const char* c : {"A", "B", "C", "D", "E"}) a.append({{"CODE", c}, {"QTY", ++n}});
  for (uint32_t r : deleted) {
    a.go(r);
    a.delete_row();
  }
  // Appending and deleting move the current row. go_top() then lands on the first visible row,
  // which is B when row 1 is deleted.
  a.go_top();
  return a;
}

std::string code(const area& a) {
  // CODE comes back padded to its width of 4, so "A   " is cut to "A". A blank row gives an empty
  // string, and a value with no space is kept whole.
  std::string c = a.get("CODE").text();
  return c.substr(0, c.find(' '));
}

// Visible codes top to bottom, then bottom to top.
std::string walk(area& a) {
  std::string out;
  for (a.go_top(); !a.eof(); a.skip()) out += code(a);
  out += '/';
  // Stepping back from the first visible row sets bof but stays on that row, so only the flag can
  // end this loop. The eof test covers an area with nothing visible, where no row may be read.
  for (a.go_bottom(); !a.bof() && !a.eof(); a.skip(-1)) out += code(a);
  return out;
}

TEST(area, movement_skips_deleted_rows_with_eof_and_bof) {
  session s("/nonexistent");
  area& a = five(s, {2, 4});
  EXPECT_EQ(walk(a), "ACE/ECA");

  a.go_top();
  EXPECT_FALSE(a.bof());
  // The first step back only raises bof and keeps row 1; a second one from there throws.
  a.skip(-1);
  EXPECT_TRUE(a.bof());
  EXPECT_EQ(a.recno(), 1u);
  EXPECT_EQ(code(a), "A");
  EXPECT_THROW(a.skip(-1), table_error);
  // A skip counts visible rows, not record numbers: two steps from row 1 pass 3 and reach 5.
  a.skip(2);
  EXPECT_EQ(a.recno(), 5u);
  // Going too far is no error in itself. It stops at eof, where recno is reccount + 1, here 6, and
  // only a further skip throws.
  a.skip(10);
  EXPECT_TRUE(a.eof());
  EXPECT_EQ(a.recno(), 6u);
  EXPECT_THROW(a.skip(), table_error);
  // The blank row past the end.
  EXPECT_EQ(a.get("CODE").text(), "    ");
  EXPECT_EQ(a.get("QTY").number(), decimal(0));
  EXPECT_TRUE(a.get("ON").day().empty());
  EXPECT_FALSE(a.get("OK").logical());
  EXPECT_EQ(a.get("NOTE").text(), "");
  EXPECT_THROW(a.replace("CODE", "X"), table_error);
  EXPECT_THROW(a.delete_row(), table_error);
  a.skip(-1);
  EXPECT_EQ(a.recno(), 5u);
  // Only rows 3 and 1 are visible before row 5, so five steps back end at bof on row 1.
  a.skip(-5);
  EXPECT_TRUE(a.bof());
  EXPECT_EQ(a.recno(), 1u);

  // go() reaches any row, deleted ones too; a skip from there moves on.
  a.go(2);
  EXPECT_TRUE(a.deleted());
  EXPECT_EQ(code(a), "B");
  a.skip();
  EXPECT_EQ(code(a), "C");
  EXPECT_THROW(a.go(0), table_error);
  // 6 is the record number reported at eof, but go() does not accept it as a target.
  EXPECT_THROW(a.go(6), table_error);

  EXPECT_EQ(a.reccount(), 5u);
  EXPECT_EQ(a.count_visible(), 3u);
  EXPECT_EQ(code(a), "C");  // count_visible keeps the position
}

TEST(area, nothing_visible_means_eof_and_bof) {
  session s("/nonexistent");
  area& empty = s.create_cursor("e", items_layout());
  EXPECT_TRUE(empty.eof());
  EXPECT_TRUE(empty.bof());
  // With no rows, recno is still reccount + 1, which gives 1.
  EXPECT_EQ(empty.recno(), 1u);
  area& gone = five(s, {1, 2, 3, 4, 5});
  for (int bottom = 0; bottom < 2; ++bottom) {
    bottom ? gone.go_bottom() : gone.go_top();
    EXPECT_TRUE(gone.eof() && gone.bof());
    EXPECT_EQ(gone.recno(), 6u);
  }
  EXPECT_EQ(gone.count_visible(), 0u);
  // First row deleted: bof stays on the first visible row.
  area& a = five(s, {1});
  EXPECT_EQ(code(a), "B");
  a.skip(-1);
  EXPECT_TRUE(a.bof());
  EXPECT_EQ(code(a), "B");
}

TEST(area, filters_and_scans) {
  session s("/nonexistent");
  area& a = five(s, {3});
  a.set_filter(expr::compile("QTY > 1", a));
  EXPECT_EQ(walk(a), "BDE/EDB");
  EXPECT_EQ(a.count_visible(), 3u);
  // Text comparison in a filter follows the session's exact setting.
  a.set_filter(expr::compile("CODE = \"\"", a));
  EXPECT_EQ(a.count_visible(), 4u);
  s.set_exact(true);
  // The filter was not compiled or set again, so the exact setting is read when rows are tested,
  // not when the expression is compiled.
  EXPECT_EQ(a.count_visible(), 0u);
  s.set_exact(false);
  // A new filter replaces the old one instead of narrowing it. C is missing because row 3 is
  // deleted, D because of the predicate.
  a.set_filter([](const area& x) { return code(x) != "D"; });
  EXPECT_EQ(walk(a), "ABE/EBA");
  a.clear_filter();

  std::string seen;
  a.scan([&](area& x) { seen += code(x); },
         [](const area& x) { return x.get("QTY").number() != decimal(2); });
  EXPECT_EQ(seen, "ADE");
  EXPECT_TRUE(a.eof());
  // WHILE works from the current row.
  seen.clear();
  a.go(2);
  // The third argument selects rows and the fourth ends the scan. From row 2 it takes B, passes
  // deleted C, takes D, and stops on E because 5 < 5 fails, leaving the area there rather than at
  // eof.
  a.scan([&](area& x) { seen += code(x); }, {},
         [](const area& x) { return x.get("QTY").number() < decimal(5); });
  EXPECT_EQ(seen, "BD");
  EXPECT_EQ(code(a), "E");

  // A body that deletes and writes still visits every row once.
  seen.clear();
  // The area stands on E here, yet A comes first: a scan without a WHILE condition starts from the
  // top.
  a.scan([&](area& x) {
    seen += code(x);
    x.replace("OK", true);
    if (code(x) == "B") x.delete_row();
  });
  EXPECT_EQ(seen, "ABDE");
  EXPECT_EQ(walk(a), "ADE/EDA");

  EXPECT_TRUE(a.locate([](const area& x) { return code(x) == "D"; }));
  EXPECT_EQ(a.recno(), 4u);
  // B was deleted by the scan above, so locate() finds nothing and leaves the area at eof.
  EXPECT_FALSE(a.locate([](const area& x) { return code(x) == "B"; }));
  EXPECT_TRUE(a.eof());
}

TEST(area, replace_writes_all_columns_or_none) {
  session s("/nonexistent");
  area& a = five(s);
  a.go(2);
  // QTY keeps two decimals, so 12.345 is stored as 12.35.
  a.replace({{"qty", decimal::parse("12.345")}, {"ON", date(2024, 4, 1)}, {"note", "text"}});
  EXPECT_EQ(a.get("QTY").number(), decimal::parse("12.35"));
  EXPECT_EQ(a.get("ON").day(), date(2024, 4, 1));
  EXPECT_EQ(a.get("NOTE").text(), "text");
  EXPECT_EQ(a.get(size_t{1}).number(), decimal::parse("12.35"));

  // An unknown column or a value that does not fit: nothing is written.
  EXPECT_THROW(a.replace({{"CODE", "Z"}, {"NOPE", 1}}), table_error);
  // 1000000 needs seven places and QTY has six. CODE stands first in both lists, so writing column
  // by column would already have left "Z" behind.
  EXPECT_THROW(a.replace({{"CODE", "Z"}, {"QTY", 1000000}}), table_error);
  EXPECT_THROW(a.get("NOPE"), table_error);
  a.go_top();
  a.go(2);
  EXPECT_EQ(code(a), "B");
  EXPECT_EQ(a.get("QTY").number(), decimal::parse("12.35"));

  a.append_blank();
  EXPECT_EQ(a.recno(), 6u);
  EXPECT_EQ(a.get("CODE").text(), "    ");
  a.delete_row();
  EXPECT_TRUE(a.deleted());
  a.recall();
  EXPECT_FALSE(a.deleted());
  EXPECT_EQ(a.count_visible(), 6u);
  a.go(1);
  a.delete_row();
  // Packing removes row 1 for good and renumbers the rest, so B becomes row 1 and the area stands
  // on it.
  a.pack();
  EXPECT_EQ(a.reccount(), 5u);
  EXPECT_EQ(code(a), "B");
  a.zap();
  EXPECT_EQ(a.reccount(), 0u);
  EXPECT_TRUE(a.eof());
}

TEST(area, insert_blank_moves_later_rows_and_their_keys) {
  session s("/nonexistent");
  area& a = five(s);
  // The order exists before the insert, so its entries for rows 3 to 5 have to be renumbered along
  // with the rows.
  a.add_order({.name = "code", .key = "CODE"});
  a.insert_blank(3);
  EXPECT_EQ(a.recno(), 3u);
  a.replace("CODE", "BB");
  a.set_order("");
  EXPECT_EQ(walk(a), "ABBBCDE/EDCBBBA");
  a.set_order("code");
  // C was row 3 and is now row 4; a stale entry would lead to the new BB row.
  EXPECT_TRUE(a.seek("C"));
  EXPECT_EQ(a.recno(), 4u);
}

TEST(area, scatter_and_gather) {
  session s("/nonexistent");
  area& a = five(s);
  a.go(1);
  a.replace("NOTE", "memo of A");
  row r = a.scatter();
  EXPECT_EQ(r.count("NOTE"), 0u);
  EXPECT_EQ(r.at("QTY").number(), decimal(1));
  row m = a.scatter(true);
  EXPECT_EQ(m.at("NOTE").text(), "memo of A");

  a.go(2);
  m["code"] = value("Q");  // names match case-insensitively
  // gather() passes over a name that is no column, where replace() throws.
  m["NOT_A_COLUMN"] = value(5);
  a.gather(m);
  EXPECT_EQ(code(a), "Q");
  EXPECT_EQ(a.get("NOTE").text(), "");  // memo left alone without `memo`
  a.gather(m, true);
  EXPECT_EQ(a.get("NOTE").text(), "memo of A");
}

// A shared table whose record lock is busy for the first `busy` attempts.
class shared_cursor : public cursor_store {
 public:
  using cursor_store::cursor_store;
  bool exclusive() const override { return false; }
  bool try_lock_record(uint32_t) override {
    // The count runs on across calls and is compared with `busy`, so a test sets it back to 0
    // before measuring a new write.
    ++tries;
    if (tries <= busy) return false;
    held = true;
    return true;
  }
  void unlock_record(uint32_t) override { held = false; }
  int busy = 0;
  int tries = 0;
  bool held = false;
};

TEST(area, shared_writes_take_the_record_lock_with_bounded_retry) {
  session s("/nonexistent");
  s.set_retry({.attempts = 3, .delay = std::chrono::milliseconds(1)});
  auto owned = std::make_unique<shared_cursor>("sh", items_layout());
  // Taken before ownership moves to the session; the object itself stays where it is, so the test
  // can still set and read its counters.
  shared_cursor& st = *owned;
  area& a = s.attach("sh", std::move(owned));
  a.append({{"CODE", "A"}});

  st.busy = 2;
  a.replace("CODE", "B");
  EXPECT_EQ(st.tries, 3);
  EXPECT_FALSE(st.held);
  EXPECT_EQ(code(a), "B");

  st.tries = 0;
  st.busy = 5;
  try {
    a.replace("CODE", "C");
    FAIL();
  } catch (const table_error& e) {
    EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos);
  }
  // `busy` exceeds the three attempts allowed, so each is refused, the write gives up and the row
  // keeps B.
  EXPECT_EQ(st.tries, 3);
  EXPECT_EQ(code(a), "B");
}

TEST(area, expressions_bind_own_columns_and_other_aliases) {
  session s("/nonexistent");
  area& a = five(s);
  area& b = s.create_cursor("other", items_layout());
  b.append({{"CODE", "ZZ"}, {"QTY", 7}});
  a.go(3);
  expr own = expr::compile("CODE+CODE", a);
  // Column values keep their padding inside an expression, so two CODE values of 4 make a text of
  // 8.
  EXPECT_EQ(own.eval(a).text(), "C   C   ");
  EXPECT_EQ(own.type().len, 8);
  expr far = expr::compile("other.CODE+t.code", a);
  EXPECT_EQ(far.eval(a).text(), "ZZ  C   ");
  EXPECT_THROW(expr::compile("nosuch.CODE", a), table_error);
  EXPECT_THROW(expr::compile("NOPE", a), table_error);
  EXPECT_EQ(a.recno("other"), 1);
  // The alias reopened on a table whose columns lie elsewhere.
  structure moved;
  moved.add("QTY", 'N', 3);
  moved.add("CODE", 'C', 2);
  s.create_cursor("other", moved).append({{"CODE", "YY"}});
  // `far` is not compiled again. It finds CODE in the new table, now second and 2 wide, so "YY" is
  // joined to "C   ".
  EXPECT_EQ(far.eval(a).text(), "YYC   ");
  s.close("other");
  EXPECT_THROW(far.eval(a), table_error);
}

TEST(area, append_from_copies_alike_columns_as_bytes_and_converts_the_others) {
  session s("/nonexistent");
  structure from_l, to_l;
  from_l.add("CODE", 'C', 4);
  from_l.add("AMT", 'N', 10, 2);
  from_l.add("ON", 'D', 8);
  from_l.add("NAME", 'C', 6);
  from_l.add("QTY", 'N', 8, 3);
  from_l.add("NOTE", 'M', 4);
  to_l.add("QTY", 'N', 10, 2);  // another size: converted
  to_l.add("CODE", 'C', 4);
  to_l.add("NAME", 'C', 10);    // wider: padded
  to_l.add("ON", 'D', 8);
  to_l.add("AMT", 'N', 10, 2);
  to_l.add("NOTE", 'M', 4);
  area& from = s.create_cursor("f", from_l);
  area& to = s.create_cursor("t", to_l);
  from.append({{"CODE", value("A1")},
               {"AMT", value(base::decimal::val("-12.50"))},
               {"ON", value(date(2024, 5, 31))},
               {"NAME", value("RAM")},
               {"QTY", value(base::decimal::val("1.235"))},
               {"NOTE", value("a longer note")}});
  std::vector<std::pair<size_t, size_t>> cols;
  for (size_t i = 0; i < to_l.size(); ++i)
    cols.emplace_back(i, static_cast<size_t>(from.column(to_l[i].name)));
  to.append_from(from, cols);
  // The same call again adds a second row; nothing is matched or overwritten.
  to.append_from(from, cols);
  ASSERT_EQ(to.reccount(), 2u);
  for (uint32_t r : {1u, 2u}) {
    to.go(r);
    EXPECT_EQ(to.text("CODE"), "A1");
    EXPECT_EQ(to.text("NAME"), "RAM");
    EXPECT_EQ(to.get("AMT").number(), base::decimal::val("-12.50"));
    EXPECT_EQ(to.get("QTY").number(), base::decimal::val("1.24"));
    EXPECT_EQ(to.day("ON"), date(2024, 5, 31));
    EXPECT_EQ(to.get("NOTE").text(), "a longer note");
  }
  // A blank source row copies as blank.
  from.append_blank();
  // `from` now has two rows, so this adds A1 once more and then the blank one. The checks read
  // `to` where the call leaves it.
  to.append_from(from, cols);
  EXPECT_EQ(to.text("CODE"), "");
  EXPECT_TRUE(to.get("AMT").number().is_zero());
  EXPECT_TRUE(to.day("ON").empty());
}

}  // namespace
}  // namespace vemo::table
