/*
 * Drives the picklist without a window, over a table of accounts, by opening it with a start text
 * and then sending it single keys. The list moves the record pointer of the same area the tests
 * hold, so results are read both from the list (rows, highlight, text) and from the area (record,
 * order, filter). Prefix mode seeks in an index and moves the highlight, while contains mode
 * narrows the rows. The filter of a contains search stays on the area until the text is emptied or
 * the list is released.
 */
#include "common/picklist.h"

#include <gtest/gtest.h>

#include "actmst_fixture.h"
#include "common/actsearch.h"
#include "table/store.h"

namespace vemo::common {
namespace {

using testing::add_account;
using testing::text;

// A few hundred accounts in four towns, a few named ones and the placeholder.
class picklist_test : public ::testing::Test {
 protected:
  picklist_test() : act(testing::make_actmst(s)) {
    const char* towns[] = {"AMBALA", "KELOWNA", "LUDHIANA", "PATIALA"};
    // Row i takes town i % 4, so PARTY 001 is in KELOWNA, 002 in LUDHIANA, 003 in PATIALA and 004
    // in AMBALA. These 300 rows, four live named ones and the placeholder make the 305 rows the
    // tests count.
    for (int i = 1; i <= 300; ++i)
      add_account(act, std::to_string(1000 + i), "PARTY " + base::padl(std::to_string(i), 3, '0'),
                  towns[i % 4]);
    add_account(act, "0012", "SHREE TRADERS", "MOGA", "0602", {{"am_bank", table::value("XY")}});
    add_account(act, "0013", "KEL TRADERS", "DELHI");
    add_account(act, "0014", "KELVIN & CO", "AMBALA", "1004",
                {{"am_faxno", table::value("BUNTY")}});
    add_account(act, "0015", "Abc lower", "MOGA");
    add_account(act, "0016", "GONE AWAY", "MOGA");
    // Deletes the row just appended, on which the record pointer still stands; an append in
    // between would make it hit another account.
    act.delete_row();
    testing::add_placeholder(act, "0017");
    act.go_top();
  }
  std::string name() const { return act.eof() ? std::string("<eof>") : text(act, "am_name"); }
  void type(picklist& p, std::string_view keys) {
    for (char c : keys) p.type(c);
  }
  // Loads each record by number into a buffer, so the area's record pointer stays where the list
  // put it and name() can still be checked afterwards.
  std::vector<std::string> names(const picklist& p) {
    std::vector<std::string> out;
    std::string rec;
    for (uint32_t r : p.rows()) {
      act.data().load(r, rec);
      out.push_back(base::rtrim(table::column_value(act.layout()[2], rec, act.layout()).text()));
    }
    return out;
  }

  // Must stay above act, which is made from it: members are initialised in the order of their
  // declaration.
  table::session s{std::filesystem::temp_directory_path().string()};
  table::area& act;
};

TEST_F(picklist_test,
       prefix_seek_moves_the_highlight_and_lands_on_the_placeholder_when_nothing_begins) {
  picklist p(act, actsearch(false), search_mode::prefix);
  // PARTY 001 to PARTY 099 sort before this text, so the first key that begins with it is PARTY
  // 100.
  p.open("PARTY 1");
  EXPECT_EQ(name(), "PARTY 100");
  EXPECT_EQ(p.text(), "") << "the account list starts typing afresh";
  EXPECT_EQ(p.rows().size(), 305u) << "every live row, the deleted one left out";
  type(p, "kel");
  EXPECT_EQ(name(), "KEL TRADERS") << "lower-case keys search as capitals";
  EXPECT_EQ(p.shown_text(), "KEL");
  // KEL TRADERS comes before KELVIN & CO because a space sorts before V. The V moves on to the
  // second, and the X after it makes KELVX, which begins no name.
  p.type('V');
  EXPECT_EQ(name(), "KELVIN & CO");
  p.type('X');
  EXPECT_TRUE(p.on_placeholder()) << name();
  EXPECT_EQ(p.current(), static_cast<int>(p.rows().size()) - 1);
  for (int i = 0; i < 5; ++i) p.backspace();
  EXPECT_EQ(p.text(), "");
  EXPECT_EQ(p.current(), 0) << "an empty text goes to the first row";
}

TEST_F(picklist_test,
       prefix_seek_ignores_a_trailing_space_searches_an_inner_one_and_the_exact_setting) {
  s.set_exact(true);
  picklist p(act, actsearch(false), search_mode::prefix);
  p.open("");
  type(p, "KEL ");
  EXPECT_EQ(p.shown_text(), "KEL ");
  EXPECT_EQ(name(), "KEL TRADERS");
  type(p, "T");
  EXPECT_EQ(name(), "KEL TRADERS");
  // Two steps back take off the T and the space, so the V that follows makes KELV.
  p.backspace();
  p.backspace();
  p.type('V');
  EXPECT_EQ(name(), "KELVIN & CO");
}

TEST_F(picklist_test, a_star_seeks_the_town_order) {
  picklist p(act, actsearch(false), search_mode::prefix);
  p.open("*KEL");
  EXPECT_EQ(act.current_order()->name(), "amtamn");
  EXPECT_EQ(text(act, "am_town"), "KELOWNA");
  EXPECT_EQ(name(), "PARTY 001");
  EXPECT_EQ(p.shown_text(), "") << "the search box starts empty";
  p.type('*');
  EXPECT_EQ(p.current(), 0) << "'*' alone: the first row in town order";
  // The star typed before still counts, so the text is now *MO, and it takes three steps back to
  // empty it.
  type(p, "MO");
  EXPECT_EQ(name(), "Abc lower") << "the first account of the town";
  p.backspace();
  p.backspace();
  p.backspace();
  EXPECT_EQ(act.current_order()->name(), "act_name") << "without the star the name order is back";
  EXPECT_EQ(p.current(), 0);
}

TEST_F(picklist_test, opening_seek_is_near_and_ends_at_eof_past_every_key) {
  picklist p(act, actsearch(false), search_mode::prefix);
  // PARTY 300 is smaller than this text and no later name begins with P, so the seek stops at
  // SHREE TRADERS.
  p.open("PARTY 3000");
  EXPECT_EQ(name(), "SHREE TRADERS") << "the next greater key";
  picklist q(act, actsearch(false), search_mode::prefix);
  q.open("zzz");
  EXPECT_TRUE(q.on_placeholder()) << "upper-cased, ZZZ stands before the lower-case placeholder";
  // The area still stands on the placeholder, where the second list left it, so this deletes the
  // placeholder and leaves the third list nothing to fall back on.
  act.delete_row();
  picklist r(act, actsearch(false), search_mode::prefix);
  r.open("zzz");
  EXPECT_TRUE(act.eof()) << "every key smaller";
  EXPECT_EQ(r.current(), -1);
}

TEST_F(picklist_test, prefix_seek_keeps_the_callers_filter_until_released) {
  act.set_filter([](const table::area& a) { return text(a, "am_town") == "MOGA" || text(a, "am_type") == "NONE"; });
  picklist p(act, actsearch(false), search_mode::prefix);
  p.open("");
  EXPECT_EQ(names(p), (std::vector<std::string>{"Abc lower", "SHREE TRADERS", "a.<<Create New Account >>"}));
  type(p, "P");
  EXPECT_TRUE(p.on_placeholder()) << "PARTY rows are filtered out by the caller";
  p.backspace();
  type(p, "*");
  EXPECT_EQ(p.rows().size(), 3u) << "typed '*': town order under the caller's filter";
  // The text goes from * to *M and back to *, yet the list grows from 3 rows to 305: what is shown
  // depends on whether the star was typed or reached by Backspace.
  type(p, "M");
  p.backspace();
  EXPECT_EQ(p.rows().size(), 305u) << "Backspace in the town branch removes the filter";
  p.release();
  EXPECT_EQ(act.count_visible(), 305u);
}

TEST_F(picklist_test, contains_search_filters_across_columns_and_always_shows_the_placeholder) {
  // In code order 0012 comes before 0013, so SHREE TRADERS leads; in name order KEL TRADERS would.
  act.set_order("act_code");
  picklist p(act, actsearch(false), search_mode::contains);
  p.open("traders");
  EXPECT_EQ(names(p),
            (std::vector<std::string>{"SHREE TRADERS", "KEL TRADERS", "a.<<Create New Account >>"}))
      << "the caller's code order stays";
  EXPECT_EQ(act.count_visible(), 3u) << "the area's filter admits the same rows";
  EXPECT_EQ(name(), "SHREE TRADERS");
  p.release();
  p.open("");
  // RS is the end of TRADERS and 0012 is the code, so the match runs across two columns and needs
  // the name without its padding.
  type(p, "RS0012");
  EXPECT_EQ(names(p), (std::vector<std::string>{"SHREE TRADERS", "a.<<Create New Account >>"}))
      << "name and code are joined without a separator";
  for (int i = 0; i < 6; ++i) p.backspace();
  EXPECT_EQ(p.rows().size(), 305u);
  EXPECT_EQ(act.count_visible(), 305u) << "an empty text removes the filter";
  type(p, "QQQ");
  EXPECT_EQ(names(p), (std::vector<std::string>{"a.<<Create New Account >>"}));
  p.release();
  EXPECT_EQ(act.count_visible(), 305u);
}

TEST_F(picklist_test, contains_search_compares_columns_as_stored) {
  picklist p(act, actsearch(false), search_mode::contains);
  p.open("");
  // The keys become BC, while the row Abc lower keeps its small letters.
  type(p, "bc");
  EXPECT_EQ(names(p), (std::vector<std::string>{"a.<<Create New Account >>"}))
      << "a column in lower case never matches a typed letter";
}

TEST_F(picklist_test, backspace_joins_the_short_name_before_the_code) {
  picklist p(act, actsearch(false), search_mode::contains);
  p.open("");
  type(p, "XY0012");
  EXPECT_EQ(p.rows().size(), 1u) << "typed: the code comes before the short name";
  // Adding a 3 and taking it off gives the same text XY0012, but now it finds the row with XY in
  // am_bank and code 0012: the order in which columns are joined follows the last key, not the
  // text.
  p.type('3');
  p.backspace();
  EXPECT_EQ(names(p), (std::vector<std::string>{"SHREE TRADERS", "a.<<Create New Account >>"}));
}

TEST_F(picklist_test, nick_name_is_searched_for_the_start_text_only) {
  picklist p(act, actsearch(true), search_mode::contains);
  p.open("BUNTY");
  EXPECT_EQ(names(p).front(), "KELVIN & CO");
  p.backspace();
  p.open("");
  type(p, "BUNTY");
  EXPECT_EQ(p.rows().size(), 1u) << "typed text looks in TIN and mobile instead";
}

TEST_F(picklist_test, marks_are_blanked_on_open_toggled_and_set_on_the_shown_rows) {
  act.go_top();
  act.replace("select", table::value("Y"));
  picklist p(act, actsearch(false), search_mode::contains);
  p.open("KEL");
  // The scan must also reach rows the search for KEL hides, since opening has to blank marks in
  // the whole table.
  act.clear_filter();
  int marked = 0;
  act.scan([&](table::area& a) { marked += text(a, "select") == "Y"; });
  EXPECT_EQ(marked, 0);
  p.open("TRADERS");
  const std::vector<uint32_t> rows = p.rows();  // two traders and the placeholder
  p.toggle_mark();
  EXPECT_EQ(p.current(), 1) << "Alt+T moves to the next row";
  p.highlight(2);
  p.toggle_mark();
  EXPECT_EQ(p.current(), 2) << "and stays on the last one";
  act.go(rows[0]);
  EXPECT_EQ(text(act, "select"), "Y");
  p.highlight(0);
  p.toggle_mark();
  act.go(rows[0]);
  EXPECT_EQ(text(act, "select"), "") << "toggled back";
  // Before this the first row is blank, the second was never marked and the third already holds Y.
  // A count of 3 therefore shows that the marks are set, not toggled.
  p.mark_all();
  act.clear_filter();
  marked = 0;
  act.scan([&](table::area& a) { marked += text(a, "select") == "Y"; });
  EXPECT_EQ(marked, 3) << "Alt+A marks the rows the filter shows, the placeholder too";
}

}  // namespace
}  // namespace vemo::common
