// Lines between a line table and a line cursor by column name.
#include "gst/lines.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "gst/menu/cursors.h"
#include "support/folder.h"

namespace vemo::gst {
namespace {

using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }
// Only the right-hand padding goes, so a leading blank in a column would still show in a
// comparison.
std::string text(const table::area& a, const char* col) { return base::rtrim(a.get(col).text()); }

// Each test starts with the same five stored lines, two items, one group and an empty tmpbill
// cursor, all built in the constructor. The pointers refer to cursors that the session made, so
// they are good only while the session keeps those cursors open.
class lines_test : public testing::folder_harness {
 protected:
  lines_test() {
    table::structure bd;
    for (auto [n, t, l, dc] :
         std::initializer_list<std::tuple<const char*, char, int, int>>{{"id_vr", 'C', 1, 0},
                                                                        {"id_sr", 'C', 1, 0},
                                                                        {"id_num", 'N', 5, 0},
                                                                        {"id_date", 'D', 8, 0},
                                                                        {"id_ccode", 'C', 4, 0},
                                                                        {"id_icode", 'C', 4, 0},
                                                                        {"id_iname", 'C', 60, 0},
                                                                        {"id_qty", 'N', 12, 3},
                                                                        {"id_rate", 'N', 10, 2},
                                                                        {"id_notpad", 'M', 10, 0},
                                                                        {"id_cancel", 'C', 1, 0}})
      bd.add(n, t, l, dc);
    lines = &ses.create_cursor("billdata", bd);
    // The key is the one-character kind followed by the number right-aligned in five places, so
    // number 2 of kind G is "G    2". The key built in bill() has to match this to the blank.
    lines->add_order({"idvrnum", "id_vr+STR(id_num,5)"});
    // Columns not named here, such as id_date and id_cancel, are left out of the append.
    auto line = [&](const char* vr, const char* sr, int num, const char* code, const char* name,
                    const char* qty, const char* notes) {
      lines->append({{"id_vr", value(vr)},
                     {"id_sr", value(sr)},
                     {"id_num", value(num)},
                     {"id_icode", value(code)},
                     {"id_iname", value(name)},
                     {"id_qty", value(d(qty))},
                     {"id_rate", value(d("10.5"))},
                     {"id_notpad", value(notes)}});
    };
    // Bill 2 of kind G without a series owns rows 1 and 3. Row 2 has another number, row 4 has the
    // same key but series X, and row 5 has the same number under kind U. A load that drops one of
    // the tests picks up a wrong row.
    line("G", "", 2, "A001", "stored apple", "1.5", "first note");
    line("G", "", 1, "B002", "stored pear", "3", "");
    line("G", "", 2, "Z999", "stored gone", "2", "");
    line("G", "X", 2, "A001", "other series", "9", "");
    line("U", "", 2, "A001", "other kind", "9", "");

    table::structure it;
    it.add("item_code", 'C', 4);
    it.add("item_desc", 'C', 60);
    it.add("item_short", 'C', 10);
    it.add("item_mrp", 'N', 10, 2);
    it.add("item_auth", 'C', 60);
    it.add("item_grpcd", 'C', 4);
    items = &ses.create_cursor("items", it);
    items->add_order({"item_code", "item_code"});
    items->append({{"item_code", value("A001")},
                   {"item_desc", value("Apple")},
                   {"item_short", value("APL")},
                   {"item_mrp", value(d("12.5"))},
                   {"item_auth", value("Anon")},
                   {"item_grpcd", value("F1")}});
    // B002 has a lone "." as its description and no group, for the case where the master has
    // nothing worth printing. Z999 is in no row of the master at all.
    items->append({{"item_code", value("B002")}, {"item_desc", value(".")}});
    table::structure gr;
    gr.add("group_code", 'C', 4);
    gr.add("group_name", 'C', 30);
    groups = &ses.create_cursor("grp_mst", gr);
    groups->add_order({"group_code", "group_code"});
    groups->append({{"group_code", value("F1")}, {"group_name", value("Fruit")}});
    cursor = &create_tmpbill(ses, sale_layout::tax_invoice, 3);
  }

  // The kind is fixed at G and the number is padded to five, so 2 seeks "G    2". The first
  // predicate tells whether a row still belongs to that kind and number. The second is needed
  // because the series is not in the key: without it row 4, of series X, would count as a line of
  // bill 2.
  document_lines bill(int num) {
    return {"idvrnum", value("G" + base::padl(std::to_string(num), 5)),
            [num](const table::area& a) {
              return a.get("id_vr").text() == "G" && a.get("id_num").number() == decimal(num);
            },
            [](const table::area& a) { return base::alltrim(a.get("id_sr").text()).empty(); }};
  }

  table::area* lines = nullptr;
  table::area* items = nullptr;
  table::area* groups = nullptr;
  table::area* cursor = nullptr;
};

TEST_F(lines_test, load_copies_by_name_and_takes_the_item_names) {
  cursor->append_blank();  // emptied first
  // Both tables are parked without an order and on a row of their own before the load, so that a
  // load which leaves its order set or its pointer moved shows up in the checks below. Row 4 is no
  // line of bill 2.
  lines->set_order("");
  lines->go(4);
  items->go(2);
  line_items fill;
  fill.items = items;
  // Rows 1 and 3 qualify. The name comes from the item master, so "stored apple" turns into
  // "Apple", while the quantity, rate and note come from the line itself.
  ASSERT_EQ(load_lines(*lines, bill(2), *cursor, fill), 2);
  ASSERT_EQ(cursor->reccount(), 2u);
  cursor->go(1);
  EXPECT_EQ(text(*cursor, "id_iname"), "Apple");
  EXPECT_EQ(text(*cursor, "tmpicode"), "A001");
  EXPECT_EQ(cursor->get("id_qty").number(), d("1.5"));
  EXPECT_EQ(cursor->get("id_rate").number(), d("10.5"));
  EXPECT_EQ(cursor->get("id_notpad").text(), "first note");
  cursor->go(2);
  EXPECT_EQ(text(*cursor, "id_iname"), "") << "the item is gone";
  EXPECT_EQ(text(*cursor, "tmpicode"), "Z999");
  // The line table and the item master are back where they were.
  EXPECT_EQ(lines->current_order(), nullptr);
  EXPECT_EQ(lines->recno(), 4u);
  EXPECT_EQ(items->recno(), 2u);
  EXPECT_EQ(items->current_order(), nullptr);

  // No line has number 7. The two rows of the load before must go all the same, or the cursor
  // would show another document's lines.
  EXPECT_EQ(load_lines(*lines, bill(7), *cursor, fill), 0);
  EXPECT_EQ(cursor->reccount(), 0u);
}

TEST_F(lines_test, reload_for_print_adds_the_masters_values) {
  // Unlike the load above, this one also fills the columns that come from the masters, and it
  // falls back to the stored name when the master gives none.
  ASSERT_EQ(reload_lines(*lines, bill(2), *cursor, *items, groups), 2);
  cursor->go(1);
  EXPECT_EQ(text(*cursor, "id_short"), "APL");
  EXPECT_EQ(cursor->get("mrp").number(), d("12.5"));
  EXPECT_EQ(text(*cursor, "id_author"), "Anon");
  // This takes two lookups: item A001 holds group code F1, and the group table names F1 "Fruit".
  EXPECT_EQ(text(*cursor, "id_grpnm"), "Fruit");
  cursor->go(2);
  EXPECT_EQ(text(*cursor, "id_iname"), "stored gone") << "a gone item keeps the stored name";
  ASSERT_EQ(reload_lines(*lines, bill(1), *cursor, *items, groups), 1);
  cursor->go(1);
  EXPECT_EQ(text(*cursor, "id_iname"), "stored pear") << "a master name \".\" prints the line's";
}

TEST_F(lines_test, save_writes_kept_rows_with_the_keys) {
  // sn is a column of the cursor that billdata lacks. The save has to pass over it rather than
  // fail.
  cursor->append({{"id_icode", value("A001")},
                  {"id_qty", value(d("2"))},
                  {"id_notpad", value("kept")},
                  {"sn", value(4)}});
  // With a quantity of 0 this row fails the has_qty condition, so two of the three rows are
  // written.
  cursor->append({{"id_icode", value("B002")}, {"id_qty", value(d("0"))}});
  cursor->append({{"id_icode", value("C003")}, {"id_qty", value(d("5.125"))}});
  // The cursor is parked on the row that is skipped, neither the first nor the last, so a save
  // that scans and does not return is noticed.
  cursor->go(2);
  const uint32_t before = lines->reccount();
  const table::condition has_qty = [](const table::area& a) {
    return a.get("id_qty").number() != decimal(0);
  };
  // The kind and number come from the key list and not from the cursor rows, which were appended
  // without them.
  ASSERT_EQ(save_lines(*cursor, *lines, {{"id_vr", value("G")}, {"id_num", value(9)}}, has_qty), 2);
  EXPECT_EQ(cursor->recno(), 2u) << "the cursor stays on its row";
  ASSERT_EQ(lines->reccount(), before + 2);
  lines->set_order("");
  // Saved rows are appended at the end in cursor order, so before + 1 is A001 and before + 2 is
  // C003, with the skipped row leaving no gap.
  lines->go(before + 1);
  EXPECT_EQ(text(*lines, "id_vr"), "G");
  EXPECT_EQ(lines->get("id_num").number(), decimal(9));
  EXPECT_EQ(text(*lines, "id_icode"), "A001");
  EXPECT_EQ(lines->get("id_notpad").text(), "kept");
  EXPECT_EQ(text(*lines, "id_cancel"), "") << "a column the cursor lacks stays blank";
  lines->go(before + 2);
  EXPECT_EQ(lines->get("id_qty").number(), d("5.125"));
}

TEST_F(lines_test, a_value_wider_than_its_field_is_refused_and_nothing_written) {
  cursor->append({{"id_icode", value("A001")}, {"id_qty", value(d("1"))}});
  // The name is one character longer than the 60 that billdata holds. It stands in the second row
  // on purpose, behind a row that would save.
  cursor->append({{"id_iname", value(std::string(61, 'n'))}, {"id_qty", value(d("1"))}});
  const uint32_t before = lines->reccount();
  try {
    // All rows must be checked before the first is written. A save that checked and wrote row by
    // row would leave the A001 row behind when the second one is refused.
    save_lines(*cursor, *lines, {});
    FAIL() << "saved a name longer than billdata's";
  } catch (const table::table_error& e) {
    EXPECT_NE(std::string(e.what()).find("ID_INAME C(60) of billdata"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(lines->reccount(), before) << "not the first row either";

  // A rate that fits the cursor's N(12,3) but not billdata's N(10,2).
  cursor->go(2);
  // The name is made to fit first, so that the rate is the only thing left to refuse.
  cursor->replace("id_iname", value("short"));
  // With two decimals this is 99999999.50, eleven characters against a width of ten. With three
  // decimals it is twelve and just fits the cursor.
  cursor->replace("id_rate", value(d("99999999.5")));
  EXPECT_THROW(save_lines(*cursor, *lines, {}), table::table_error);
  EXPECT_EQ(lines->reccount(), before);

  // A rate of more decimals than billdata keeps is refused by name, not rounded.
  try {
    // Four decimals against the two of id_rate. The size is no problem here, only the lost digits.
    put(*lines, {{"id_rate", value(d("12.3456"))}});
    FAIL() << "rounded a rate into billdata";
  } catch (const table::table_error& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("12.3456 has more decimals than column ID_RATE N("), std::string::npos) << m;
    EXPECT_NE(m.find(") of billdata and is not rounded"), std::string::npos) << m;
  }

  // Into the cursor: put() refuses wide text where the engine would cut it.
  EXPECT_THROW(put(*cursor, {{"tmpicode", value("ABCDE")}}), table::table_error);
  EXPECT_EQ(text(*cursor, "tmpicode"), "");
  put(*cursor, {{"tmpicode", value("ABCD      ")}});  // trailing blanks are padding
  EXPECT_EQ(text(*cursor, "tmpicode"), "ABCD");
}

TEST(line_fits, text_and_numbers_against_their_fields) {
  table::structure s;
  s.add("c", 'C', 4);
  s.add("n", 'N', 6, 2);
  s.add("w", 'N', 3);
  s.add("m", 'M', 10);
  s.add("t", 'D', 8);
  // col is the position in s, in the order of the add calls. A number's width counts the sign and
  // the point: in N(6,2) both 999.99 and -99.99 use all six places, while 1000 would need seven as
  // 1000.00. Extra decimals are refused even where rounding would fit, as with 999.994, but 12.340
  // passes because its third decimal is zero. For text, trailing blanks do not count and leading
  // ones do. A memo's 10 is no limit on its text.
  struct c {
    int col;
    value v;
    bool fits;
  } cases[] = {
      {0, value("ABCD"), true},        {0, value("ABCDE"), false},
      {0, value("AB    "), true},      {0, value(" ABCD"), false},
      {1, value(d("999.99")), true},   {1, value(d("-99.99")), true},
      {1, value(d("1000")), false},    {1, value(d("999.994")), false},
      {1, value(d("999.995")), false}, {1, value(d("12.340")), true},
      {1, value(d("12.345")), false},  {2, value(d("-99")), true},
      {2, value(d("1000")), false},    {3, value(std::string(500, 'x')), true},
      {4, value(base::date()), true},
  };
  for (const auto& k : cases)
    EXPECT_EQ(fits(s[static_cast<size_t>(k.col)], k.v), k.fits)
        << s[static_cast<size_t>(k.col)].name;
}

}  // namespace
}  // namespace vemo::gst
