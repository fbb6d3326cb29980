// The rows of the print form and of the list of stock entries.
#include "stock/entry/inlist.h"

#include <gtest/gtest.h>

#include "data/schema/schema.h"
#include "runtime/scripted_messages.h"
#include "stock/entry/stkin.h"
#include "stock_year.h"

namespace vemo::stock::entry {
namespace {

using namespace vemo::testing;

// Receipt and issue share one positive amount, (in + out) x rate: 0 in and 2 out at 10 gives 20.
// The direction is left to the quantities.
line make(const char* code, const char* in, const char* out, const char* rate) {
  line l;
  l.icode = code;
  l.iqty = sd(in);
  l.oqty = sd(out);
  l.rate = sd(rate);
  l.amt = base::round((l.iqty + l.oqty) * l.rate, 2);
  return l;
}

struct inlist_test : ::testing::Test {
  stock_year y{"stock_list"};
  std::unique_ptr<table::session> s = y.session();
  runtime::scripted_messages msg;

  // Goes through the real save(), so the lists read what an entry leaves in the tables. The day is
  // one of June 2024.
  void add(long num, int day, const char* party, std::vector<line> lines) {
    stock_entry e;
    e.h.num = num;
    e.h.date = base::date(2024, 6, day);
    e.h.party = party;
    e.lines = std::move(lines);
    save(*s, y.ctx, msg, save_mode::add, e, false);
  }
  table::area& tmplist() {
    using C = data::column;
    return s->create_cursor(
        "tmplist", data::layout({C{"srn", 'N', 6},     C{"icode", 'C', 6},    C{"iname", 'C', 50},
                                 C{"iqty", 'N', 12, 3}, C{"oqty", 'N', 12, 3}, C{"unit", 'C', 4},
                                 C{"rack", 'N', 2},    C{"netamt", 'N', 12, 2}, C{"short1", 'C', 25},
                                 C{"num", 'N', 6},     C{"date", 'D'},        C{"chl", 'N', 6},
                                 C{"rate", 'N', 10, 2}, C{"pamt", 'N', 12, 2}, C{"rem", 'C', 120}}));
  }
  std::vector<std::string> listed(table::area& l) {
    std::vector<std::string> out;
    l.scan([&](table::area& a) {
      // A row reads num|srn|icode|iname|netamt. srn 0 marks the heading of an entry with its party
      // and amount; its lines follow from 1 with amount 0.
      out.push_back(a.get("num").number().normalized().str() + "|" +
                    a.get("srn").number().normalized().str() + "|" +
                    base::rtrim(a.get("icode").text()) + "|" + base::rtrim(a.get("iname").text()) +
                    "|" + a.get("netamt").number().normalized().str());
    });
    return out;
  }
};

TEST_F(inlist_test, the_choices_of_period_party_and_item) {
  add(1, 5, "0101", {make("0001", "10", "0", "8"), make("0002", "0", "2", "10")});
  add(2, 6, "", {make("0002", "3", "0", "10")});
  add(3, 20, "0102", {make("0001", "1", "0", "8")});
  // Entry 1 is worth 10 x 8 in less 2 x 10 out = 60, entry 2 is worth 30 and entry 3 is worth 8,
  // so the whole month gives 98. With item 0002 chosen the quantities count that item alone, 3 in
  // and 2 out, but the headings keep the worth of the entire entry: 60 + 30 = 90.
  struct c {
    int from, to;
    const char *party, *item;
    std::vector<std::string> want;
    const char *in, *out, *amount;
  } cases[] = {
      {1, 30, "", "",
       {"1|0||RAM TRADERS|60", "1|1|0001|SOAP|0", "1|2|0002|OIL|0", "2|0|||30", "2|1|0002|OIL|0",
        "3|0||SHYAM & CO|8", "3|1|0001|SOAP|0"},
       "14", "2", "98"},
      {1, 30, "", "0002",
       {"1|0||RAM TRADERS|60", "1|1|0002|OIL|0", "2|0|||30", "2|1|0002|OIL|0"}, "3", "2", "90"},
      {1, 30, "0101", "", {"1|0||RAM TRADERS|60", "1|1|0001|SOAP|0", "1|2|0002|OIL|0"}, "10", "2", "60"},
      {6, 20, "", "", {"2|0|||30", "2|1|0002|OIL|0", "3|0||SHYAM & CO|8", "3|1|0001|SOAP|0"}, "4", "0", "38"},
      {21, 30, "", "", {}, "0", "0", "0"},
  };
  // Both ends of the period count: 6 to 20 lists the entries of the 6th and the 20th, while 21 to
  // 30 gives no rows and zero totals.
  for (const c& k : cases) {
    table::area& l = tmplist();
    const list_totals t =
        fill_list(*s, l, {base::date(2024, 6, k.from), base::date(2024, 6, k.to), k.party, k.item});
    EXPECT_EQ(listed(l), k.want) << k.from << k.party << k.item;
    EXPECT_EQ(t.in.normalized().str(), k.in);
    EXPECT_EQ(t.out.normalized().str(), k.out);
    EXPECT_EQ(t.amount.normalized().str(), k.amount);
  }
}

TEST_F(inlist_test, a_stored_0_is_listed_then_replaced_by_the_lines_total) {
  add(1, 5, "0101", {make("0001", "10", "0", "8")});
  {
    table::area& h = s->use("stkin", "h");
    h.go_top();
    // Sets the header amount to 0 although its line is worth 10 x 8 = 80.
    h.replace({{"stk_amt", value(decimal())}});
    s->close("h");
  }
  // An empty party or item means no choice, so every entry of the period is taken.
  const list_choice all{base::date(2024, 4, 1), base::date(2025, 3, 31), "", ""};
  table::area& l = tmplist();
  EXPECT_EQ(fill_list(*s, l, all).amount, decimal());
  EXPECT_EQ(listed(l).front(), "1|0||RAM TRADERS|0");
  // The first run listed the 0 but left the lines' total in the entry, so a second run finds 80.
  EXPECT_EQ(fill_list(*s, tmplist(), all).amount, sd("80"));
}

TEST_F(inlist_test, the_print_lines_and_their_split_amounts) {
  add(4, 5, "0101", {make("0001", "10", "0", "8"), make("0002", "0", "5", "10")});
  using C = data::column;
  table::area& p = s->create_cursor(
      "tmpstk", data::layout({C{"stk_icode", 'C', 15}, C{"stk_iname", 'C', 50}, C{"stk_iqty", 'N', 12, 3},
                              C{"stk_oqty", 'N', 12, 3}, C{"stk_unit", 'C', 4}, C{"stk_rate", 'N', 10, 2},
                              C{"stk_amt", 'N', 12, 2}, C{"stk_oamt", 'N', 10, 2}, C{"stk_iamt", 'N', 10, 2},
                              C{"stk_rack", 'N', 2}, C{"stk_short", 'C', 25}, C{"stk_detail", 'C', 120}}));
  // No entry has number 5, and fill_print() tells this by returning false.
  EXPECT_FALSE(fill_print(*s, p, 5));
  ASSERT_TRUE(fill_print(*s, p, 4));
  // Needs the rows of fill_print(). It puts the receipt's 10 x 8 = 80 in stk_iamt and the issue's
  // 5 x 10 = 50 in stk_oamt with a minus sign; the other column of each row is 0.
  split_amounts(p);
  std::vector<std::string> got;
  p.scan([&](table::area& a) {
    got.push_back(base::rtrim(a.get("stk_icode").text()) + "|" + base::rtrim(a.get("stk_short").text()) +
                  "|" + a.get("stk_iamt").number().normalized().str() + "|" +
                  a.get("stk_oamt").number().normalized().str());
  });
  EXPECT_EQ(got, (std::vector<std::string>{"0001|SP|80|0", "0002|OL|0|-50"}));
}

}  // namespace
}  // namespace vemo::stock::entry
