// Proceed and Delete of the closing journal stopped at each of their writes, by a
// failing write and by killing the process: after the year is opened again the
// books hold the journal whole or not at all, and trl_diff finds nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/open.h"
#include "data/upkeep/trl_diff.h"
#include "final_book.h"
#include "ledger/finals/bclosed.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "support/save_walks.h"
#include "table/format/faultfs.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

// Runs the closing and the reopening of the books again and again on fresh copies, stopping each
// run one write later than the last, until a run gets through. SetUp builds the books and records
// their state as before; walks records the state after one undisturbed run as after. Each stopped
// copy is then opened on the real disk, recovered and compared with these two states. The base
// folder itself must stay untouched after SetUp, since every copy is taken from it.
const base::date mar30(2025, 3, 30), mar31(2025, 3, 31), jun1(2024, 6, 1);
enum class op { proceed, remove };
using books_state = std::vector<std::string>;

std::unique_ptr<table::session> session_on(const fsys::path& folder, table::filesystem& fs) {
  auto s = vemo::testing::session_over(folder, fs, "ABC/2024");
  s->set_retry({20, std::chrono::milliseconds(5)});
  return s;
}

// Brings a value to comparable text. Padding is trimmed, so only the content counts, and a value
// of another kind becomes an empty string.
std::string text(const value& v) {
  return v.type() == value::kind::text     ? base::alltrim(v.text())
         : v.type() == value::kind::number ? v.number().str()
         : v.type() == value::kind::date   ? v.day().ymd()
                                           : std::string();
}

// The visible rows of the voucher tables and the stored balances, sorted.
books_state state_of(table::session& s) {
  books_state out;
  auto dump = [&](const char* t, std::vector<const char*> cols) {
    // The table is opened under an alias of its own and closed again below, so a second call on
    // the same session starts afresh.
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      // The table's name leads the line, which keeps rows of different tables apart once all are
      // sorted together.
      std::string line = t;
      for (const char* c : cols) line += "|" + text(r.get(c));
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  };
  // The tag column is needed here: reopening clears the tag of the ordinary voucher 5 too, a
  // change the other columns would not show.
  dump("vou_trn", {"vou_date", "vou_type", "vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc",
                   "vou_sptag"});
  dump("vou_mst", {"vm_date", "vm_type", "vm_no"});
  dump("actmst", {"am_code", "am_clbal", "am_cldc"});
  // Sorting takes the record order out of the comparison, so a journal written to other records
  // still counts as the same state.
  std::sort(out.begin(), out.end());
  return out;
}

struct bclosed_crash : ::testing::Test {
  final_book base{"finals_close_crash"};
  books_state before, after;

  void SetUp() override {
    auto s = base.session();
    // The openings cancel out: 1500 + 1000 - 2500 = 0. On the stock account am_dummy carries the
    // closing stock, on the partner's the share of profit.
    base.rows(*s, "actmst",
              {acct("0001", "CASH", "1002", "1500.00"), acct("0910", "RENT", "1302", "0"),
               acct("0920", "COMMISSION", "1302", "0"), acct("0500", "PURCHASES", "1500", "0"),
               acct("0600", "SALES", "1600", "0"),
               acct("0400", "OPENING STOCK", "1400", "1000.00", {{"am_dummy", decimal(1200)}}),
               acct("0201", "A PARTNER", "0200", "-2500.00", {{"am_dummy", decimal(350)}}),
               acct("9000", "P&L CLOSED A/C", "1302", "0"),
               acct("9100", "TRADING CLOSING A/C", "1301", "0")});
    base.rows(
        *s, "vou_trn",
        {vleg("0910", "D", "500.00", jun1, "", "", 1), vleg("0001", "C", "500.00", jun1, "", "", 1),
         vleg("0920", "C", "300.00", jun1, "", "", 2), vleg("0001", "D", "300.00", jun1, "", "", 2),
         vleg("0500", "D", "800.00", jun1, "", "", 3), vleg("0001", "C", "800.00", jun1, "", "", 3),
         vleg("0600", "C", "1350.00", jun1, "", "", 4),
         vleg("0001", "D", "1350.00", jun1, "", "", 4),
         // A tagged journal that is no closing journal.
         vleg("0910", "D", "5.00", jun1, "", "AT", 5),
         vleg("0001", "C", "5.00", jun1, "", "AT", 5)});
    // The gross profit agrees with the rows: sales 1350 + closing stock 1200 - opening stock 1000
    // - purchases 800 = 750.
    base.rows(*s, "setup",
              {{{"bc_pl", value("9000")}, {"bc_td", value("9100")}, {"gpamt", decimal(750)}}});
    base.rows(*s, "bsheet", {{{"pvt_yn", value("N")}}});
    // A closing journal of another date, which Proceed replaces.
    close_books(*s, base.ctx, mar30);
    // Everything is closed first, so the state is read from the tables as they were stored.
    s->close_all();
    before = state_of(*s);
  }
  fsys::path copy(const std::string& name) {
    fsys::path to = base.program / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(base.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  void work(op o, table::session& s, table::filesystem& fs) {
    if (o == op::proceed)
      close_books(s, base.ctx, mar31, fs);
    else
      reopen_books(s, base.ctx, fs);
  }
  // Exactly one state is accepted when a flag is set. With neither set both will do, because a
  // kill may fall before or after the point from which recovery completes the work.
  void check(const fsys::path& folder, const std::string& at, bool must_be_old, bool must_be_new) {
    auto s = session_on(folder, table::disk());
    // Recovery must come before any reading: a posting journal left by the stopped run may stand
    // for half-written tables.
    recover(*s);
    s->close_all();
    const books_state now = state_of(*s);
    if (must_be_old)
      EXPECT_EQ(now, before) << at;
    else if (must_be_new)
      EXPECT_EQ(now, after) << at;
    else
      EXPECT_TRUE(now == before || now == after) << at;
    EXPECT_TRUE(data::trl_diff_lines(*s, base.ctx.year.org_fdt, mar31).empty()) << at;
    // A journal file still lying in any slot would mean that the recovery did not finish.
    for (int n = 1; n <= journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  void walks(op o) {
    {
      fsys::path f = copy("clean");
      {
        // The inner block ends this session before the next one reads the result.
        auto s = session_on(f, table::disk());
        work(o, *s, table::disk());
      }
      auto s = session_on(f, table::disk());
      after = state_of(*s);
      // If the work changed nothing, before and after would be equal and the checks below would
      // prove nothing.
      ASSERT_NE(after, before);
    }
    for (uint64_t n = 0;; ++n) {
      ASSERT_LT(n, 3000u) << "never completed";
      fsys::path f = copy("fail");
      bool completed = false;
      {
        // Declared before the session, so it outlives it; the session still uses this filesystem
        // while it closes.
        table::faultfs ff(table::disk());
        auto s = session_on(f, ff);
        const uint64_t w0 = ff.writes();
        ff.fail_write(n + 1);
        try {
          work(o, *s, ff);
          // The run got through only if it made fewer writes than the one set to fail. With 40
          // writes in all, n = 40 arms the 41st, which is never reached, and the walk ends there.
          completed = ff.writes() - w0 < n + 1;
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          EXPECT_NE(std::string(e.what()).find("book closing was not"), std::string::npos)
              << e.what();
        }
        // The fault is lifted before the session is destroyed, so its closing does not fail as
        // well.
        ff.reset();
      }
      // A write that failed was reported to the user, so the old state alone is right here, unlike
      // after a kill.
      check(f, "failing write " + std::to_string(n), !completed, completed);
      if (completed || HasFailure()) break;
    }
    fsys::path f;
    kill_walk w;
    // Both lambdas below reach the folder through f, so each round must copy before it works.
    w.prepare = [&](uint64_t) { f = copy("kill"); };
    w.work = [&](table::filesystem& fs) {
      auto s = session_on(f, fs);
      work(o, *s, fs);
    };
    w.check = [&](uint64_t n, bool completed) {
      check(f, "killed at " + std::to_string(n), false, completed);
    };
    // Guards against a walk that ends after a few steps and so tests next to nothing.
    EXPECT_GT(w.run(), 10);
  }
};

TEST_F(bclosed_crash, a_proceed) { walks(op::proceed); }
TEST_F(bclosed_crash, a_delete) { walks(op::remove); }

}  // namespace
}  // namespace vemo::ledger::finals
