// The item a typed code names and what a line takes from it.
#include "orders/counter/line_entry.h"

#include <gtest/gtest.h>

#include "counter_books.h"
#include "ledger/rows.h"

namespace vemo::orders::counter {
namespace {

using namespace vemo::testing;

// Checks how typed text becomes an item and how a memo line is filled from that item. The search
// returns a record number, or 0 for none, and the caller moves the table there before reading it
// or passing it to take_item. Text is trimmed and tried as a short name, then padded to a
// four-digit code: 12 finds 0012, but 13 finds 0099, whose short name it is. An empty text and the
// five-digit 12345 find nothing.
TEST(line_entry, a_typed_code_names_its_item_by_short_name_then_by_padded_code) {
  counter_books b("ctr_lines");
  auto s = b.session();
  // An item whose short name is another item's code: the short name comes first.
  b.rows(*s, "items",
         {{{"item_code", value("0099")},
           {"item_short", value("13")},
           {"item_desc", value("BY SHORT NAME")}}});
  table::area& items = ledger::open_table(*s, "items", table::disk());
  struct typed_case {
    const char* text;
    const char* code;  // "" for none
  };
  for (const typed_case& c : std::vector<typed_case>{{"12", "0012"},
                                                     {" 12 ", "0012"},
                                                     {"SP", "0012"},
                                                     {"13", "0099"},
                                                     {"0014", "0014"},
                                                     {"77", ""},
                                                     {"", ""},
                                                     {"12345", ""}}) {
    SCOPED_TRACE(c.text);
    const uint32_t r = item_of_text(items, c.text);
    if (!*c.code) {
      EXPECT_EQ(r, 0u);
      continue;
    }
    ASSERT_NE(r, 0u);
    items.go(r);
    EXPECT_EQ(items.text("item_code"), c.code);
  }
}

TEST(line_entry, a_changed_item_brings_its_rate_and_tax_an_unchanged_one_keeps_the_lines) {
  counter_books b("ctr_take");
  auto s = b.session();
  table::area& items = ledger::open_table(*s, "items", table::disk());
  items.go(item_of_text(items, "12"));
  memo_line l;
  l.qty = dd("2");
  // The last argument is the code the line had before. It was empty, so the item counts as changed
  // and its rate and tax are taken; the amount is 2 times 999, or 1998.
  take_item(items, l, "");
  EXPECT_EQ(l.icode, "0012");
  EXPECT_EQ(l.iname, "SOAP");
  EXPECT_EQ(l.unit, "PCS");
  EXPECT_EQ(l.tax, dd("12.5"));
  EXPECT_EQ(l.rate, dd("999"));
  EXPECT_EQ(l.amt, dd("1998"));
  l.rate = dd("950");  // changed with F12
  // With the same code as before, the rate of 950 set by hand stays and only the amount is worked
  // out again: 2 times 950 is 1900.
  take_item(items, l, "0012");
  EXPECT_EQ(l.rate, dd("950"));
  EXPECT_EQ(l.amt, dd("1900"));
  // Blanks around the star do not matter, and an ordinary code such as 12 does not end the memo.
  EXPECT_TRUE(saves_memo(" * "));
  EXPECT_TRUE(saves_memo("-"));
  EXPECT_FALSE(saves_memo("12"));
}

}  // namespace
}  // namespace vemo::orders::counter
