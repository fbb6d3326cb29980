// An account's legs of a period read from the runs of its months equal the
// whole run filtered by date, for a table of periods.
#include "ledger/books/account_legs.h"

#include <gtest/gtest.h>

#include "ledger/books.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;
using base::date;

TEST(account_legs, a_period_reads_as_the_whole_run_filtered) {
  books_folder b("account_legs_period");
  auto s = b.session();
  std::vector<changes> legs;
  unsigned x = 5;
  for (long n = 1; n <= 300; ++n) {
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same scattered
    // dates on every run. They span 1200 days, up to 14 April 2026, and are out of order with the
    // record numbers.
    x = x * 1103515245u + 12345u;
    const date d = date(2023, 1, 1) + static_cast<long>((x >> 8) % 1200);
    legs.push_back({{"vou_date", d},
                    {"vou_type", value("JV")},
                    {"vou_no", static_cast<long long>(n)},
                    {"vou_acode", value(n % 3 ? "0100" : "0101")},
                    {"vou_dc", value((x >> 4) % 2 ? "D" : "C")},
                    {"vou_amt", decimal(static_cast<long long>(n))}});
  }
  b.rows(*s, "vou_trn", legs);
  auto& vou = s->use("vou_trn");
  struct period_case {
    const char* name;
    date from, to;
  };
  for (const period_case& c : {period_case{"one_day", date(2024, 2, 29), date(2024, 2, 29)},
                               {"across_months", date(2024, 1, 15), date(2024, 3, 10)},
                               {"across_years", date(2023, 11, 20), date(2024, 2, 5)},
                               {"a_year", date(2024, 4, 1), date(2025, 3, 31)},
                               {"beyond_24_months", date(2023, 1, 1), date(2026, 6, 30)},
                               {"no_start", date(), date(2024, 6, 30)},
                               {"backwards", date(2024, 6, 30), date(2024, 6, 1)}}) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> want, got;
    each_leg(vou, "0100", [&](const account_leg& g) {
      // Both end dates belong to the period. With the dates backwards no leg can pass both tests,
      // so the wanted list is empty.
      if (!(g.date < c.from) && !(g.date > c.to)) want.push_back(g.recno);
    });
    each_leg_in(vou, "0100", c.from, c.to, [&](const account_leg& g) { got.push_back(g.recno); });
    // Comparing record numbers as vectors checks the order of the legs as well as which ones are
    // read.
    EXPECT_EQ(got, want);
  }
}

}  // namespace
}  // namespace vemo::ledger::books
