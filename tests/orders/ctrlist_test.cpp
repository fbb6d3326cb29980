// The memo list of a period and the find by number.
#include "orders/counter/ctrlist.h"

#include <gtest/gtest.h>

#include "counter_books.h"

namespace vemo::orders::counter {
namespace {

using namespace vemo::testing;
using table::area;

TEST(ctrlist, lists_the_memos_of_the_period_in_ascending_serials) {
  counter_books b("ctrlist_period");
  auto s = b.session();
  const base::date d1(2024, 6, 10), d2(2024, 6, 11), d3(2024, 6, 12);
  // Two memos share the middle day, so a period of one day has to return more than one row.
  for (auto [n, d] : std::vector<std::pair<long, base::date>>{{1, d1}, {2, d2}, {3, d2}, {4, d3}})
    ASSERT_TRUE(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", n, d)).saved);
  // A memo of the other kind on that same day; it must stay out of the lists of kind A below.
  ASSERT_TRUE(ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("B", 1, d2)).saved);
  area& bm = memo_table(*s);
  struct period_case {
    base::date from, to;
    std::vector<long> numbers;
  };
  // Both ends of a period are included. A period whose start is after its end gives an empty list
  // rather than an error, as does one without memos.
  for (const period_case& c :
       std::vector<period_case>{{d2, d2, {2, 3}},
                                {d1, d3, {1, 2, 3, 4}},
                                {d3, d1, {}},
                                {base::date(2024, 7, 1), base::date(2024, 7, 1), {}}}) {
    SCOPED_TRACE(c.from.dmy() + "-" + c.to.dmy());
    const memo_list l = build_list(bm, "A", c.from, c.to);
    std::vector<long> got;
    for (const list_row& r : l.rows) {
      got.push_back(r.cnum);
      // The serial counts the rows of this list from 1 and is not the memo number: memo 2 is
      // serial 1 in the one-day period.
      EXPECT_EQ(r.sn, static_cast<long>(got.size()));
      EXPECT_EQ(r.sr, "A");
    }
    EXPECT_EQ(got, c.numbers);
    // Each memo listed is the worked example, so the totals are 1149 and 11.19 times the number of
    // rows, and zero for an empty list.
    EXPECT_EQ(l.total.cnetamt, dd("1149") * decimal(static_cast<long long>(got.size())));
    EXPECT_EQ(l.total.cschg, dd("11.19") * decimal(static_cast<long long>(got.size())));
  }
  // Empty boxes open on today, capped at the year's end.
  EXPECT_EQ(list_date({}, base::date(2025, 5, 1), base::date(2025, 3, 31)),
            base::date(2025, 3, 31));
  EXPECT_EQ(list_date({}, d1, base::date(2025, 3, 31)), d1);
  EXPECT_EQ(list_date(d2, d1, base::date(2025, 3, 31)), d2);
}

TEST(ctrlist, find_leaves_billmst_on_the_memo_or_on_the_last_one) {
  counter_books b("ctrlist_find");
  auto s = b.session();
  for (long n : {1, 2, 3})
    ctrpost(*s, b.ctx, ctr_mode::add, worked_memo("A", n, base::date(2024, 6, 10)));
  area& bm = memo_table(*s);
  // A hit also moves the table passed in, which is checked by reading im_num from the same area.
  find_result f = find_memo(bm, "A", 2);
  EXPECT_TRUE(f.found);
  EXPECT_EQ(bm.number("im_num"), decimal(2));
  // A miss falls back to the last memo of the kind: num and the table position both move to 3.
  f = find_memo(bm, "A", 9);
  EXPECT_TRUE(f.not_found);
  EXPECT_EQ(f.num, 3);
  EXPECT_EQ(bm.number("im_num"), decimal(3));
  // Number 0 counts as no request, so neither flag is set.
  f = find_memo(bm, "A", 0);
  EXPECT_FALSE(f.found || f.not_found);
  // Without any memo of the kind there is nothing to fall back on, and num is 0.
  f = find_memo(bm, "B", 1);
  EXPECT_TRUE(f.not_found);
  EXPECT_EQ(f.num, 0);
}

}  // namespace
}  // namespace vemo::orders::counter
