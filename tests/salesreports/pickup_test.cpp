// The route-wise pick-up table over a small day of bills, in both
// arrangements, as tables of its edge cases; the 40-column limit and the note
// of what it leaves out.
#include <gtest/gtest.h>

#include "data/schema/schema.h"
#include "gst/sales/cancel_bill.h"
#include "sale_year.h"
#include "salesreports/analysis/pickup.h"

namespace vemo::salesreports::analysis {
namespace {

using namespace vemo::testing;
using base::date;

const date day(2024, 5, 2);

struct pick_year : sale_year {
  pick_year() : sale_year("pickup") {
    s->close_all();
    s->close_all();
  }
  // A bill header of the route `agent` with lines of item and bags.
  void bill(const char* vr, const char* sr, long long num, date d, const char* party,
            const char* agent, std::vector<std::pair<std::string, long long>> lines) {
    stock_year::rows(*s, "billmst",
                     {{{"im_vr", value(vr)},
                       {"im_sr", value(sr)},
                       {"im_num", value(num)},
                       {"im_date", value(d)},
                       {"im_ccode", value(party)},
                       {"im_agcode", value(agent)}}});
    std::vector<changes> ls;
    for (auto& [icode, bags] : lines)
      ls.push_back({{"id_vr", value(vr)},
                    {"id_sr", value(sr)},
                    {"id_num", value(num)},
                    {"id_date", value(d)},
                    {"id_ccode", value(party)},
                    {"id_icode", value(icode)},
                    {"id_bags", value(bags)}});
    stock_year::rows(*s, "billdata", ls);
  }
  void item(const char* code, const char* desc, const char* shortname) {
    stock_year::rows(*s, "items",
                     {{{"item_code", value(code)},
                       {"item_desc", value(desc)},
                       {"item_short", value(shortname)}}});
  }
};

void fixture(pick_year& y) {
  y.party("0101", "RAM", "AGRA");
  y.party("0102", "SHYAM", "AGRA");
  y.party("0103", "A PARTY WITH A NAME OF MORE THAN 25", "AGRA");
  y.item("I001", "WHEAT FLOUR FINE QUALITY", "");  // headed by 15 characters of its name
  y.item("I002", "RICE", "RC");
  y.item("I003", "SUGAR", "");
  y.bill("S", "", 8, day, "0101", "0010", {{"I001", 5}});
  y.bill("S", "", 7, day, "0101", "0010", {{"I001", 3}, {"I002", 2}});
  y.bill("S", "", 9, day, "0102", "0010", {{"I003", 0}});                // no bags
  y.bill("A", "", 1, day, "0199", "0010", {{"I002", 4}, {"I999", 6}});   // no party; no item
  y.bill("S", "", 10, day, "0103", "0020", {{"I001", 7}});               // another route
  y.bill("S", "", 11, date(2024, 5, 3), "0101", "0010", {{"I001", 9}});  // another day
}

// srn|icode|iname|column:bags of the columns with bags|netbag
std::vector<std::string> table_rows(table::area& t) {
  std::vector<std::string> out;
  for (t.go_top(); !t.eof(); t.skip()) {
    std::string r = t.number("srn").str(0) + "|" + t.text("icode") + "|" + t.text("iname") + "|";
    for (int k = 1; k <= 40; ++k)
      if (!t.number("bag" + std::to_string(k)).is_zero())
        r += std::to_string(k) + ":" + t.number("bag" + std::to_string(k)).str(0) + " ";
    out.push_back(r + "|" + t.number("netbag").str(0));
  }
  return out;
}

struct pick_case {
  const char* what;
  pick_arrangement how;
  date from, to;
  std::vector<std::string> rows, headings;  // headings: the first ones, the rest blank
};
void PrintTo(const pick_case& c, std::ostream* os) { *os << c.what; }
class pick_test : public ::testing::TestWithParam<pick_case> {};

TEST_P(pick_test, gives_the_table) {
  const pick_case& c = GetParam();
  pick_year y;
  fixture(y);
  const pickup_result r = route_pickup(*y.s, c.from, c.to, "0010", c.how);
  ASSERT_TRUE(r.cursor);
  EXPECT_EQ(table_rows(*r.cursor), c.rows);
  for (size_t k = 0; k < pick_columns; ++k) {
    const std::string want = k < c.headings.size() ? c.headings[k] : std::string(35, ' ');
    EXPECT_EQ(r.ad[k], want) << "column " << k + 1;
  }
  EXPECT_EQ(r.left_out, 0);
}

INSTANTIATE_TEST_SUITE_P(
    cases, pick_test,
    ::testing::Values(
        // Bills by party, kind, series and number: two of RAM under one heading,
        // SHYAM's bill of no bags kept as a column, the missing party blank.
        pick_case{"bills_as_columns",
                  pick_arrangement::by_bill,
                  day,
                  day,
                  {"1|I002|RICE|1:2 4:4 |6", "2|I001|WHEAT FLOUR FINE QUALITY|1:3 2:5 |8"},
                  {"RAM", "RAM", "SHYAM", std::string(35, ' ')}},
        // Items by code: other routes' lines left out, short names or 15
        // characters of the name; the party missing from the accounts and the
        // row of no bags gone.
        pick_case{"items_as_columns",
                  pick_arrangement::by_item,
                  day,
                  day,
                  {"1|0101|RAM|1:8 2:2 |10"},
                  {"WHEAT FLOUR FIN", "RC", "SUGAR", std::string(35, ' ')}},
        pick_case{"a_day_without_bills",
                  pick_arrangement::by_bill,
                  date(2024, 5, 20),
                  date(2024, 5, 20),
                  {},
                  {}},
        pick_case{"a_reversed_day", pick_arrangement::by_item, day, date(2024, 5, 1), {}, {}}));

TEST(pickup, two_days_are_refused) {
  pick_year y;
  fixture(y);
  EXPECT_TRUE(pick_days_too_many(day, date(2024, 5, 3)));
  EXPECT_FALSE(pick_days_too_many(day, day));
  const pickup_result r =
      route_pickup(*y.s, day, date(2024, 5, 3), "0010", pick_arrangement::by_bill);
  EXPECT_EQ(r.cursor, nullptr);
}

TEST(pickup, a_long_party_name_heads_by_25_characters) {
  pick_year y;
  fixture(y);
  y.bill("S", "", 12, day, "0103", "0030", {{"I001", 1}});
  const pickup_result r = route_pickup(*y.s, day, day, "0030", pick_arrangement::by_bill);
  EXPECT_EQ(r.ad[0], "A PARTY WITH A NAME OF MO");
}

// A live bill of 4 bags and a cancelled one of 6, of the blank series and of a
// series letter: the cancelled bill takes no column and adds no bag.
TEST(pickup, a_cancelled_bill_is_not_loaded) {
  for (const char* sr : {"", "A"})
    for (const auto how : {pick_arrangement::by_bill, pick_arrangement::by_item}) {
      SCOPED_TRACE(std::string(sr) + (how == pick_arrangement::by_bill ? " by bill" : " by item"));
      pick_year y;
      y.party("0101", "RAM", "AGRA");
      y.item("I001", "WHEAT", "WH");
      y.bill("S", sr, 1, day, "0101", "0010", {{"I001", 4}});
      y.bill("S", sr, 2, day, "0101", "0010", {{"I001", 6}});
      gst::testing::cancel_stored_bill(*y.s, y.ctx, "S", sr, 2);
      const pickup_result r = route_pickup(*y.s, day, day, "0010", how);
      ASSERT_TRUE(r.cursor);
      EXPECT_EQ(table_rows(*r.cursor),
                std::vector<std::string>{how == pick_arrangement::by_bill ? "1|I001|WHEAT|1:4 |4"
                                                                          : "1|0101|RAM|1:4 |4"});
      EXPECT_EQ(r.ad[0], how == pick_arrangement::by_bill ? "RAM" : "WH");
      EXPECT_EQ(r.ad[1], std::string(35, ' '));
    }
}

// The 41st bill and the 41st item are left out and counted; the 40th counts in
// full (two lines, or two bills).
TEST(pickup, the_41st_column_is_left_out_and_told) {
  pick_year y;
  y.party("0101", "RAM", "AGRA");
  for (int k = 1; k <= 41; ++k) {
    char code[8];
    std::snprintf(code, sizeof code, "J%03d", k);
    y.item(code, code, "");
    y.bill("S", "", k, day, "0101", "0010", {{code, 1}});
  }
  y.bill("S", "", 40, day, "0101", "0010", {{"J040", 2}});  // more lines of bill 40
  y.bill("S", "", 50, day, "0101", "0010", {{"J040", 4}});  // sorts after bill 41 by number
  {
    const pickup_result r = route_pickup(*y.s, day, day, "0010", pick_arrangement::by_bill);
    EXPECT_EQ(r.left_out, 2);  // bills 41 and 50
    table::area& t = *r.cursor;
    long long net = 0, bag40 = 0;
    for (t.go_top(); !t.eof(); t.skip()) {
      net += t.number("netbag").to_ll();
      bag40 += t.number("bag40").to_ll();
    }
    EXPECT_EQ(net, 39 + 3);
    EXPECT_EQ(bag40, 3);
    EXPECT_EQ(pick_left_out_message(r, pick_arrangement::by_bill),
              "2 Bill(s) after the 40th left out of this report");
  }
  {
    const pickup_result r = route_pickup(*y.s, day, day, "0010", pick_arrangement::by_item);
    EXPECT_EQ(r.left_out, 1);  // J041
    EXPECT_EQ(table_rows(*r.cursor).size(), 1u);
    r.cursor->go_top();
    EXPECT_EQ(r.cursor->number("bag40").to_ll(), 7);  // J040 on bills 40 and 50
    EXPECT_EQ(r.cursor->number("netbag").to_ll(), 39 + 7);
    EXPECT_EQ(r.ad[39], "J040");
    EXPECT_EQ(pick_left_out_message(r, pick_arrangement::by_item),
              "1 Item(s) after the 40th left out of this report");
  }
  EXPECT_EQ(pick_left_out_message(pickup_result{}, pick_arrangement::by_item), "");
}

}  // namespace
}  // namespace vemo::salesreports::analysis
