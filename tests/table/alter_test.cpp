/*
 * Tests the column changes and the table copy on a small in-memory table, for both the older and
 * the vfp file format. The parameterised tests start from the same three rows, whose values are
 * chosen to hit rounding, padding, deletion and width limits, and read results back through one
 * cell reader. Changes work on the open store in place and need it opened exclusively, while a
 * copy writes a second file and leaves its source alone.
 */
#include "table/alter.h"

#include <gtest/gtest.h>

#include "table/codec.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

decimal num(const char* s) { return decimal::parse(s); }

// t.dbf: CODE C(4), AMT N(8,2), BNO C(6), DAY D, NOTE M; three rows, the second deleted.
std::unique_ptr<dbf_store> sample(memfs& fs, table_format fmt) {
  structure s;
  s.add("code", 'C', 4);
  s.add("amt", 'N', 8, 2);
  s.add("bno", 'C', 6);
  s.add("day", 'D', 8);
  s.add("note", 'M', 10);
  auto t = dbf_store::create(fs, "t.dbf", s, fmt);
  const structure& l = t->layout();
  const char* bnos[] = {"12.5", "INV/23", "  45"};
  const char* amts[] = {"1234.56", "-0.05", "99999.99"};
  // Row 2 is the awkward one: deleted, a negative amount that rounds at its last digit, and a
  // number text that does not start with a digit.
  for (int i = 0; i < 3; ++i) {
    std::string rec = blank_record(l);
    encode(l[0], rec, value(std::string("A").append(std::to_string(i + 1))), l);
    encode(l[1], rec, value(num(amts[i])), l);
    encode(l[2], rec, value(bnos[i]), l);
    encode(l[3], rec, value(date(2024, 4, 1 + i)), l);
    // The memo goes in before the record is added, because memo_put also changes `rec`, which must
    // hold its link to the text.
    t->memo_put(rec, l[4], "memo " + std::to_string(i + 1));
    if (i == 1) rec[0] = '*';
    t->add(rec);
  }
  return t;
}

// The cell of record `r` in column `name`, memo text included. The column must exist: find gives
// -1 for an unknown name, which the cast would turn into a huge index.
value col(dbf_store& t, uint32_t r, std::string_view name) {
  std::string rec;
  t.load(r, rec);
  const field& f = t.layout()[static_cast<size_t>(t.layout().find(name))];
  if (is_memo_type(f.type)) return value(t.memo_get(rec, f));
  return decode(f, rec, t.layout());
}

// The parameter is the file format, so each TEST_P body runs once per format.
class alter : public ::testing::TestWithParam<table_format> {};

TEST_P(alter, add_column_with_initial_value_keeps_rows_memos_and_deletions) {
  memfs fs;
  auto t = sample(fs, GetParam());
  field f{"UP_INV", 'N', 3};
  add_column(*t, f, value(0));
  ASSERT_EQ(t->count(), 3u);
  EXPECT_EQ(t->layout().width("up_inv"), 3);
  EXPECT_EQ(t->layout().width("missing"), 0);
  for (uint32_t r = 1; r <= 3; ++r) {
    EXPECT_EQ(col(*t, r, "UP_INV"), value(0));
    EXPECT_EQ(col(*t, r, "NOTE"), value("memo " + std::to_string(r)));
  }
  std::string rec;
  t->load(2, rec);
  EXPECT_EQ(rec[0], '*');
  add_column(*t, field{"FLAG", 'L', 1});
  EXPECT_EQ(col(*t, 1, "FLAG"), value(false));
  add_column(*t, field{"EXTRA", 'M', 10}, value("same for all"));
  EXPECT_EQ(col(*t, 3, "EXTRA"), value("same for all"));
  EXPECT_THROW(add_column(*t, field{"CODE", 'C', 2}), table_error);
  // 100 needs three digits and N(2) holds two, so the addition is refused and the layout must not
  // keep the column.
  EXPECT_THROW(add_column(*t, field{"BIG", 'N', 2}, value(100)), table_error);
  EXPECT_EQ(t->layout().find("BIG"), -1);
  // Closed first, so that the checks below read what reached the file: the five original columns
  // plus three added.
  t.reset();
  auto again = dbf_store::open(fs, "t.dbf", false);
  EXPECT_EQ(again->layout().size(), 8u);
  EXPECT_EQ(again->format(), GetParam());
  EXPECT_EQ(col(*again, 3, "AMT"), value(num("99999.99")));
}

TEST_P(alter, change_column_keeps_values_as_the_new_type_holds_them) {
  memfs fs;
  auto t = sample(fs, GetParam());
  change_column(*t, "code", 'C', 10);
  EXPECT_EQ(col(*t, 1, "CODE"), value("A1        "));
  // Going from two decimals to one rounds halves away from zero: 1234.56 gives 1234.6 and -0.05
  // gives -0.1.
  change_column(*t, "amt", 'N', 10, 1);
  EXPECT_EQ(col(*t, 1, "AMT"), value(num("1234.6")));
  EXPECT_EQ(col(*t, 2, "AMT"), value(num("-0.1")));
  // "12.5" is read as 12.5 and rounds to 13 without decimals; "INV/23" has no leading number and
  // gives 0.
  change_column(*t, "bno", 'N', 10);  // VAL() rules
  EXPECT_EQ(col(*t, 1, "BNO"), value(num("13")));
  EXPECT_EQ(col(*t, 2, "BNO"), value(num("0")));
  EXPECT_EQ(col(*t, 3, "BNO"), value(num("45")));
  change_column(*t, "amt", 'C', 8);  // STR() rules
  EXPECT_EQ(col(*t, 1, "AMT"), value("  1234.6"));
  change_column(*t, "day", 'C', 10);
  EXPECT_EQ(col(*t, 3, "DAY"), value("03/04/2024"));
  change_column(*t, "day", 'D', 8);
  EXPECT_EQ(col(*t, 3, "DAY"), value(date(2024, 4, 3)));
  EXPECT_EQ(col(*t, 2, "NOTE"), value("memo 2"));
  change_column(*t, "note", 'C', 5);  // memo text into a column, cut
  EXPECT_EQ(col(*t, 2, "NOTE"), value("memo "));
  EXPECT_FALSE(t->layout().has_memo());
  // The cut text "memo " comes back without its trailing blank, and the digit lost in the cut
  // stays lost.
  change_column(*t, "note", 'M', 10);
  EXPECT_EQ(col(*t, 3, "NOTE"), value("memo"));
  EXPECT_TRUE(t->layout().has_memo());
  EXPECT_THROW(change_column(*t, "nothere", 'C', 3), table_error);
}

TEST_P(alter, a_value_that_does_not_fit_changes_nothing) {
  memfs fs;
  auto t = sample(fs, GetParam());
  const std::string before = fs.get("t.dbf");
  const std::string memo_before = fs.get("t.fpt");
  try {
    // Records 1 and 2 fit the new width, so the failure comes at the last record, when a
    // conversion done row by row would already have changed the others.
    change_column(*t, "amt", 'N', 7, 2);  // 99999.99 of record 3 needs 8
    ADD_FAILURE();
  } catch (const table_error& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("Record 3"), std::string::npos) << m;
    EXPECT_NE(m.find("AMT"), std::string::npos) << m;
  }
  EXPECT_EQ(fs.get("t.dbf"), before);
  EXPECT_EQ(fs.get("t.fpt"), memo_before);
  for (const char* f : {"t.$db", "t.$dn", "t.$mo"}) EXPECT_FALSE(fs.exists(f));
  EXPECT_EQ(col(*t, 3, "AMT"), value(num("99999.99")));
}

TEST_P(alter, remove_and_rename_columns) {
  memfs fs;
  auto t = sample(fs, GetParam());
  remove_column(*t, "note");
  EXPECT_FALSE(t->layout().has_memo());
  EXPECT_FALSE(fs.exists("t.fpt"));
  EXPECT_EQ(t->version(), GetParam() == table_format::vfp ? 0x30 : 0x03);
  rename_column(*t, "bno", "vou_bno");
  EXPECT_EQ(col(*t, 2, "VOU_BNO"), value("INV/23"));
  EXPECT_THROW(rename_column(*t, "code", "amt"), table_error);
  EXPECT_THROW(rename_column(*t, "code", "toolongname"), table_error);
  remove_column(*t, "code");
  remove_column(*t, "amt");
  remove_column(*t, "vou_bno");
  // By now "day" is the only column left, and a table must keep at least one.
  EXPECT_THROW(remove_column(*t, "day"), table_error);
  EXPECT_EQ(t->count(), 3u);
}

TEST_P(alter, copy_to_either_format_skips_deleted_rows) {
  memfs fs;
  auto t = sample(fs, GetParam());
  for (table_format to : {table_format::older, table_format::vfp}) {
    EXPECT_EQ(copy_table(*t, fs, "c.dbf", to), 2u);
    auto c = dbf_store::open(fs, "c.dbf", false);
    EXPECT_EQ(c->format(), to);
    EXPECT_EQ(c->version(), to == table_format::vfp ? 0x30 : 0xF5);
    ASSERT_EQ(c->count(), 2u);
    // Record 2 of the source is deleted, so its record 3 becomes record 2 of the copy.
    EXPECT_EQ(col(*c, 2, "CODE"), value("A3  "));
    EXPECT_EQ(col(*c, 2, "NOTE"), value("memo 3"));
    EXPECT_EQ(col(*c, 1, "DAY"), value(date(2024, 4, 1)));
    std::string rec;
    c->load(1, rec);
    EXPECT_EQ(rec[0], ' ');
  }
  // The filter gets the record number in the source, not in the copy.
  EXPECT_EQ(copy_table(*t, fs, "d.dbf", table_format::older, [](uint32_t r) { return r == 3; }), 1u);
  EXPECT_EQ(col(*dbf_store::open(fs, "d.dbf", false), 1, "CODE"), value("A3  "));
  // Even a shared opening of the target keeps a copy from replacing it.
  auto held = dbf_store::open(fs, "d.dbf", false);
  EXPECT_THROW(copy_table(*t, fs, "d.dbf", table_format::older), table_error);
}

TEST_P(alter, changes_need_exclusive_use) {
  memfs fs;
  // The store from the creation is closed so that the table can be opened again shared.
  sample(fs, GetParam()).reset();
  auto t = dbf_store::open(fs, "t.dbf", false);
  EXPECT_THROW(add_column(*t, field{"X", 'C', 1}), table_error);
  EXPECT_THROW(change_column(*t, "code", 'C', 9), table_error);
  EXPECT_THROW(remove_column(*t, "code"), table_error);
  EXPECT_THROW(rename_column(*t, "code", "c2"), table_error);
  EXPECT_EQ(copy_table(*t, fs, "c.dbf", table_format::vfp), 2u);  // a copy only reads
}

INSTANTIATE_TEST_SUITE_P(formats, alter, ::testing::Values(table_format::older, table_format::vfp),
                         [](const auto& info) { return info.param == table_format::vfp ? "vfp" : "older"; });

TEST(alter_copy, vfp_only_types_are_refused_in_the_older_format) {
  memfs fs;
  structure s;
  s.add("qty", 'I', 4);
  auto t = dbf_store::create(fs, "t.dbf", s, table_format::vfp);
  EXPECT_THROW(copy_table(*t, fs, "c.dbf", table_format::older), table_error);
  EXPECT_FALSE(fs.exists("c.dbf"));
}

}  // namespace
}  // namespace vemo::table
