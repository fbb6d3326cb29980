// A stock summary killed at each of its writes (stock dates, closing values,
// the balance sheet's stock): the tables stay readable and the next run writes
// the same item_cval and bstk as a run that nothing stopped.
#include <gtest/gtest.h>

#include <filesystem>

#include "stock/reports/bsheet.h"
#include "stock/reports/grid.h"
#include "stock/reports/stksum.h"
#include "stock_reports.h"
#include "support/kill_at_write.h"
#include "support/save_walks.h"

namespace vemo::testing {
namespace {

using base::date;
namespace fsys = std::filesystem;

// Holds one prepared year that the tests never run on directly: each run works on a copy, so f
// keeps the starting state.
struct stksum_kill : ::testing::Test {
  stock_reports f{"stksum_kill"};

  stksum_kill() {
    f.group("G1", "ALPHA");
    f.group("G2", "BETA");
    // The stored closing value is deliberately far from the right one, so an update that never
    // reached the table shows up in the comparison.
    f.item("0001", "SOAP", "G1", "10", {{"item_cval", value(sd("999"))}});
    f.item("0002", "OIL", "G1", "0");
    f.item("0003", "WAX", "G2", "4", {{"item_cval", value(sd("5"))}});
    // FIG is left out of the summary by showstk N; its 2 at 8 would otherwise turn the 142.00
    // expected below into 158.00.
    f.item("0004", "FIG", "G2", "2", {{"showstk", value("N")}, {"item_cval", value(sd("7"))}});
    for (int i = 0; i < 3; ++i) {
      // Empty stock dates give the run something to fill in, which adds writes to mr_trn to the
      // ones it can be killed at.
      f.row("0001", date(2024, 5, 1 + i), "I", "2", "9", "18", {{"mrt_stkdt", value(date())}});
      f.row("0003", date(2024, 6, 1 + i), "O", "1", "0", "0", {{"mrt_stkdt", value(date())}});
    }
    stock_year::rows(*f.s, "bsheet", {{{"bstk", value(sd("1"))}}});
    // The tables are closed before their files are copied.
    f.s->close_all();
  }

  // An old copy is removed first, so files left by a killed run cannot mix with the new ones.
  fsys::path copy(const std::string& name) {
    const fsys::path to = f.program / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(f.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  // The context is taken by value, so what a run sets in it does not carry over to the next.
  static void run(table::session& s, runtime::context ctx) {
    data::create_stk_summary(s);
    ctx.doc.fdt = date(2024, 4, 1);
    ctx.doc.tdt = date(2025, 3, 31);
    ctx.report.choice = 5;
    ctx.report.choice2 = 3;
    ctx.report.choice4 = 1;
    stock::reports::stksum(s, ctx);
    const auto view = stock::reports::number_rows(*s.find("stk"), "iname");
    stock::reports::send_to_bsheet(s, view.totals.stkval);
  }
  // item_cval of every item, the stock dates and bstk, read row by row.
  static books_state state_of(table::session& s) {
    books_state out;
    for (const char* t : {"items", "mr_trn", "bsheet"}) {
      table::area& a = s.use(t, std::string("state_") + t);
      for (uint32_t r = 1; r <= a.reccount(); ++r) {
        a.go(r);
        if (a.deleted()) continue;
        std::string line = t;
        // Looking for the column first lets one loop serve three tables with different layouts.
        if (a.column("item_cval") >= 0) line += "|" + a.number("item_cval").str(2);
        if (a.column("mrt_stkdt") >= 0) line += "|" + a.day("mrt_stkdt").dmy();
        if (a.column("bstk") >= 0) line += "|" + a.number("bstk").str(2);
        out.push_back(line);
      }
      s.close(std::string("state_") + t);
    }
    return out;
  }
};

TEST_F(stksum_kill, a_run_killed_at_each_write_is_mended_by_the_next) {
  books_state after;
  {
    const fsys::path clean = copy("clean");
    auto s = stock_year::session_on(clean, table::disk());
    run(*s, f.ctx);
    s->close_all();
    after = state_of(*s);
  }
  // SOAP 16 at (10 x 8 + 54) / 16, WAX 1 at 8
  ASSERT_NE(std::find(after.begin(), after.end(), "bsheet|142.00"), after.end());
  const fsys::path folder = f.program / "kill";
  kill_walk w;
  w.prepare = [&](uint64_t) { copy("kill"); };
  w.work = [&](table::filesystem& fs) {
    auto s = stock_year::session_on(folder, fs);
    run(*s, f.ctx);
  };
  // The state left by the kill only has to be readable. The figures are compared after one more
  // full run, which must arrive at the state of the clean run.
  w.check = [&](uint64_t n, bool) {
    auto s = stock_year::session_on(folder, table::disk());
    EXPECT_NO_THROW(state_of(*s)) << "write " << n;
    run(*s, f.ctx);
    s->close_all();
    EXPECT_EQ(state_of(*s), after) << "write " << n;
  };
  EXPECT_GT(w.run(), 1);
}

}  // namespace
}  // namespace vemo::testing
