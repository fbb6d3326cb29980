/*
 * Tests the item record from its rate rules to its life in the table. The first tests call
 * functions that work out a result from their arguments or from one row: the rate set for a date,
 * the permitted rates, the completed amounts, the units and the codes. The later tests share a
 * fixture with real tables and scripted answers, and follow an item through save, change, delete
 * and the printed list. There each answer has to be queued before the call that asks for it.
 */
#include "masters/item.h"

#include <gtest/gtest.h>

#include "../data/year_fixture.h"
#include "base/text.h"
#include "data/account_code.h"
#include "data/open.h"
#include "runtime/scripted_messages.h"

namespace vemo::masters {
namespace {

using base::decimal;
using table::value;

// Values are parsed from text, so amounts such as 0.335 are exact and the rounding checks do not
// depend on binary fractions.
decimal n(const char* t) { return decimal::parse(t); }

// The row holds two full sets of rates, and the document date decides which is read. The change
// falls between 21 and 22 September 2025: the first day gives 12 from oigst, the next gives 5 from
// igst.
TEST(item_rates, choose_the_set_by_document_date) {
  table::session s{"."};
  table::area& items = s.create_cursor("items", data::layout({{"sgst", 'N', 6, 3},
                                                              {"cgst", 'N', 6, 3},
                                                              {"igst", 'N', 5, 2},
                                                              {"adl_tax", 'N', 6, 2},
                                                              {"osgst", 'N', 6, 3},
                                                              {"ocgst", 'N', 6, 3},
                                                              {"oigst", 'N', 5, 2},
                                                              {"oadl_tax", 'N', 6, 2}}));
  items.append({{"sgst", value(n("2.5"))},
                {"cgst", value(n("2.5"))},
                {"igst", value(n("5"))},
                {"adl_tax", value(n("1"))},
                {"osgst", value(n("6"))},
                {"ocgst", value(n("6"))},
                {"oigst", value(n("12"))},
                {"oadl_tax", value(n("0.5"))}});
  const std::pair<base::date, const char*> cases[] = {
      {{2025, 9, 21}, "12"}, {{2025, 9, 22}, "5"}, {{2017, 7, 1}, "12"}, {{2026, 1, 1}, "5"}};
  for (auto [day, igst] : cases) {
    const gst_rates r = item_gst_rates(items, day);
    EXPECT_EQ(r.igst, n(igst)) << day.dmy();
    // Holds in both sets, 2.5 + 2.5 = 5 and 6 + 6 = 12, so it would fail if the parts were taken
    // from different sets.
    EXPECT_EQ(r.sgst + r.cgst, r.igst) << day.dmy();
    // Ties current_gst_set to the same boundary: where it is true the cess must come from adl_tax,
    // otherwise from oadl_tax.
    EXPECT_EQ(r.cess, current_gst_set(day) ? n("1") : n("0.5")) << day.dmy();
  }
  // A table without the earlier set reads zero rates for early documents.
  table::area& old = s.create_cursor("old", data::layout({{"igst", 'N', 5, 2}}));
  old.append({{"igst", value(n("18"))}});
  // The 18 in igst must not stand in for the missing earlier rate; the early date reads zero and
  // only the later one reads 18.
  EXPECT_EQ(item_gst_rates(old, {2025, 1, 1}).igst, decimal());
  EXPECT_EQ(item_gst_rates(old, {2025, 10, 1}).igst, n("18"));
}

TEST(item_rates, allowed_igst_and_the_completions) {
  for (const char* ok :
       {"0", "0.10", "0.25", "1", "1.5", "3", "5", "6", "7.5", "12", "18", "28", "40"})
    EXPECT_TRUE(allowed_igst(n(ok))) << ok;
  // 2.5 is a usual half rate but no IGST rate, so a half entered in the wrong field is caught.
  for (const char* bad : {"2.5", "0.01", "9", "14", "-5", "41"})
    EXPECT_FALSE(allowed_igst(n(bad))) << bad;
  // The SGST entered is copied to CGST and doubled for IGST: 9 gives 9 and 18.
  EXPECT_EQ(split_sgst(n("9")).cgst, n("9"));
  EXPECT_EQ(split_sgst(n("9")).igst, n("18"));
  EXPECT_EQ(split_sgst(n("2.5")).igst, n("5"));

  // Arguments are quantity, rate and the value already present. The product is rounded to two
  // places, and nothing is returned when a value is there already or the quantity is zero, so an
  // entered value is not overwritten.
  EXPECT_EQ(complete_opening_value(n("10"), n("2.5"), n("0")), n("25.00"));
  EXPECT_EQ(complete_opening_value(n("3"), n("0.335"), n("0")), n("1.01"));  // 1.005 half up
  EXPECT_EQ(complete_opening_value(n("10"), n("2.5"), n("7")), std::nullopt);
  EXPECT_EQ(complete_opening_value(n("0"), n("2.5"), n("0")), std::nullopt);
  // Arguments are quantity, value and the rate already present. 10 / 3 gives 3.333 and 20 / 3
  // gives 6.667. A zero quantity returns nothing, which also avoids dividing by zero.
  EXPECT_EQ(complete_purchase_rate(n("3"), n("10"), n("0")), n("3.333"));
  EXPECT_EQ(complete_purchase_rate(n("3"), n("20"), n("0")), n("6.667"));
  EXPECT_EQ(complete_purchase_rate(n("0"), n("20"), n("0")), std::nullopt);
  EXPECT_EQ(complete_purchase_rate(n("3"), n("20"), n("1")), std::nullopt);
}

TEST(item_record, units_placeholder_and_typed_codes) {
  // The count includes the blank first entry, so there are 45 units. It is asserted because the
  // lines below index into the list.
  ASSERT_EQ(unit_list().size(), 46u);
  EXPECT_EQ(unit_list().front(), "");
  EXPECT_EQ(unit_list()[1], "BAG-BAGS");
  EXPECT_EQ(unit_list().back(), "OTH-OTHERS");
  EXPECT_EQ(unit_of("KGS-KILOGRAMS"), "KGS");
  EXPECT_EQ(unit_of(""), "");
  // Leading spaces are ignored but case is not: "abc" counts as a placeholder and "ABC" does not.
  EXPECT_TRUE(placeholder_item("  a.<<CREATE NEW ITEMS>>"));
  EXPECT_TRUE(placeholder_item("abc"));
  EXPECT_FALSE(placeholder_item("ABC"));
  EXPECT_FALSE(placeholder_item(""));
  EXPECT_EQ(padded_code("12"), "0012");
  // Outer spaces are removed before zeros are added on the left up to four characters, so " A1 "
  // becomes "00A1".
  EXPECT_EQ(padded_code(" A1 "), "00A1");
  EXPECT_EQ(padded_code("A010"), "A010");
}

// Starts each test with an empty printset, which means no code prefix, and an items table whose
// only row is the placeholder with code 0001. The first free code is therefore 0002.
class item_save_test : public ::testing::Test {
 protected:
  item_save_test() : f("vemo_item_save") {
    f.make("printset", {{"item_alpha", 'C', 2}});
    f.make("items", {{"item_code", 'C', 4},
                     {"item_desc", 'C', 40},
                     {"desc_new", 'C', 80},
                     {"item_short", 'C', 25},
                     {"igst", 'N', 5, 2},
                     {"item_oqty", 'N', 10, 3}});
    f.rows("items", {{{"item_code", value("0001")}, {"item_desc", value(item_placeholder)}}});
    items = &data::open(f.s, "items");
  }
  // The column names are in upper case and one does not exist in the table. Saving has to match
  // names without regard to case and pass over unknown ones. The default of 18 is a permitted
  // rate, so a save is refused for its rate only when a test asks for it.
  table::row item(const char* name, const char* igst = "18") {
    return {{"ITEM_DESC", value(name)}, {"IGST", value(n(igst))}, {"NOT_A_COLUMN", value("x")}};
  }
  testing::upkeep_folder f;
  runtime::scripted_messages msg;
  table::area* items = nullptr;
};

TEST_F(item_save_test, a_new_item_takes_its_code_again_at_save) {
  auto a = save_item(f.s, *items, msg, item("M/S. A & B SOAP"), true, "0002");
  // Asserted, not expected, because reading through an empty result is undefined.
  ASSERT_TRUE(a);
  EXPECT_EQ(a->code, "0002");
  EXPECT_FALSE(a->code_changed);
  EXPECT_EQ(base::alltrim(items->get("desc_new").text()), "MSABSOAP");
  EXPECT_TRUE(msg.alerts().empty());
  // Another user took 0003 after this user was shown it.
  f.rows("items", {{{"item_code", value("0003")}, {"item_desc", value("OTHER")}}});
  auto b = save_item(f.s, *items, msg, item("OIL"), true, "0003");
  ASSERT_TRUE(b);
  // The code shown to the user is only a proposal. With 0003 taken in the meantime the save moves
  // on to 0004 and reports the change.
  EXPECT_EQ(b->code, "0004");
  EXPECT_TRUE(b->code_changed);
  // Compares the whole list, so it also proves that there was exactly one alert.
  EXPECT_EQ(msg.alerts(),
            std::vector<std::string>{"Item Code 0003 is already taken|Item saved with Code 0004"});
  EXPECT_EQ(base::alltrim(items->get("item_desc").text()), "OIL");
}

TEST_F(item_save_test, prefixes_refusals_and_changes) {
  f.rows("printset", {{{"item_alpha", value("AB")}}});
  // With the prefix AB numbering starts at AB01; the unprefixed 0001 does not count.
  auto a = save_item(f.s, *items, msg, item("RICE"), true, "AB01");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->code, "AB01");
  // A wrong IGST writes nothing.
  const uint32_t rows = items->reccount();
  // The refusal shows a message that waits for an answer, so OK is queued first.
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(save_item(f.s, *items, msg, item("TEA", "2.5"), true, "AB02"));
  EXPECT_EQ(items->reccount(), rows);
  EXPECT_EQ(msg.log().back().text, wrong_gst_rate);
  // No code left.
  f.rows("items", {{{"item_code", value("AB99")}, {"item_desc", value("LAST")}}});
  EXPECT_FALSE(save_item(f.s, *items, msg, item("TEA"), true, "AB02"));
  EXPECT_EQ(msg.alerts().back(), data::item_codes_exhausted);
  // A change is found by code and keeps the code.
  auto c = save_item(f.s, *items, msg, item("BROWN RICE", "5"), false, "AB01");
  ASSERT_TRUE(c);
  EXPECT_EQ(base::alltrim(items->get("item_code").text()), "AB01");
  EXPECT_EQ(base::alltrim(items->get("desc_new").text()), "BROWNRICE");
  EXPECT_EQ(items->get("igst").number(), n("5"));
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(save_item(f.s, *items, msg, item("GONE"), false, "ZZ99"));
  EXPECT_EQ(msg.log().back().text, "ITEM CODE NOT FOUND");
}

TEST_F(item_save_test, delete_is_refused_for_an_item_in_use) {
  f.make("billdata");
  f.make("purdata");
  f.make("mr_trn",
         {{"mrt_icode", 'C', 4}, {"mrt_date", 'D'}, {"mrt_io", 'C', 1}, {"mrt_nart", 'C', 30}});
  for (const char* c : {"0002", "0003", "0004", "0005"})
    f.rows("items", {{{"item_code", value(c)}, {"item_desc", value(std::string("ITEM ") + c)}}});
  // Items 0002, 0003 and 0004 are each used in a different table, and 0005 in none, so each
  // refusal has a single cause.
  f.rows("billdata", {{{"id_icode", value("0002")}}});
  f.rows("purdata", {{{"id_icode", value("0003")}}});
  f.rows("mr_trn", {{{"mrt_icode", value("0004")}}});
  items = &data::open(f.s, "items");
  data::set_order(*items, "item_code");
  const std::pair<const char*, const char*> cases[] = {
      {"0002", "This items is issue in Invoice Hence this item Can't be Deleted "},
      {"0003", "Entry Already Exist in Purchase Hence no Deletion "},
      {"0004", "Entry Already Exist in  Hence no Deletion "},
      {"0005", nullptr}};
  for (auto [code, why] : cases) {
    // seek works on the active order, so the order is set again each round, whatever delete_item
    // left selected.
    data::set_order(*items, "item_code");
    ASSERT_TRUE(items->seek(value(code)));
    // Answers are used up in order: Yes for the question whether to delete, then OK for the
    // refusal, which appears only for an item in use.
    msg.answer(runtime::choice::yes);
    if (why) msg.answer(runtime::choice::ok);
    EXPECT_EQ(delete_item(f.s, *items, msg), why == nullptr) << code;
    if (why) {
      EXPECT_EQ(msg.log().back().text, why);
    }
  }
  data::set_order(*items, "item_code");
  EXPECT_FALSE(items->seek(value("0005")));
  // Besides checking that the refused item is still there, this puts the pointer on it for the
  // next call.
  EXPECT_TRUE(items->seek(value("0004")));
  // No keeps the item.
  msg.answer(runtime::choice::no);
  EXPECT_FALSE(delete_item(f.s, *items, msg));
}

TEST_F(item_save_test, list_print_leaves_out_placeholder_rows) {
  f.rows("items", {{{"item_code", value("0002")}, {"item_desc", value("ZINC")}},
                   {{"item_code", value("0003")}, {"item_desc", value("abc other")}},
                   {{"item_code", value("0004")}, {"item_desc", value("BORAX")}}});
  items = &data::open(f.s, "items");
  table::area& t = fill_tmpitem(f.s, *items);
  std::vector<std::string> names;
  t.scan([&](table::area& r) { names.push_back(base::alltrim(r.get("itm_desc").text())); });
  // Of four rows the placeholder 0001 and "abc other" drop out. The rest come sorted by name,
  // although ZINC was added before BORAX.
  EXPECT_EQ(names, (std::vector<std::string>{"BORAX", "ZINC"}));
  // The rate must arrive in the print table as a number, not as text.
  EXPECT_EQ(t.get("itm_igst").type(), value::kind::number);
}

}  // namespace
}  // namespace vemo::masters
