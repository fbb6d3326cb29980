/*
 * Tests the search behind the item, group and agent lists without a window. A picklist is built
 * from a table, a search description and a mode; open() takes the start text, type() and
 * backspace() change it one character at a time, and release() ends the search. Typing narrows
 * rows() in contains mode and moves the highlight in prefix mode. The highlighted row is the
 * table's current row, so the tests read the result from the table itself.
 */
#include "common/itemsearch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "data/schema/schema.h"
#include "table/session.h"

namespace vemo::common {
namespace {

using table::value;

std::string text(const table::area& a, const char* c) { return base::rtrim(a.get(c).text()); }

// A few items: hidden ones, stockless and negative stock, and the placeholder.
class itemsearch_test : public ::testing::Test {
 protected:
  itemsearch_test()
      : items(s.create_cursor("items", data::layout({{"item_code", 'C', 4},
                                                     {"item_desc", 'C', 40},
                                                     {"desc_new", 'C', 40},
                                                     {"item_short", 'C', 10},
                                                     {"item_grpnm", 'C', 20},
                                                     {"item_size", 'C', 10},
                                                     {"hsn", 'C', 10},
                                                     {"item_cls", 'N', 12, 3},
                                                     {"item_hide", 'C', 1},
                                                     {"it_sel", 'C', 1}}))) {
    items.add_order({.name = "item_desc", .key = "item_desc"});
    items.add_order({.name = "item_short", .key = "item_short"});
    auto add = [&](const char* code, const char* name, const char* group, const char* cls,
                   const char* hide = "", const char* mark = "", const char* shrt = "") {
      // desc_new is the name with its blanks taken out, SOAP LUX as SOAPLUX, which is what lets
      // the typed SOAPL match.
      std::string key;
      for (char c : std::string(name))
        if (c != ' ') key += c;
      items.append({{"item_code", value(code)},
                    {"item_desc", value(name)},
                    {"desc_new", value(key)},
                    {"item_short", value(shrt)},
                    {"item_grpnm", value(group)},
                    {"hsn", value(std::string("34") + code)},
                    {"item_cls", value(base::decimal::parse(cls))},
                    {"item_hide", value(hide)},
                    {"it_sel", value(mark)}});
    };
    // The small a sorts after capitals, so the placeholder is the last row by name.
    add("0001", "a.<<CREATE NEW ITEMS>>", "", "0");
    // The short names begin with other letters than the names they belong to, so a seek by one
    // cannot pass for a seek by the other.
    add("0002", "SOAP LUX", "TOILETRIES", "5", "", "", "ZLUX");
    add("0003", "OIL MUSTARD", "EDIBLE", "0", "", "", "MOIL");
    add("0004", "HIDDEN SOAP", "TOILETRIES", "3", "Y");
    add("0005", "RICE BASMATI", "GRAINS", "-2", "", "", "BAS");
    add("0006", "TEA", "BEVERAGE", "1", "", "Y");
    add("0007", "HIDDEN MARKED", "", "0", "Y", "Y");
    items.set_order("item_desc");
    items.go_top();
  }
  std::vector<std::string> names(const picklist& p) {
    std::vector<std::string> out;
    for (uint32_t r : p.rows()) {
      // Moves the table through the listed rows, so a caller that needs its position saves it
      // first.
      items.go(r);
      out.push_back(text(items, "item_desc"));
    }
    return out;
  }
  // s stays declared before items, whose initialiser uses it.
  table::session s{std::filesystem::temp_directory_path().string()};
  table::area& items;
};

const char* const holder = "a.<<CREATE NEW ITEMS>>";

TEST_F(itemsearch_test, item_lists_filter_search_and_seek) {
  struct list_case {
    int list;  // 1: itemlst, 2: itemlst1
    const char* mode;
    const char* start;
    const char* keys;  // typed after opening; '<' is Backspace
    std::vector<std::string> shown;
    const char* current;
  };
  // Seven rows less the two hidden ones; stock also drops OIL MUSTARD and the placeholder, whose
  // item_cls is 0, and keeps RICE BASMATI at -2.
  const std::vector<std::string> all = {"OIL MUSTARD", "RICE BASMATI", "SOAP LUX", "TEA", holder};
  const std::vector<std::string> stock = {"RICE BASMATI", "SOAP LUX", "TEA"};
  // TOILET at opening finds SOAP LUX by its group TOILETRIES; typing R makes TOILETR, and a typed
  // text does not look at groups, so just the placeholder is left. TEA<<< empties the text again
  // and brings back five rows from OIL MUSTARD on. In list 2, O finds SOAP LUX but not OIL
  // MUSTARD, which has no stock. In mode S, SZ stops at TEA, the first name after it, while X
  // typed after RI goes to the last row.
  const list_case cases[] = {
      // Random: hidden rows never, the placeholder always.
      {1, "R", "soap", "", {"SOAP LUX", holder}, "SOAP LUX"},
      {1, "R", "", "", all, "OIL MUSTARD"},
      {1, "R", "", "HIDDEN", {holder}, holder},
      // The group name at opening only.
      {1, "R", "TOILET", "", {"SOAP LUX", holder}, "SOAP LUX"},
      {1, "R", "TOILET", "R", {holder}, holder},
      // The search key by itemlst only; a text across two fields.
      {1, "R", "", "SOAPL", {"SOAP LUX", holder}, "SOAP LUX"},
      {2, "R", "", "SOAPL", {holder}, holder},
      {1, "R", "", "0003OIL", {"OIL MUSTARD", holder}, "OIL MUSTARD"},
      // Backspace after the last character: the base rows again, from the first.
      {1, "R", "", "TEA<<<", all, "OIL MUSTARD"},
      // itemlst1: stock only, negative stock too; the placeholder under a typed text only.
      {2, "R", "", "", stock, "RICE BASMATI"},
      {2, "R", "", "O", {"SOAP LUX", holder}, "SOAP LUX"},
      {2, "R", "MUST", "", {holder}, holder},
      // Sequential: the highlight moves over the base rows.
      {1, "S", "RI", "", all, "RICE BASMATI"},
      {1, "S", "RI", "X", all, holder},  // no match after a key: the last row
      {1, "S", "SZ", "", all, "TEA"},    // at opening: the next name
      {1, "S", "ZZ", "", all, holder},   // lower case sorts after capitals
      {1, "S", "~", "", all, "<eof>"},   // none after it: the end
      {1, "S", "", "TE", all, "TEA"},
      {1, "S", "T", "<", all, "OIL MUSTARD"},  // empty text: the first row
      {2, "S", "", "OIL", stock, "TEA"},
  };
  for (const list_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.list) + c.mode + " [" + c.start + "] " + c.keys);
    items.set_order("item_desc");
    // false makes typing seek the name; the short-name test passes true.
    picklist p(items, c.list == 1 ? itemsearch(false) : itemsearch1(false), mode_of(c.mode));
    p.open(c.start);
    for (const char* k = c.keys; *k; ++k) *k == '<' ? p.backspace() : p.type(*k);
    const std::string here = items.eof() ? "<eof>" : text(items, "item_desc");
    EXPECT_EQ(here, c.current);
    // names() moves the table, so the position and the end-of-table state are both saved before
    // it.
    const bool at_eof = items.eof();
    const uint32_t at = items.recno();
    EXPECT_EQ(names(p), c.shown);
    // Leaving (Enter or Esc) keeps the highlighted row current, with no filter.
    if (at_eof) {
      // The end of the table is no row that go() could return to; it is reached by stepping past
      // the last one.
      items.go_bottom();
      items.skip(1);
    } else {
      items.go(at);
    }
    p.release();
    EXPECT_EQ(items.eof() ? "<eof>" : text(items, "item_desc"), c.current);
    items.go_top();
    EXPECT_EQ(items.count_visible(), 7u) << "no filter after leaving";
  }
}

TEST_F(itemsearch_test, marks_are_blanked_on_the_admitted_rows_and_toggled) {
  picklist p(items, itemsearch(false), search_mode::prefix);
  p.open("");
  std::map<std::string, std::string> marks;
  auto mark_of = [&](const char* name) {
    // Goes by record number, since HIDDEN MARKED is not among the listed rows, and puts the table
    // back so that the highlight is not disturbed.
    const uint32_t here = items.recno();
    std::string m;
    for (uint32_t r = 1; r <= items.reccount(); ++r) {
      items.go(r);
      if (text(items, "item_desc") == name) m = text(items, "it_sel");
    }
    items.go(here);
    return m;
  };
  EXPECT_EQ(mark_of("TEA"), "") << "blanked at opening";
  EXPECT_EQ(mark_of("HIDDEN MARKED"), "Y") << "a hidden row keeps its mark";
  // Alt+T on the last row marks it and stays.
  p.highlight(static_cast<int>(p.rows().size()) - 1);
  p.toggle_mark();
  EXPECT_EQ(p.current(), static_cast<int>(p.rows().size()) - 1);
  EXPECT_EQ(mark_of(holder), "Y");
  // Marked, moved on, back and again: unmarked.
  p.highlight(1);
  p.toggle_mark();
  EXPECT_EQ(p.current(), 2);
  EXPECT_EQ(mark_of("RICE BASMATI"), "Y");
  // The mark moved the highlight to row 2; without going back the next toggle would mark SOAP LUX.
  p.highlight(1);
  p.toggle_mark();
  EXPECT_EQ(mark_of("RICE BASMATI"), "");
}

TEST_F(itemsearch_test, short_name_seek_and_refresh_after_the_master) {
  picklist p(items, itemsearch(true), search_mode::prefix);
  p.open("SOAP");
  EXPECT_EQ(text(items, "item_desc"), "SOAP LUX") << "opening seeks the name";
  // Empties the start text SOAP, one character a call.
  p.backspace();
  p.backspace();
  p.backspace();
  p.backspace();
  // No name begins with BA; the short name BAS belongs to RICE BASMATI.
  for (char c : std::string("BA")) p.type(c);
  EXPECT_EQ(text(items, "item_desc"), "RICE BASMATI") << "typing seeks the short name";
  // After the master the list shows every row, hidden ones too, in name order.
  items.append({{"item_code", value("0008")}, {"item_desc", value("NEW ITEM")}});
  // append left NEW ITEM current, and refresh keeps the highlight there. The 8 rows are the
  // fixture's 7 and this one.
  p.refresh();
  EXPECT_EQ(text(items, "item_desc"), "NEW ITEM");
  EXPECT_EQ(p.rows().size(), 8u);
}

// The group and agent lists over small masters.
TEST(master_search, group_and_agent_lists) {
  table::session s{std::filesystem::temp_directory_path().string()};
  table::area& grp = s.create_cursor(
      "grp_mst",
      data::layout({{"group_code", 'C', 4}, {"group_name", 'C', 30}, {"grp_yn", 'C', 1}}));
  grp.add_order({.name = "group_name", .key = "group_name"});
  // The groups start marked, so a mark blanked by open() would show.
  for (auto [c, n] : {std::pair{"0001", "SPICES"}, {"0002", "EDIBLE"}, {"0003", "GRAINS"}})
    grp.append({{"group_code", value(c)}, {"group_name", value(n)}, {"grp_yn", value("Y")}});
  table::area& agt = s.create_cursor("agtmst", data::layout({{"agt_code", 'C', 4},
                                                             {"agt_name", 'C', 40},
                                                             {"qmc_regno", 'C', 15},
                                                             {"agt_yn", 'C', 1}}));
  agt.add_order({.name = "agt_name", .key = "agt_name"});
  for (auto [c, n, r] : {std::tuple{"0000", "CREATE NEW MEMBER", ""},
                         {"0001", "RAM SINGH", "PB-1234"},
                         {"0002", "MOHAN LAL", "PB-9921"},
                         {"0003", "KARAN", "HR-1299"}})
    agt.append({{"agt_code", value(c)}, {"agt_name", value(n)}, {"qmc_regno", value(r)}});
  auto name = [](const table::area& a, const char* c) {
    return a.eof() ? std::string("<eof>") : base::rtrim(a.get(c).text());
  };
  {
    grp.go_top();
    picklist p(grp, grpsearch(), mode_of("R"));
    EXPECT_EQ(p.mode(), search_mode::prefix) << "the group list seeks whatever the mode";
    p.open("");
    EXPECT_EQ(name(grp, "group_name"), "EDIBLE");
    EXPECT_EQ(name(grp, "grp_yn"), "Y") << "opening leaves the marks";
    p.type('G');
    EXPECT_EQ(name(grp, "group_name"), "GRAINS");
    p.type('X');
    EXPECT_EQ(name(grp, "group_name"), "SPICES") << "no name begins with it: the last group";
    // GX becomes G again and the highlight returns to GRAINS.
    p.backspace();
    // false keeps the highlight in place, so both calls meet GRAINS: Y, blank, Y. If it moved on,
    // the second would hit SPICES.
    p.toggle_mark(false);
    p.toggle_mark(false);
    EXPECT_EQ(name(grp, "group_name"), "GRAINS");
    EXPECT_EQ(name(grp, "grp_yn"), "Y") << "twice: as before";
  }
  {
    agt.go_top();
    picklist p(agt, agtsearch(), search_mode::contains);
    p.open("MO");
    EXPECT_EQ(name(agt, "agt_name"), "MOHAN LAL") << "opening stands near by name";
    EXPECT_EQ(p.rows().size(), 4u) << "and sets no filter";
    for (char c : std::string("2")) p.type(c);  // "MO2": nothing but the create row
    EXPECT_EQ(p.rows().size(), 1u);
    // Takes back M, O and 2: the start text counts as typed text.
    for (int i = 0; i < 3; ++i) p.backspace();
    // 12 lies in PB-1234 and HR-1299 but not in PB-9921; by name CREATE NEW MEMBER comes first,
    // then KARAN, then RAM SINGH.
    for (char c : std::string("12")) p.type(c);
    std::vector<std::string> shown;
    for (uint32_t r : p.rows()) {
      agt.go(r);
      shown.push_back(base::rtrim(agt.get("agt_code").text()));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0000", "0003", "0001"}))
        << "registration numbers holding 12, and the create row, by name";
    // The loop above moved the table; highlight() sets it on KARAN, the second of the three rows.
    p.highlight(1);
    p.toggle_mark();
    EXPECT_EQ(name(agt, "agt_code"), "0001") << "Alt+T moves on";
    p.backspace();
    p.backspace();
    EXPECT_EQ(p.rows().size(), 4u) << "an empty text lists every agent";
    p.type('K');
    EXPECT_EQ(name(agt, "agt_code"), "0000") << "the first row of the filter";
    // Row 0 is the create row, row 1 KARAN; release() keeps the table on KARAN and lifts the
    // filter.
    p.highlight(1);
    p.release();
    EXPECT_EQ(name(agt, "agt_name"), "KARAN");
    agt.go_top();
    EXPECT_EQ(agt.count_visible(), 4u);
  }
}

}  // namespace
}  // namespace vemo::common
