// The statement's search over the cursor ledger, and its print switches in stamp.
#include "ledger/books/find.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "direct_books.h"
#include "ledger/books/statement.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Record numbers count from 1 in the order appended, so the opening line is 1 and the two lines of
// 4 May are 4 and 5. Searching that date must stop at 4, the first of them.
TEST(find_test, the_search_of_the_edge_cases) {
  vemo::testing::direct_books b{"vemo_find"};
  auto s = b.session();
  table::area& led = create_ledger(*s);
  struct row {
    date d;
    const char* desc;
    const char *dr, *cr;
  };
  for (const row& r : std::vector<row>{{date(2024, 4, 1), "OPENING BALANCE", "0", "0"},
                                       {date(2024, 5, 2), "TO GOODS SOLD", "100.00", "0"},
                                       {date(2024, 5, 3), "BY CASH", "0", "250.00"},
                                       {date(2024, 5, 4), "TO FREIGHT", "250.00", "0"},
                                       {date(2024, 5, 4), "BY CHEQUE", "0", "75.00"}})
    led.append({{"date", value(r.d)}, {"desc", value(r.desc)}, {"dr", decimal::parse(r.dr)},
                {"cr", decimal::parse(r.cr)}});
  // from is the record the pointer stands on before the search and found the one expected after
  // it. Where both are equal the search has no match or nothing to look for, and the pointer must
  // stay put.
  struct kase {
    const char* what;
    ledger_search q;
    uint32_t from, found;
  } cases[] = {
      {"a date", {date(2024, 5, 4), "", {}}, 1, 4},
      {"a date without a line", {date(2024, 5, 9), "", {}}, 2, 2},
      {"a text, trimmed", {{}, "  CASH  ", {}}, 1, 3},
      {"lower case against upper-case lines", {{}, "cash", {}}, 2, 2},
      {"an amount in neither column", {{}, "", decimal::parse("99.00")}, 3, 3},
      {"an amount in both finds the debit", {{}, "", decimal::parse("250.00")}, 1, 4},
      {"an amount only as a credit", {{}, "", decimal::parse("75.00")}, 1, 5},
      {"the date counts before the text", {date(2024, 5, 2), "CHEQUE", {}}, 1, 2},
      {"nothing typed", {{}, "     ", {}}, 3, 3},
  };
  for (const kase& k : cases) {
    // The cases share one cursor, so the pointer is set anew for each; otherwise the result of one
    // case would be the start of the next.
    led.go(k.from);
    EXPECT_EQ(search_ledger(led, k.q), k.found) << k.what;
    EXPECT_EQ(led.recno(), k.found) << k.what;
  }
}

// Starts with stamp empty, which must read as five switches off, and then writes twice to show
// that the second write replaces the first.
TEST(find_test, print_switches_written_to_the_one_row_of_stamp) {
  vemo::testing::direct_books b{"vemo_statset"};
  b.own_table("stamp", {{"lan", 'L', 1},
                        {"stat_tin", 'C', 1},
                        {"stat_ph", 'C', 1},
                        {"stat_email", 'C', 1},
                        {"stat_vtyp", 'C', 1},
                        {"stat_add", 'C', 1}});
  auto s = b.session();
  EXPECT_EQ(read_print_switches(*s), (std::array<bool, 5>{}));
  write_print_switches(*s, {true, false, true, false, true});
  write_print_switches(*s, {true, false, false, true, true});
  // Closing everything first makes the checks below read the table as stored, not an area left
  // open by the writer.
  s->close_all();
  table::area& st = data::open(*s, "stamp");
  EXPECT_EQ(st.reccount(), 1u);
  std::string all;
  // The letters are joined in the order of print_switches, so true, false, false, true, true
  // becomes YNNYY.
  for (const char* c : print_switches) all += st.get(c).text();
  EXPECT_EQ(all, "YNNYY");
  EXPECT_EQ(read_print_switches(*s), (std::array<bool, 5>{true, false, false, true, true}));
}

}  // namespace
}  // namespace vemo::ledger::books
