#include "table/order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "table/area.h"
#include "table/codec.h"
#include "table/format/dbf.h"
#include "table/format/key.h"
#include "table/format/memfs.h"
#include "table/session.h"

namespace vemo::table {
namespace {

structure rows_layout() {
  structure s;
  s.add("CODE", 'C', 3);
  s.add("QTY", 'N', 4);
  s.add("ON", 'D', 8);
  return s;
}

area& table_of(session& s, const std::vector<std::string>& codes) {
  area& a = s.create_cursor("t", rows_layout());
  int n = 0;
  for (const std::string& c : codes) a.append({{"CODE", c}, {"QTY", ++n}});
  return a;
}

// Record numbers in the current order, top to bottom.
std::vector<uint32_t> walk(area& a) {
  std::vector<uint32_t> out;
  for (a.go_top(); !a.eof(); a.skip()) out.push_back(a.recno());
  return out;
}
using rows = std::vector<uint32_t>;

TEST(order, seek_partial_exact_and_soft) {
  session s("/nonexistent");
  area& a = table_of(s, {"AB", "ABC", "B", "AB"});
  a.add_order({.name = "code", .key = "CODE"});
  a.add_order({.name = "coded", .key = "CODE", .descending = true});
  EXPECT_THROW(a.seek("AB"), table_error);  // no order yet
  a.set_order("CODE");
  EXPECT_EQ(walk(a), (rows{1, 4, 2, 3}));

  struct seek_case {
    const char* tag;
    bool exact;
    const char* key;
    bool found;
    uint32_t at;       // row after the seek, 0 = eof
    uint32_t near_at;  // row after a soft seek
  };
  const seek_case cases[] = {
      {"code", false, "AB", true, 1, 1},   {"code", false, "ABC", true, 2, 2},
      {"code", false, "A", true, 1, 1},    {"code", false, "", true, 1, 1},
      {"code", false, "AC", false, 0, 3},  {"code", false, "C", false, 0, 0},
      {"code", false, "ABCD", false, 0, 3},
      {"code", true, "A", false, 0, 1},    {"code", true, "AB", true, 1, 1},
      {"code", true, "AB    ", true, 1, 1}, {"code", true, "ABC", true, 2, 2},
      {"coded", false, "AB", true, 2, 2},  {"coded", false, "AB ", true, 4, 4},
      {"coded", false, "AC", false, 0, 2}, {"coded", false, "AA", false, 0, 0},
      {"coded", false, "C", false, 0, 3},  {"coded", true, "A", false, 0, 0},
  };
  for (const seek_case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " '" + c.key + "' exact " + std::to_string(c.exact));
    s.set_exact(c.exact);
    a.set_order(c.tag);
    EXPECT_EQ(a.seek(c.key), c.found);
    EXPECT_EQ(a.found(), c.found);
    EXPECT_EQ(a.eof() ? 0u : a.recno(), c.at);
    EXPECT_EQ(a.seek(c.key, true), c.found);
    EXPECT_EQ(a.eof() ? 0u : a.recno(), c.near_at);
  }
  s.set_exact(false);
  a.set_order("code");
  // A deleted row is passed over; the next row of the key is found.
  a.go(1);
  a.delete_row();
  EXPECT_TRUE(a.seek("AB"));
  EXPECT_EQ(a.recno(), 4u);
  EXPECT_THROW(a.seek(5), table_error);
  EXPECT_THROW(a.set_order("nope"), table_error);
}

TEST(order, numbers_dates_and_movement_in_order) {
  session s("/nonexistent");
  area& a = table_of(s, {"A", "B", "C", "D"});
  const int qty[] = {30, -5, 12, 0};
  const date on[] = {date(2024, 3, 31), date(), date(2023, 4, 1), date(2024, 4, 1)};
  for (uint32_t r = 1; r <= 4; ++r) {
    a.go(r);
    a.replace({{"QTY", qty[r - 1]}, {"ON", on[r - 1]}});
  }
  a.add_order({.name = "qty", .key = "QTY"});
  a.add_order({.name = "on", .key = "ON"});
  a.add_order({.name = "qtyd", .key = "QTY", .descending = true});
  a.set_order("qty");
  EXPECT_EQ(walk(a), (rows{2, 4, 3, 1}));
  EXPECT_TRUE(a.seek(12));
  EXPECT_EQ(a.recno(), 3u);
  EXPECT_FALSE(a.seek(13, true));
  EXPECT_EQ(a.recno(), 1u);
  a.skip(-2);
  EXPECT_EQ(a.recno(), 4u);
  a.go_bottom();
  EXPECT_EQ(a.recno(), 1u);
  a.skip();
  EXPECT_TRUE(a.eof());
  a.skip(-1);
  EXPECT_EQ(a.recno(), 1u);
  a.set_order("on");
  EXPECT_EQ(walk(a), (rows{2, 3, 1, 4}));  // the empty date first
  EXPECT_TRUE(a.seek(date(2024, 3, 31)));
  EXPECT_EQ(a.recno(), 1u);
  a.set_order("qtyd");
  EXPECT_EQ(walk(a), (rows{1, 3, 4, 2}));
  a.go_top();
  a.skip(-1);
  EXPECT_TRUE(a.bof());
  EXPECT_EQ(a.recno(), 1u);
  // Writing the key moves the row within the order; the pointer stays on it.
  a.go(3);
  a.replace("QTY", 99);
  EXPECT_EQ(a.recno(), 3u);
  a.skip();
  EXPECT_EQ(a.recno(), 1u);
}

TEST(order, unique_and_for_tags) {
  session s("/nonexistent");
  area& a = table_of(s, {"X", "Y", "X", "Y", "X"});
  a.add_order({.name = "u", .key = "CODE", .unique = true});
  a.add_order({.name = "big", .key = "CODE", .for_expr = "QTY > 2"});
  a.add_order({.name = "odd", .key = "QTY",
               .for_fn = [](const area& x) { return x.get("QTY").number().to_ll() % 2 == 1; }});
  a.set_order("u");
  EXPECT_EQ(walk(a), (rows{1, 2}));
  // The row standing for X takes another key: the next row with X comes in.
  a.go(1);
  a.replace("CODE", "Z");
  EXPECT_EQ(walk(a), (rows{3, 2, 1}));
  // A later row with an existing key stays out; an earlier one replaces it.
  a.append({{"CODE", "Y"}, {"QTY", 9}});
  EXPECT_EQ(walk(a), (rows{3, 2, 1}));
  a.go(1);
  a.replace("CODE", "X");
  EXPECT_EQ(walk(a), (rows{1, 2}));
  // The key's row deleted: the key is hidden (set deleted), not replaced.
  a.go(1);
  a.delete_row();
  EXPECT_EQ(walk(a), (rows{2}));

  a.set_order("big");
  EXPECT_EQ(walk(a), (rows{3, 5, 4, 6}));
  a.go(4);
  a.replace("QTY", 1);
  EXPECT_EQ(walk(a), (rows{3, 5, 6}));
  EXPECT_TRUE(a.seek("Y"));  // row 4 left the tag
  EXPECT_EQ(a.recno(), 6u);
  a.set_order("odd");
  EXPECT_EQ(walk(a), (rows{4, 3, 5, 6}));
}

// The tags added together are the tags added one by one, entry for entry, in
// every direction and kind of key: plain columns (keyed from the bytes side by
// side), FOR and C++ keys and numbers (the general way), over many duplicates.
TEST(order, tags_added_together_match_tags_added_one_by_one) {
  const std::vector<tag_def> defs = {
      {.name = "code", .key = "CODE"},
      {.name = "coded", .key = "CODE", .descending = true},
      {.name = "ucode", .key = "CODE", .unique = true},
      {.name = "on", .key = "CODE+DTOS(ON)"},
      {.name = "qty", .key = "QTY"},
      {.name = "big", .key = "CODE", .for_expr = "QTY > 50"},
      {.name = "fn", .key_fn = [](const area& x) { return value(x.get("CODE").text() + "!"); },
       .key_len = 4},
  };
  auto fill = [](area& a, int n) {
    for (int i = 0; i < n; ++i) {
      changes row{{"CODE", std::string(1, char('A' + i * 7 % 5)) + char('0' + i % 3)},
                  {"QTY", i * 37 % 101}};
      if (i % 4) row.emplace_back("ON", base::date(2024, 4, 1) + static_cast<long>(i % 9));
      a.append(row);
      if (i % 11 == 0) a.delete_row();
    }
  };
  for (int n : {0, 5, 3000}) {
    SCOPED_TRACE(n);
    session s("/nonexistent");
    area& one = s.create_cursor("one", rows_layout());
    area& all = s.create_cursor("all", rows_layout());
    fill(one, n);
    fill(all, n);
    // A tag of a name already there is replaced, and stays current.
    all.add_order({.name = "code", .key = "QTY"});
    all.set_order("code");
    for (const tag_def& d : defs) one.add_order(d);
    all.add_orders(defs);
    ASSERT_EQ(all.orders().size(), defs.size());
    EXPECT_EQ(all.current_order()->def().key, "CODE");
    for (const tag_def& d : defs) {
      SCOPED_TRACE(d.name);
      one.set_order(d.name);
      all.set_order(d.name);
      EXPECT_EQ(walk(all), walk(one));
    }
    // They are kept up as any: a row appended and one rewritten.
    for (area* a : {&one, &all}) {
      a->append({{"CODE", "B1"}, {"QTY", 60}});
      if (n > 0) {
        a->go(1);
        a->replace("CODE", "A0");
      }
    }
    for (const tag_def& d : defs) {
      one.set_order(d.name);
      all.set_order(d.name);
      EXPECT_EQ(walk(all), walk(one)) << d.name;
    }
  }
}

// Records appended at once: in turn after the rows there, each in the tags, the
// area on the last; records of the wrong length are refused, none appended.
TEST(order, records_appended_at_once) {
  session s("/nonexistent");
  area& a = table_of(s, {"M"});
  a.add_order({.name = "code", .key = "CODE"});
  auto rec = [&](const std::string& code, int qty) {
    std::string r = blank_record(a.layout());
    encode(a.layout()[0], r, value(code), a.layout());
    encode(a.layout()[1], r, value(qty), a.layout());
    return r;
  };
  a.append_records(rec("Z", 2) + rec("A", 3) + rec("M", 4));
  EXPECT_EQ(a.reccount(), 4u);
  EXPECT_EQ(a.recno(), 4u);
  EXPECT_EQ(a.get("CODE").text(), "M  ");
  a.set_order("code");
  EXPECT_EQ(walk(a), (rows{3, 1, 4, 2}));
  a.append_records("");
  EXPECT_EQ(a.reccount(), 4u);
  EXPECT_THROW(a.append_records(rec("Q", 1) + "x"), table_error);
  EXPECT_EQ(a.reccount(), 4u);
}

// ------------------------------------------------------------- property test

struct model_row {
  std::string code;
  int qty = 0;
  bool deleted = false;
};

std::string pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

std::string str4(int n) {
  std::string t = std::to_string(n);
  return std::string(4 - t.size(), ' ') + t;
}

// Expected entries of each tag, from the model.
std::vector<tag_entry> expected(const std::vector<model_row>& m, const std::string& tag) {
  std::vector<tag_entry> out;
  for (uint32_t r = 1; r <= m.size(); ++r) {
    const model_row& x = m[r - 1];
    if (tag == "code" || tag == "ucode") out.push_back({pad(x.code, 3), r});
    if (tag == "qtyd") out.push_back({encode_key(value(x.qty), 8), r});
    if (tag == "big" && x.qty > 50) out.push_back({pad(x.code, 3) + str4(x.qty), r});
  }
  std::sort(out.begin(), out.end());
  if (tag == "ucode")
    out.erase(std::unique(out.begin(), out.end(),
                          [](auto& a, auto& b) { return a.key == b.key; }),
              out.end());
  return out;
}

std::vector<tag_entry> stored(const order& o) {
  std::vector<tag_entry> out;
  for (auto e = o.entries().first(); e; e = o.entries().after(*e)) out.push_back(*e);
  return out;
}

// Random appends, writes, deletes, recalls, packs and (cursors) inserts; after each
// step every tag must equal a sort of the data.
void random_writes(area& a, bool cursor, int steps) {
  std::mt19937 rng(20240401);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* codes[] = {"A", "B", "AB", "C", "BA"};
  a.add_order({.name = "code", .key = "CODE"});
  a.add_order({.name = "qtyd", .key = "QTY", .descending = true});
  a.add_order({.name = "ucode", .key = "CODE", .unique = true});
  a.add_order({.name = "big", .key = "CODE+STR(QTY,4)", .for_expr = "QTY > 50"});
  std::vector<model_row> m;
  for (int step = 0; step < steps; ++step) {
    const int op = m.empty() ? 0 : pick(cursor ? 20 : 19);
    const uint32_t r = m.empty() ? 0 : static_cast<uint32_t>(pick(static_cast<int>(m.size())) + 1);
    if (op < 6) {
      model_row x{codes[pick(5)], pick(100)};
      a.append({{"CODE", x.code}, {"QTY", x.qty}});
      m.push_back(x);
    } else if (op < 11) {
      a.go(r);
      std::string c = codes[pick(5)];
      a.replace("CODE", c);
      m[r - 1].code = c;
    } else if (op < 15) {
      a.go(r);
      int q = pick(100);
      a.replace({{"QTY", q}, {"CODE", m[r - 1].code}});
      m[r - 1].qty = q;
    } else if (op < 17) {
      a.go(r);
      a.delete_row();
      m[r - 1].deleted = true;
    } else if (op < 18) {
      a.go(r);
      a.recall();
      m[r - 1].deleted = false;
    } else if (op < 19) {
      a.pack();
      std::erase_if(m, [](const model_row& x) { return x.deleted; });
    } else {
      a.insert_blank(r);
      m.insert(m.begin() + (r - 1), model_row{"", 0});
    }
    for (const char* tag : {"code", "qtyd", "ucode", "big"}) {
      SCOPED_TRACE("step " + std::to_string(step) + " tag " + tag);
      const order& o = *a.find_order(tag);
      auto want = expected(m, tag);
      ASSERT_EQ(stored(o), want);
      if (step % 50 != 0) continue;
      // Movement in the order shows the same rows less the deleted ones.
      std::vector<uint32_t> visible;
      for (const tag_entry& e : want)
        if (!m[e.recno - 1].deleted) visible.push_back(e.recno);
      if (o.def().descending) std::reverse(visible.begin(), visible.end());
      a.set_order(tag);
      ASSERT_EQ(walk(a), visible);
      std::vector<uint32_t> back;
      for (a.go_bottom(); !a.eof() && !a.bof(); a.skip(-1)) back.push_back(a.recno());
      std::reverse(back.begin(), back.end());
      ASSERT_EQ(back, visible);
      a.set_order("");
    }
  }
}

TEST(order, upkeep_matches_a_sort_of_the_data_in_a_cursor) {
  session s("/nonexistent");
  random_writes(s.create_cursor("t", rows_layout()), true, 600);
}

TEST(order, upkeep_matches_a_sort_of_the_data_in_a_table_file) {
  memfs fs;
  session s("/nonexistent");
  area& a = s.attach("t", dbf_store::create(fs, "/t.dbf", rows_layout(), table_format::older));
  random_writes(a, false, 300);
}

}  // namespace
}  // namespace vemo::table
