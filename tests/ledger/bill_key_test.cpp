// The one bill key: which of a party's bills a settlement row meets, as a table of
// bills and rows.
#include "ledger/bill_key.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemo::ledger {
namespace {

// Day and month come first and the year defaults to 2024, so day(1, 5) is 1 May 2024. With day(15,
// 3) in March, the cases have dates on both sides of 1 April, where the year changes.
base::date day(int d, int m, int y = 2024) { return base::date(y, m, d); }

// Each case is a list of bills, one row and the place of the bill it must meet. Text is tried
// before value within the same series: row "0012" against bills "12" and "012" has no equal text,
// so it takes place 0, the earlier bill of value 12.
TEST(bill_key, a_row_meets_the_bill_of_its_exact_number_first_and_never_one_of_another_year) {
  struct tc {
    const char* what;
    std::vector<bill_key> bills;
    bill_key row;
    int met;  // the bill's place, -1 none
  } cases[] = {
      {"the exact text before the value",
       {{"G", "", "012", day(1, 5)}, {"G", "", "12", day(1, 5)}},
       {"G", "", "12", day(1, 5)},
       1},
      {"the exact text though added later",
       {{"G", "", "12", day(1, 5)}, {"G", "", "012", day(1, 5)}},
       {"G", "", "012", day(1, 5)},
       1},
      {"the value when no bill has the text",
       {{"G", "", "12", day(1, 5)}, {"G", "", "012", day(1, 5)}},
       {"G", "", "0012", day(1, 5)},
       0},
      {"the value when the bill of the text is of another series",
       {{"G", "A", "12", day(1, 5)}, {"G", "B", "012", day(1, 5)}},
       {"G", "B", "12", day(1, 5)},
       1},
      {"the exact text, series on",
       {{"G", "A", "012", day(1, 5)}, {"G", "A", "12", day(1, 5)}},
       {"G", "A", "12", day(1, 5)},
       1},
      {"a bill of last year's number in April", {{"G", "", "17", day(1, 5)}},
       {"G", "", "17", day(15, 3)}, -1},
      {"the same, series on", {{"G", "A", "17", day(1, 5)}},
       {"G", "A", "17", day(15, 3)}, -1},
      {"the same, its number with a leading zero", {{"G", "", "17", day(1, 5)}},
       {"G", "", "017", day(15, 3)}, -1},
      {"a bill re-dated within the year", {{"G", "", "17", day(1, 5)}},
       {"G", "", "17", day(20, 4)}, 0},
      {"a row without a date", {{"G", "", "17", day(1, 5)}}, {"G", "", "17", {}}, 0},
      {"last year's bill and this year's: each its own",
       {{"G", "", "17", day(15, 3)}, {"G", "", "17", day(1, 5)}},
       {"G", "", "17", day(15, 3)},
       0},
      {"no number meets the bill without one", {{"", "", "", day(1, 4)}, {"G", "", "0", day(1, 5)}},
       {"", "", "0", day(1, 4)}, 0},
  };
  for (const tc& c : cases) {
    EXPECT_EQ(bill_lookup(c.bills).find(c.row), c.met) << c.what;
    // The same past the number of bills a group keeps without its index.
    std::vector<bill_key> many;
    // These forty bills must not be met: the first twenty differ in the first field, and the
    // others share "G" and the number 12 but carry series "Z".
    for (int i = 0; i < 20; ++i) many.push_back({"X", "", std::to_string(i), day(2, 5)});
    for (int i = 0; i < 20; ++i) many.push_back({"G", "Z", "12", day(3, 6)});
    // The case's own bills are added first, so their places, and with them c.met, stay the same as
    // in the short lookup above.
    bill_lookup l;
    for (const bill_key& b : c.bills) l.add(b);
    for (const bill_key& b : many) l.add(b);
    EXPECT_EQ(l.find(c.row), c.met) << c.what << ", among many";
  }
}

}  // namespace
}  // namespace vemo::ledger
