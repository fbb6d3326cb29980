// The tools over many items, as tables of items before and after: the bulk
// fill and replace, the GST change for one HSN, the rate change of chggst,
// the list-rate change and the price list, over the items in view.
#include <gtest/gtest.h>

#include "../item_fixture.h"
#include "masters/itemtools/bulk.h"
#include "masters/itemtools/common.h"

namespace vemo::masters::itemtools {
namespace {

using base::decimal;
using table::value;

decimal d(const char* t) { return decimal::parse(t); }

// Rates as text, for d to parse. The earlier rate set is not part of it: rows writes osgst as 1
// throughout, so the tests can see that the tools leave that column alone.
struct gst_row {
  const char* hsn;
  const char *sgst, *cgst, *igst, *cess;
};

class bulk_test : public ::testing::Test {
 protected:
  // Must stay above items, since members are initialised in the order they are declared and
  // make_items needs a finished session.
  table::session s{"."};
  table::area& items = testing::make_items(s);

  // Appends the rows and then sets the filter, so the tools see only group 0001. The first row of
  // each call goes to group 0009 and acts as a control that no tool may change. An empty list adds
  // nothing and only sets the filter.
  void rows(const std::vector<gst_row>& r, const char* group = "0001") {
    int n = 1;
    for (const gst_row& g : r)
      testing::add_item(items, base::padl(std::to_string(n), 4, '0'), "ITEM " + std::to_string(n),
                        {{"hsn", value(g.hsn)},
                         {"sgst", value(d(g.sgst))},
                         {"cgst", value(d(g.cgst))},
                         {"igst", value(d(g.igst))},
                         {"adl_tax", value(d(g.cess))},
                         {"osgst", value(d("1"))},
                         {"item_grpcd", value(n++ == 1 ? "0009" : group)}});
    // The first row lies outside the filter: another group.
    items.set_filter([](const table::area& a) { return text_of(a, "item_grpcd") == "0001"; });
  }
  // Renders each row as HSN, SGST, CGST, IGST, cess and osgst. It removes the filter to show the
  // control row too and does not put it back, so a test must set the filter again before the next
  // tool runs.
  std::vector<std::string> seen() {
    items.clear_filter();
    std::vector<std::string> out;
    for (items.go_top(); !items.eof(); items.skip())
      out.push_back(text_of(items, "hsn") + " " + number_of(items, "sgst").str(3) + " " +
                    number_of(items, "cgst").str(3) + " " + number_of(items, "igst").str(2) + " " +
                    number_of(items, "adl_tax").str(2) + " " + number_of(items, "osgst").str(0));
    return out;
  }
};

// Stricter than allowed_igst: 1 and 7.5 are accepted for a single item but refused here.
TEST_F(bulk_test, permitted_rates) {
  for (const char* r : {"0", "0.1", "0.25", "1.5", "3", "5", "6", "12", "18", "28", "40"})
    EXPECT_TRUE(permitted_bulk_rate(d(r))) << r;
  for (const char* r : {"7.5", "1", "2.5", "0.125"}) EXPECT_FALSE(permitted_bulk_rate(d(r))) << r;
}

TEST_F(bulk_test, fill_leaves_what_is_filled_and_the_rows_out_of_view) {
  rows({{"", "0", "0", "0", "0"},
        {"", "0", "0", "0", "0"},
        {"3401", "6", "0", "12", "1"},
        {"", "0.125", "0.125", "0", "0"}});
  // Each column is judged by itself. The row with 3401 keeps its HSN, its 6 and its 12, and only
  // the empty CGST is filled, with 18 / 2 = 9.
  bulk_fill(items, "1006", d("18"), d("0"));
  EXPECT_EQ(seen(), (std::vector<std::string>{
                        " 0.000 0.000 0.00 0.00 1", "1006 9.000 9.000 18.00 0.00 1",
                        "3401 6.000 9.000 12.00 1.00 1", "1006 0.125 0.125 18.00 0.00 1"}));
  // Half rates are exact; "*" clears every HSN in view; a cess below 0 clears it.
  rows({});
  items.set_filter([](const table::area& a) { return text_of(a, "item_grpcd") == "0001"; });
  // No rate in view is zero any more, so 0.25 finds nothing to fill. What changes is the HSN in
  // each row in view, and the cess of 1 in the third row.
  bulk_fill(items, "*", d("0.25"), d("-1"));
  EXPECT_EQ(seen(),
            (std::vector<std::string>{" 0.000 0.000 0.00 0.00 1", " 9.000 9.000 18.00 0.00 1",
                                      " 6.000 9.000 12.00 0.00 1", " 0.125 0.125 18.00 0.00 1"}));
}

TEST_F(bulk_test, replace_and_the_two_gst_changes) {
  rows({{"1006", "2.5", "2.5", "5", "0"},
        {"1006", "2.5", "2.5", "5", "1"},
        {"100620", "2.5", "2.5", "5", "0"},
        {"1006", "9", "9", "18", "0"},
        {"3401", "6", "6", "12", "0"}});
  // An empty search text replaces nothing and does not match items without an HSN.
  EXPECT_EQ(bulk_replace(items, "", "9999"), 0);
  // Only the second row fits: the first is out of view, 100620 is a different code because the
  // whole HSN is compared, and the fourth has 18 and not 5. The new cess of 0 also replaces its 1.
  bulk_gst_change(items, "1006", d("5"), d("12"), d("0"));
  EXPECT_EQ(seen(), (std::vector<std::string>{
                        "1006 2.500 2.500 5.00 0.00 1", "1006 6.000 6.000 12.00 0.00 1",
                        "100620 2.500 2.500 5.00 0.00 1", "1006 9.000 9.000 18.00 0.00 1",
                        "3401 6.000 6.000 12.00 0.00 1"}));
  items.set_filter([](const table::area& a) { return text_of(a, "item_grpcd") == "0001"; });
  // ALLHSN drops the test on the code but not the one on the old rate, so just the two rows at 12
  // go to 5.
  bulk_gst_change(items, "ALLHSN", d("12"), d("5"), d("0"));
  // Counts the rows written: two in view have exactly 1006. 100620 is not touched, although it
  // begins with the same digits.
  EXPECT_EQ(bulk_replace(items, "1006", "100630"), 2);
  EXPECT_EQ(seen(), (std::vector<std::string>{
                        "1006 2.500 2.500 5.00 0.00 1", "100630 2.500 2.500 5.00 0.00 1",
                        "100620 2.500 2.500 5.00 0.00 1", "100630 9.000 9.000 18.00 0.00 1",
                        "3401 2.500 2.500 5.00 0.00 1"}));
  // chggst tests each column on its own.
  items.set_filter([](const table::area& a) { return text_of(a, "item_grpcd") == "0001"; });
  // Half rates move with the full one: 18 to 28 takes 9 to 14, and 5 to 12 takes 2.5 to 6. Both
  // changes run before seen removes the filter.
  change_gst(items, d("18"), d("28"));
  change_gst(items, d("5"), d("12"));
  EXPECT_EQ(seen()[3], "100630 14.000 14.000 28.00 0.00 1");
  EXPECT_EQ(seen()[2], "100620 6.000 6.000 12.00 0.00 1");
}

TEST_F(bulk_test, rate_change_over_the_items_in_view) {
  struct {
    const char *rate1, *rate5, *purchase, *mrp;
  } start[] = {{"0", "0", "0", "0"}, {"150", "40", "99", "120"}, {"0", "0", "7", "0"}};
  int n = 1;
  for (auto& r : start)
    testing::add_item(items, base::padl(std::to_string(n), 4, '0'), "ITEM " + std::to_string(n),
                      {{"item_rate", value(d(r.rate1))},
                       {"item_rate2", value(d("55"))},
                       {"item_rate5", value(d(r.rate5))},
                       {"item_rate4", value(d(r.purchase))},
                       {"item_mrp", value(d(r.mrp))},
                       {"item_grpcd", value(n++ == 1 ? "0009" : "0001")}});
  items.set_filter([](const table::area& a) { return text_of(a, "item_grpcd") == "0001"; });
  // The three refusals: same list as base and target, both a percentage and an amount, and neither
  // of them.
  struct {
    int base, target;
    const char *pct, *rs;
    const char* refusal;
  } checks[] = {{1, 1, "10", "0", "Base Rate And Change Rate Column Must Not Be Same"},
                {0, 1, "10", "5",
                 "Either Select % Change or Rs. Change Column ,BOTH Can't be Select together"},
                {0, 1, "0", "0", "Either Enter % or Rs. Change Column "}};
  for (auto& c : checks)
    EXPECT_EQ(chgrate_refusal(c.base, c.target, d(c.pct), d(c.rs)).value_or(""), c.refusal);
  const auto& lists = chgrate_lists();
  // Asserted because the lists are addressed by position from here on.
  ASSERT_EQ(lists.size(), 5u);
  EXPECT_STREQ(lists[3].column, "item_rate5");
  // 150 raised by 7.5 % gives 161.25. The item with a zero base is counted as well, and its old 55
  // in the target becomes 0.
  EXPECT_EQ(change_rates(items, lists[0].column, lists[1].column, d("7.5"), d("0")), 2);
  change_rates(items, lists[4].column, lists[2].column, d("-10"), d("0"));
  // Has to come after the first change, which uses item_rate as its base; this one overwrites it
  // with 40 + 5 = 45. For the item with a zero base the result stays 0 and does not become 5.
  change_rates(items, lists[3].column, lists[0].column, d("0"), d("5"));
  std::vector<std::string> got;
  items.clear_filter();
  for (items.go_top(); !items.eof(); items.skip())
    got.push_back(number_of(items, "item_rate").str(2) + " " +
                  number_of(items, "item_rate2").str(2) + " " +
                  number_of(items, "item_rate3").str(2));
  EXPECT_EQ(got,
            (std::vector<std::string>{"0.00 55.00 0.00", "45.00 161.25 108.00", "0.00 0.00 0.00"}));
}

TEST_F(bulk_test, price_list_rounds_and_writes_into_the_list_chosen_last) {
  const char* rates[] = {"99.99", "10.125", "200"};
  int n = 0;
  for (const char* r : rates)
    testing::add_item(items, base::padl(std::to_string(n++), 4, '0'), "ITEM " + std::string(r),
                      {{"item_rate", value(d(r))}, {"item_rate4", value(d("1"))}});
  // Fills ilist with the old rate in iov and the raised one in iuv, both to two places: 10.125
  // gives 10.13 and, with 10 % added, 11.1375 gives 11.14.
  fill_ilist(s, items, 1, d("10"));
  table::area& il = s.select("ilist");
  std::vector<std::string> got;
  for (il.go_top(); !il.eof(); il.skip())
    got.push_back(text_of(il, "ic") + " " + number_of(il, "iov").str(2) + " " +
                  number_of(il, "iuv").str(2));
  EXPECT_EQ(got, (std::vector<std::string>{"0001 10.13 11.14", "0002 200.00 220.00"}))
      << "code 0000 is left out; 10.125 raised from the full rate";
  il.go_top();
  // Stands for a price corrected by hand in the list. The update must take the 12.50 as it is and
  // not work out the percentage again.
  il.replace("iuv", value(d("12.5")));
  s.select("items");
  EXPECT_EQ(update_price_list(s, items, 2), 2);
  // With no order active, go(2) is the second row appended, code 0001. Only item_rate2 may differ
  // there; the list the prices came from and item_rate4 keep their values.
  items.set_order("");
  items.go(2);
  EXPECT_EQ(number_of(items, "item_rate2"), d("12.5"));
  EXPECT_EQ(number_of(items, "item_rate"), d("10.125"));
  EXPECT_EQ(number_of(items, "item_rate4"), d("1"));
  items.go(1);
  EXPECT_TRUE(number_of(items, "item_rate2").is_zero());
  // 99.99 + 10 % = 109.99 (109.989); -5 % lowers.
  items.go(1);
  // The item at 99.99 had code 0000 and was left out. With another code it enters the list as its
  // first row.
  items.replace("item_code", value("0009"));
  fill_ilist(s, items, 1, d("10"));
  il.go_top();
  EXPECT_EQ(number_of(il, "iuv"), d("109.99"));
  fill_ilist(s, items, 1, d("-5"));
  // Read without go_top, so the fill has to leave the list on its first row and replace the
  // earlier contents.
  EXPECT_EQ(number_of(s.select("ilist"), "iuv"), d("94.99"));
}

TEST_F(bulk_test, delitem_names_the_first_table_that_uses_the_item) {
  testing::make_item_tables(s);
  // make_item_tables gives these tables no orders, so the ones for looking up an item code are
  // added here, with a different name and key for mr_trn.
  for (const char* t : {"billdata", "purdata", "mr_trn"}) {
    table::area& a = *s.find(t);
    a.add_order({.name = t == std::string("mr_trn") ? "mrticdt" : "idicd",
                 .key = t == std::string("mr_trn") ? "mrt_icode" : "id_icode"});
  }
  s.find("billdata")->append({{"id_icode", value("0001")}});
  // 0001 is now in both billdata and purdata. Billing is expected in the message, so the tables
  // are tried in that order and the first hit ends the search.
  s.find("purdata")->append({{"id_icode", value("0001")}});
  s.find("purdata")->append({{"id_icode", value("0002")}});
  s.find("mr_trn")->append({{"mrt_icode", value("0003")}});
  for (const char* c : {"0001", "0002", "0003", "0004"}) testing::add_item(items, c, c);
  // One text for each item in table order; the empty one stands for no refusal. For use in bills
  // the wording differs from that of delete_item, so the two cannot share their expected texts.
  const char* expect[] = {"Entry Already Exist in Billing Hence no Deletion ",
                          "Entry Already Exist in Purchase Hence no Deletion ",
                          "Entry Already Exist in  Hence no Deletion ", ""};
  int i = 0;
  // The walk goes on from the current item after each call, so delitem_refusal must not move the
  // pointer of items.
  for (items.go_top(); !items.eof(); items.skip())
    EXPECT_EQ(delitem_refusal(s, items).value_or(""), expect[i++]);
}

}  // namespace
}  // namespace vemo::masters::itemtools
