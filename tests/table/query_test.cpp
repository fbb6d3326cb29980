/*
 * Runs the query functions over small in-memory cursors and compares each result, flattened to one
 * string, with an expected literal. Sessions are opened on a folder that does not exist, so the
 * data comes from the cursors or, for the fixed-width file, from a memory file system. Functions
 * that build a result take the session, a source area and a new alias, while the lookups are also
 * checked for what they do to the area's position and current order.
 */
#include "table/query.h"

#include <gtest/gtest.h>

#include "table/format/memfs.h"

namespace vemo::table {
namespace {

structure lines_layout() {
  structure s;
  s.add("ACT", 'C', 3);
  s.add("TYPE", 'C', 1);
  s.add("AMT", 'N', 8, 2);
  s.add("NOTE", 'M', 4);
  return s;
}

struct line {
  const char* act;
  const char* type;
  const char* amt;
};

// NOTE repeats ACT, so a memo that went missing or came from the wrong row shows up in a dump.
area& lines(session& s, std::string_view alias, const std::vector<line>& rows) {
  area& a = s.create_cursor(alias, lines_layout());
  for (const line& l : rows)
    a.append({{"ACT", l.act}, {"TYPE", l.type}, {"AMT", decimal::parse(l.amt)}, {"NOTE", l.act}});
  return a;
}

// For blank or empty text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// string is erased.
std::string trim(std::string t) {
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The rows of a, as "col,col;" with text trimmed and numbers as written.
std::string dump(area& a) {
  // The walk follows the area's current order and leaves it at end of file, so callers that need a
  // position set it again afterwards.
  std::string out;
  for (a.go_top(); !a.eof(); a.skip()) {
    for (size_t i = 0; i < a.layout().size(); ++i) {
      value v = a.get(i);
      out += v.type() == value::kind::number ? v.number().str() : trim(v.text());
      out += i + 1 < a.layout().size() ? "," : ";";
    }
  }
  return out;
}

const std::vector<line> sample = {
    {"B01", "S", "10.50"}, {"A01", "P", "3.25"}, {"B01", "P", "1.00"},
    {"A01", "S", "2.00"},  {"C01", "S", "99.99"}, {"B01", "S", "0.50"},
};

TEST(query, distinct_and_group_sum) {
  session s("/nonexistent");
  area& src = lines(s, "vou", sample);
  // Row 5 is the only C01 row, so once it is deleted C01 must be absent from the results below.
  src.go(5);
  src.delete_row();
  area& d = distinct(s, src, "acts", {"ACT"});
  // The first source row is B01, so this also checks that the result comes out sorted.
  EXPECT_EQ(dump(d), "A01;B01;");
  EXPECT_EQ(&s.current(), &d);
  area& d2 = distinct(s, src, "pairs", {"TYPE", "ACT"},
                      [](const area& a) { return a.get("AMT").number() > decimal(1); });
  EXPECT_EQ(dump(d2), "P,A01;S,A01;S,B01;");

  area& g = group_sum(s, src, "bal", {"ACT"}, {"AMT"});
  // The source column is 8 wide; the sum gets a wider one because a total can outgrow its addends.
  EXPECT_EQ(g.layout()[1].len, 20);
  EXPECT_EQ(dump(g), "A01,5.25;B01,12.00;");
  // The first condition picks source rows and the second picks finished groups. B01,S sums 10.50 +
  // 0.50 = 11.00 and stays, while B01,P at 1.00 is dropped; testing single rows against 5 would
  // have given 10.50.
  area& g2 = group_sum(
      s, src, "bal", {"ACT", "TYPE"}, {"AMT"}, [](const area& a) { return trim(a.get("ACT").text()) != "A01"; },
      [](const area& a) { return a.get("AMT").number() > decimal(5); });
  EXPECT_EQ(dump(g2), "B01,S,11.00;");
  EXPECT_EQ(g2.reccount(), 1u);
  EXPECT_THROW(group_sum(s, src, "bad", {"ACT"}, {"TYPE"}), table_error);
  EXPECT_THROW(distinct(s, src, "bad", {"NOPE"}), table_error);
}

TEST(query, lookups_joins_and_existence) {
  session s("/nonexistent");
  area& vou = lines(s, "vou", sample);
  structure am;
  am.add("ACT", 'C', 3);
  am.add("NAME", 'C', 10);
  area& acts = s.create_cursor("actmst", am);
  acts.append({{"ACT", "A01"}, {"NAME", "Cash"}});
  acts.append({{"ACT", "B01"}, {"NAME", "Bank"}});
  acts.append({{"ACT", "B01"}, {"NAME", "Bank two"}});
  acts.add_order({.name = "act", .key = "ACT"});

  EXPECT_TRUE(lookup(acts, "act", "B01"));
  EXPECT_EQ(acts.recno(), 2u);
  EXPECT_EQ(acts.current_order(), nullptr);  // the order is put back
  EXPECT_FALSE(lookup(acts, "act", "C01"));
  EXPECT_TRUE(acts.eof());
  EXPECT_EQ(trim(acts.get("NAME").text()), "");  // the left lookup's blank row

  acts.go(3);
  EXPECT_TRUE(has_key(acts, "ACT", "A01"));
  EXPECT_FALSE(has_key(acts, "ACT", "Z"));
  EXPECT_EQ(acts.recno(), 3u);
  vou.go(4);
  EXPECT_TRUE(any(vou, [](const area& a) { return a.get("TYPE").text() == "P"; }));
  EXPECT_FALSE(any(vou, [](const area& a) { return a.get("ACT").text() == "Z01"; }));
  EXPECT_EQ(vou.recno(), 4u);  // the position is kept

  auto by_act = [](const area& a) { return a.get("ACT"); };
  // C01 has no partner in actmst and drops out of this inner join, while each B01 row yields two
  // rows, one per match.
  area& inner = join(s, "j", vou, acts, "act", by_act, {"vou.ACT", "NAME", "AMT"}, false,
                     [](const area& a) { return a.get("TYPE").text() == "S"; });
  EXPECT_EQ(dump(inner), "B01,Bank,10.50;B01,Bank two,10.50;A01,Cash,2.00;B01,Bank,0.50;B01,Bank two,0.50;");
  area& left = join(s, "j", vou, acts, "act", by_act, {"ACT", "actmst.NAME"}, true,
                    [](const area& a) { return a.get("TYPE").text() == "S"; });
  EXPECT_EQ(dump(left), "B01,Bank;B01,Bank two;A01,Cash;C01,;B01,Bank;B01,Bank two;");
  EXPECT_THROW(join(s, "j", vou, acts, "act", by_act, {"x.ACT"}, true), table_error);
  // Both columns would be called ACT in the result, which is refused.
  EXPECT_THROW(join(s, "j", vou, acts, "act", by_act, {"ACT", "actmst.ACT"}, true), table_error);
}

TEST(query, union_copy_sort_and_append) {
  session s("/nonexistent");
  area& a = lines(s, "a", {{"A01", "S", "1"}, {"B01", "S", "2"}});
  structure other;
  other.add("AMT", 'N', 8, 2);
  other.add("ACT", 'C', 3);
  other.add("EXTRA", 'C', 2);
  area& b = s.create_cursor("b", other);
  b.append({{"ACT", "Z01"}, {"AMT", 7}, {"EXTRA", "x"}});
  b.append({{"ACT", "Y01"}, {"AMT", 8}});
  b.go(1);
  b.delete_row();

  structure u;
  u.add("ACT", 'C', 3);
  u.add("AMT", 'N', 10, 2);
  u.add("TYPE", 'C', 1);
  // Columns are matched by name, not position: b holds AMT first, its EXTRA is ignored and its
  // missing TYPE comes out blank. The deleted Z01 row is skipped.
  EXPECT_EQ(dump(union_all(s, "u", u, {&a, &b})), "A01,1.00,S;B01,2.00,S;Y01,8.00,;");

  area& c = copy_to_cursor(s, a, "c", {"AMT", "NOTE"}, [](const area& x) { return x.recno() == 2; });
  EXPECT_EQ(dump(c), "2.00,B01;");

  area& srt = sort_into(s, a, "srt", {.name = "by", .key = "AMT", .descending = true},
                        {{.name = "act", .key = "ACT"}, {.name = "typ", .key = "TYPE+ACT"}});
  EXPECT_EQ(srt.current_order()->name(), "act");
  // Without an order the dump shows the physical row sequence, which is what the descending sort
  // determines.
  srt.set_order("");
  EXPECT_EQ(dump(srt), "B01,S,2.00,B01;A01,S,1.00,A01;");
  srt.set_order("act");
  EXPECT_TRUE(srt.seek("A01"));
  EXPECT_EQ(srt.recno(), 2u);
  EXPECT_NE(srt.find_order("typ"), nullptr);

  EXPECT_EQ(append_from(a, b), 1u);
  EXPECT_EQ(append_from(a, b, [](const area&) { return false; }), 0u);
  a.go_bottom();
  EXPECT_EQ(trim(a.get("ACT").text()), "Y01");
  EXPECT_EQ(a.get("AMT").number(), decimal(8));
  EXPECT_EQ(a.get("NOTE").text(), "");
}

TEST(query, append_sdf_fixed_width_lines) {
  session s("/nonexistent");
  area& a = s.create_cursor("t", lines_layout());
  // ACT(3) TYPE(1) AMT(8); the memo has no place.
  EXPECT_EQ(append_sdf(a, "A01S   12.50\r\nB02P1.5\nC\n\x1aignored"), 3u);
  // Short lines are accepted: 1.5 fills only part of its column, and C alone leaves TYPE blank and
  // AMT zero. Text from the 0x1A byte on is not read.
  EXPECT_EQ(dump(a), "A01,S,12.50,;B02,P,1.50,;C,,0.00,;");
  EXPECT_EQ(append_sdf(a, ""), 0u);
  try {
    append_sdf(a, "D01S    1.00\nE01Sabc\n");
    FAIL();
  } catch (const table_error& e) {
    EXPECT_NE(std::string(e.what()).find("Line 2"), std::string::npos) << e.what();
  }
  EXPECT_EQ(a.reccount(), 4u);  // the good line before it stays
  memfs fs;
  fs.put("/in.txt", "F01S       2\r\n");
  EXPECT_EQ(append_sdf(a, fs, "/in.txt"), 1u);
  a.go_bottom();
  EXPECT_EQ(a.get("AMT").number(), decimal(2));
  EXPECT_THROW(append_sdf(a, fs, "/missing.txt"), table_error);
  structure stamp;
  stamp.add("AT", 'T', 8);
  EXPECT_THROW(append_sdf(s.create_cursor("st", stamp), "x"), table_error);
}

}  // namespace
}  // namespace vemo::table
