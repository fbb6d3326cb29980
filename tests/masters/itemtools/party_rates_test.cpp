// Party-wise rates: loading a party's lines, the typed item look-up, the
// duplicate item, the save in place (changed, new, dropped and all-zero
// lines), and a save stopped by a failing write keeping the stored terms.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../setup/year.h"
#include "../item_fixture.h"
#include "masters/itemtools/common.h"
#include "masters/itemtools/party_rates.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"

namespace vemo::masters::itemtools {
namespace {

using base::decimal;
using table::value;

// Checks how a party's rates travel: load_party_rates copies them from pt_it_rt into the work
// cursor tmppty, the lines are changed there, and save_party_rates writes them back for that
// party. A typed item is a two-step affair, as find_typed_item moves the items area to a record
// and take_item then reads that record into a line. The fixture gives these tests the same three
// items and four rates, while the last test uses table files on disk and makes chosen writes fail.
decimal d(const char* t) { return decimal::parse(t); }

void add_rate(table::area& pt, const char* code, const char* item, const char* rate,
              const char* disc = "0", const char* unit = "") {
  // The name is the same wrong one for all rates, so a test can see whether it was replaced by the
  // name in items.
  pt.append({{"code", value(code)},
             {"it_code", value(item)},
             {"it_rate", value(d(rate))},
             {"it_disc", value(d(disc))},
             {"it_unit", value(unit)},
             {"it_name", value("OLD NAME")}});
}

void fill(table::session& s) {
  // Works with items already open or not yet made; emptying it fixes the record set either way.
  table::area& items = s.find("items") ? *s.find("items") : testing::make_items(s);
  items.zap();
  testing::add_item(items, "0001", "SOAP",
                    {{"item_short", value("SP")}, {"item_unit", value("PCS")}});
  // The short code is stored with leading blanks on purpose, as a typed "RB" must still match it.
  testing::add_item(items, "0002", "RICE BASMATI",
                    {{"item_unit", value("KGS")},
                     {"item_grpcd", value("0002")},
                     {"item_grpnm", value("EDIBLE")},
                     {"item_short", value("  RB")}});
  testing::add_item(items, "0003", "OIL", {{"item_unit", value("LTR")}});
}

std::vector<std::string> stored(table::area& pt) {
  std::vector<std::string> out;
  // Sorted at the end, so the expected lists do not depend on which records a save reused.
  for (pt.go_top(); !pt.eof(); pt.skip())
    out.push_back(text_of(pt, "code") + " " + text_of(pt, "it_code") + " " +
                  number_of(pt, "it_rate").str(2) + " " + number_of(pt, "it_disc").str(2) + " " +
                  text_of(pt, "it_unit") + " " + text_of(pt, "it_name"));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> lines(table::session& s) {
  // Not sorted, so the order of the work lines is checked too. The walk leaves the cursor past its
  // last line; go to a record before using it again.
  table::area& l = s.select("tmppty");
  std::vector<std::string> out;
  for (l.go_top(); !l.eof(); l.skip())
    out.push_back(text_of(l, "it_code") + " " + text_of(l, "it_name") + " " +
                  text_of(l, "it_unit") + " " + text_of(l, "it_group") + " " +
                  number_of(l, "it_rate").str(2));
  return out;
}

class party_rates_test : public ::testing::Test {
 protected:
  // The session is declared before the area because the area is made from it, and members are set
  // up in order of declaration.
  table::session s{"."};
  table::area& pt = s.create_cursor("pt_it_rt", data::layout({{"code", 'C', 4},
                                                              {"it_code", 'C', 4},
                                                              {"it_rate", 'N', 10, 2},
                                                              {"it_name", 'C', 50},
                                                              {"comm", 'N', 8, 2},
                                                              {"it_disc", 'N', 5, 2},
                                                              {"it_grpcd", 'C', 4},
                                                              {"it_group", 'C', 35},
                                                              {"it_gpdisc", 'N', 5, 2},
                                                              {"it_unit", 'C', 4},
                                                              {"it_discrs", 'N', 8, 2}}));
  party_rates_test() {
    pt.add_order({.name = "ptcode", .key = "code"});
    pt.add_order({.name = "ptcdit", .key = "code+it_code"});
    fill(s);
    add_rate(pt, "0010", "0002", "50");
    add_rate(pt, "0011", "0001", "9");
    // A line with a discount, no rate and its own unit. Item 0077 on the next line is not in
    // items.
    add_rate(pt, "0010", "0003", "0", "5", "BOX");
    add_rate(pt, "0010", "0077", "4");
  }
};

TEST_F(party_rates_test, loading_shows_present_names_and_units) {
  load_party_rates(s, "0010");
  // Stored names give way to those in items. An empty unit is taken from the item, as KGS here,
  // but a stored one stays: BOX, not the item's LTR. The unknown 0077 is kept, without a name.
  EXPECT_EQ(lines(s), (std::vector<std::string>{"0002 RICE BASMATI KGS EDIBLE 50.00",
                                                "0003 OIL BOX  0.00", "0077    4.00"}));
  load_party_rates(s, "0099");
  EXPECT_EQ(lines(s), (std::vector<std::string>{"    0.00"})) << "one empty line";
}

TEST_F(party_rates_test, typed_codes_find_the_item) {
  table::area& items = *s.find("items");
  // A short code and a number filled up to four digits count as found; the start of a name does
  // not. "RI" still moves to RICE BASMATI, and an empty entry moves to OIL, the first name in the
  // alphabet.
  struct {
    const char* typed;
    bool found;
    const char* code;
  } cases[] = {{"SP", true, "0001"}, {"2", true, "0002"},   {"0003", true, "0003"},
               {"RB", true, "0002"}, {"RI", false, "0002"}, {"", false, "0003"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(find_typed_item(items, c.typed), c.found);
    EXPECT_EQ(text_of(items, "item_code"), c.code) << "the list opens on the nearest name";
  }
}

TEST_F(party_rates_test, a_duplicate_item_is_refused_with_the_other_rate) {
  load_party_rates(s, "0010");
  table::area& l = s.select("tmppty");
  l.append_blank();
  // Remembered because the look for a duplicate may move the cursor off the new line.
  const uint32_t fresh = l.recno();
  table::area& items = *s.find("items");
  ASSERT_TRUE(find_typed_item(items, "2"));
  const auto other = take_item(s, fresh);
  ASSERT_TRUE(other);
  // The rate is set right-aligned in ten characters, which gives the wide gap.
  EXPECT_EQ(duplicate_message(*other), "This Item Aready Enter With Rate      50.00");
  l.go(fresh);
  // A refused item leaves the new line empty, ready for another code.
  EXPECT_EQ(text_of(l, "it_code"), "");
  // Item 0001 has a stored rate under party 0011, which does not count: duplicates are looked for
  // among this party's lines.
  ASSERT_TRUE(find_typed_item(items, "SP"));
  EXPECT_FALSE(take_item(s, fresh));
  l.go(fresh);
  EXPECT_EQ(text_of(l, "it_code") + " " + text_of(l, "it_unit"), "0001 PCS");
}

TEST_F(party_rates_test, save_rewrites_the_party_in_place) {
  load_party_rates(s, "0010");
  table::area& l = s.select("tmppty");
  l.go(1);
  l.replace("it_rate", value(d("55")));
  l.go(2);
  l.replace("it_disc", value(d("0")));  // all five 0: dropped
  l.go(3);
  l.replace("it_code", value(""));  // no item: dropped
  l.append({{"it_code", value("0001")}, {"it_name", value("SOAP")}, {"it_rate", value(d("7"))}});
  // An untouched last line, as the grid may leave one; it has no item and must not be stored.
  l.append_blank();
  save_party_rates(s, "0010");
  // The save also stores the refreshed name and unit of 0002. Party 0011 keeps "OLD NAME", which
  // shows that its line was not rewritten.
  EXPECT_EQ(stored(pt), (std::vector<std::string>{"0010 0001 7.00 0.00  SOAP",
                                                  "0010 0002 55.00 0.00 KGS RICE BASMATI",
                                                  "0011 0001 9.00 0.00  OLD NAME"}));
  save_party_rates(s, "");
  EXPECT_EQ(stored(pt).size(), 3u) << "no party: nothing written";
}

TEST(party_rates_fault, a_stopped_save_loses_no_stored_term) {
  testing::setup_year y("vemo_ptyrate_fault");
  ASSERT_TRUE(y.s->exists("pt_it_rt"));
  {
    table::area& items = y.s->use("items", {}, true);
    items.zap();
    y.s->close("items");
    table::area& pt = y.s->use("pt_it_rt", {}, true);
    pt.zap();
    for (const char* i : {"0002", "0003", "0004", "0005"}) add_rate(pt, "0010", i, "10");
    add_rate(pt, "0011", "0002", "9");
    // The files are copied from disk below, so everything must be written out first.
    y.s->close_all();
  }
  // Different write numbers stop the save at different points, and a new copy of the folder keeps
  // one round from affecting the next.
  for (uint64_t n : {1, 2, 4, 7}) {
    SCOPED_TRACE("failed write " + std::to_string(n));
    const auto copy = vemo::testing::fresh_folder("vemo_ptyrate_copy");
    std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
    {
      // Declared before the session, whose stores work through it and so must be gone first.
      table::faultfs ff(table::disk());
      table::session s(copy.string(), [&ff](const std::string& p, bool ex) {
        return std::unique_ptr<table::store>(table::dbf_store::open(ff, p, ex));
      });
      s.set_path("ABC\\2024\\");
      load_party_rates(s, "0010");
      table::area& l = s.select("tmppty");
      for (l.go_top(); !l.eof(); l.skip()) l.replace("it_rate", value(d("20")));
      // The fourth work line is item 0005. With its rate at 0 nothing is left in it, so the save
      // has a record to drop as well as three to change and one to add.
      l.go(4);
      l.replace("it_rate", value(d("0")));  // 0005 dropped
      l.append({{"it_code", value("0006")}, {"it_rate", value(d("30"))}});
      // Armed after loading and editing, so that the failure falls in the save.
      ff.fail_write(n);
      // Whether the save throws is not the point here; what remains on disk is checked afterwards.
      try {
        save_party_rates(s, "0010");
      } catch (const std::exception&) {
      }
      // Lifted before closing, so the writes made by closing are not stopped as well.
      ff.reset();
      try {
        s.close_all();
      } catch (const std::exception&) {
      }
    }
    // Opened anew without the failing layer, to see what a later start of the program would find.
    table::session s(copy.string());
    s.set_path("ABC\\2024\\");
    const std::vector<std::string> after = stored(s.use("pt_it_rt"));
    // Compared by party and item alone, since a stopped save may leave either the old 10 or the
    // new 20. Items 0005 and 0006 are left out because they may be present or absent, depending on
    // where it stopped.
    for (const char* kept : {"0002", "0003", "0004"}) {
      const bool there = std::any_of(after.begin(), after.end(), [&](const std::string& r) {
        return r.rfind(std::string("0010 ") + kept, 0) == 0;
      });
      EXPECT_TRUE(there) << kept;
    }
    EXPECT_NE(std::find(after.begin(), after.end(), "0011 0002 9.00 0.00  OLD NAME"), after.end());
    s.close_all();
    std::filesystem::remove_all(copy);
  }
}

}  // namespace
}  // namespace vemo::masters::itemtools
