// A memo's posting stopped at each of its writes, by a failing write and by killing
// the process, on add, modify and delete: after the year is opened again the memo
// and its voucher are exactly as before or as after, and trl_diff finds nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/failure.h"
#include "counter_books.h"
#include "data/upkeep/trl_diff.h"
#include "ledger/journal.h"
#include "support/disk_faults.h"
#include "support/kill_at_write.h"
#include "support/two_users.h"
#include "table/format/faultfs.h"

namespace vemo::orders::counter {
namespace {

using namespace vemo::testing;

using books_state = std::vector<std::string>;

const base::date day1(2024, 6, 10);

// Flattens the books into one line per live row, in record order, so two states can be compared
// with ==. Deleted rows are left out because an undone add may leave them behind without changing
// what the books say.
books_state state_of(table::session& s) {
  books_state out;
  for (const char* t : {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst"}) {
    auto& a = s.use(t, std::string("state_") + t);
    // Columns come from the table's own layout, so a column added to a table is compared without a
    // change here.
    const table::structure& l = a.layout();
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      // Values, not bytes: a blank number and 0 are one value.
      std::string line = t;
      for (size_t i = 0; i < l.size(); ++i) {
        const table::value v = a.get(i);
        line += "|";
        if (v.type() == table::value::kind::number)
          line += v.number().normalized().str();
        else if (v.type() == table::value::kind::date)
          line += v.day().ymd();
        else if (v.type() == table::value::kind::text)
          line += base::rtrim(v.text());
      }
      out.push_back(line);
    }
    s.close(std::string("state_") + t);
  }
  // The balances and item totals the memo moves (the running totals am_tdr and
  // am_tcr are the rollback's to recompute).
  for (const auto& r : live_rows(s, "actmst", {"am_code", "am_clbal"}))
    out.push_back("actmst|" + r);
  for (const auto& r : live_rows(s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    out.push_back("items|" + r);
  return out;
}

// The first line where two states part, for the message.
std::string first_difference(const books_state& a, const books_state& b) {
  // Only the common length is compared, so rows missing at the end of one state are reported by
  // the count instead.
  for (size_t k = 0; k < std::min(a.size(), b.size()); ++k)
    if (a[k] != b[k]) return "\n  now: " + a[k] + "\n  was: " + b[k];
  return a.size() == b.size() ? "" : " (another number of rows)";
}

// Names the posting to be interrupted; run turns it into a ctrpost call.
enum class step { add, modify, erase };

// Memo A-1 is stored; the walk adds A-2, changes A-1 (a quantity), or deletes A-1.
struct counter_crash : ::testing::Test {
  // The untouched original books. The faults are let loose on copies of their folder, so each
  // attempt starts from the same state.
  counter_books base{"ctr_crash"};
  // The only two states a recovered folder may show: before is read in SetUp, after by
  // expect_after from an undisturbed run.
  books_state before, after;

  // Does the posting through the given file system, which is where the faults are injected. An add
  // that comes back unsaved is turned into a failure, so that it cannot pass for a completed
  // posting.
  static void run(table::session& s, const runtime::context& ctx, step what,
                  table::filesystem& fs) {
    if (what == step::add) {
      if (!ctrpost(s, ctx, ctr_mode::add, worked_memo("A", 2, day1), fs).saved)
        throw base::failure("refused");
    } else if (what == step::modify) {
      // Doubles the first line, 2 x 999 = 1998; the amount is set by hand because it does not
      // follow the quantity.
      memo m = worked_memo("A", 1, day1);
      m.lines[0].qty = dd("2");
      m.lines[0].amt = dd("1998");
      ctrpost(s, ctx, ctr_mode::modify, m, fs);
    } else {
      ctrpost(s, ctx, ctr_mode::erase, worked_memo("A", 1, day1), fs);
    }
  }
  // Stores A-1 without faults and closes the tables before reading the state, so modify and delete
  // have a memo to work on and the copies are taken from finished files.
  void SetUp() override {
    auto s = base.session();
    ASSERT_TRUE(ctrpost(*s, base.ctx, ctr_mode::add, worked_memo("A", 1, day1)).saved);
    s->close_all();
    before = state_of(*s);
  }
  fsys::path copy(const std::string& name) {
    fsys::path to = base.program / name;
    copy_year(base.program, to);
    return to;
  }
  // Must run before check, which compares with after. The inner block ends the posting session
  // first, so the state is read by a new session from the files. The final assertion guards the
  // walks: if the posting changed nothing, old and new could not be told apart.
  void expect_after(step what) {
    fsys::path f = copy("clean");
    {
      auto s = year_session(f);
      run(*s, base.ctx, what, table::disk());
    }
    auto s = year_session(f);
    after = state_of(*s);
    ASSERT_NE(after, before);
  }
  // Opens the folder as a later user would, recovers, then compares. With must_be_old the posting
  // reported a failure, so only the old state is accepted; otherwise either whole state will do,
  // but no mixture.
  void check(const fsys::path& folder, const std::string& at, bool must_be_old) {
    auto s = year_session(folder);
    // Recovery has to come before any reading, since until then the tables may hold part of a
    // posting.
    ledger::recover(*s);
    s->close_all();
    const books_state now = state_of(*s);
    if (must_be_old)
      EXPECT_EQ(now, before) << at << first_difference(now, before);
    else
      EXPECT_TRUE(now == before || now == after) << at;
    s->close_all();
    EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty())
        << at;
  }
  // Repeats the posting on fresh copies, failing its first write, then its second, and so on,
  // until the posting finishes before the chosen write is reached.
  void failing_writes(step what) {
    expect_after(what);
    for (uint64_t n = 0;; ++n) {
      ASSERT_LT(n, 3000u) << "never completed";
      fsys::path f = copy("fail");
      bool completed = false;
      {
        // Declared before the session so that it outlives it: the session still uses this file
        // system while it is being destroyed.
        table::faultfs ff(table::disk());
        auto s = year_session(f, ff);
        // Opening the year may write too, so the count starts here. If 10 writes were made by now,
        // n = 0 fails the 11th, which is the posting's first.
        const uint64_t w0 = ff.writes();
        ff.fail_write(w0 + n + 1);
        try {
          run(*s, base.ctx, what, ff);
          // True only if the failing write was never reached. For a posting of 40 writes, n = 39
          // fails the last one, and n = 40 leaves 40 < 41, which ends the walk. Returning normally
          // after reaching the failing write is itself a test failure.
          completed = ff.writes() - w0 < n + 1;
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          // The user has to be told that nothing was stored, and check then holds the books to
          // that.
          EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
        }
        ff.reset();
      }
      check(f, "write " + std::to_string(n), !completed);
      if (completed || HasFailure()) break;
    }
  }
  // Unlike a failed write, a kill gives no report, so check is called with must_be_old false: the
  // process may have died before or after the posting took effect.
  void killed(step what) {
    expect_after(what);
    kill_walk walk;
    fsys::path f;
    // The folder is shared by reference among the three callbacks, so each kill works on a new
    // copy and the check looks at that same copy.
    walk.prepare = [&](uint64_t) { f = copy("kill"); };
    walk.work = [&](table::filesystem& fs) {
      auto s = year_session(f, fs);
      run(*s, base.ctx, what, fs);
    };
    walk.check = [&](uint64_t n, bool) { check(f, "kill at write " + std::to_string(n), false); };
    walk.limit = 3000;
    EXPECT_GT(walk.run(), 1);
  }
};

TEST_F(counter_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(counter_crash, a_failing_write_at_each_step_of_a_modify) { failing_writes(step::modify); }
TEST_F(counter_crash, a_failing_write_at_each_step_of_a_delete) { failing_writes(step::erase); }
TEST_F(counter_crash, a_process_killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(counter_crash, a_full_or_failing_disk_at_every_other_index_write_of_an_add) {
  disk_fault_walk w;
  w.program = base.program;
  w.open = [](const fsys::path& folder, table::filesystem& fs) { return year_session(folder, fs); };
  w.books = state_of;
  w.posting = [this](table::session& s, table::filesystem& fs) { run(s, base.ctx, step::add, fs); };
  w.also_check = [](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
  };
  // Limits the faults to the index files and, with the step below, to every second write of them,
  // which keeps the walk short.
  w.only = ".cdx";
  w.step = 2;
  EXPECT_GT(w.run(), 2);
}
// A power cut at every 7th event of an add and at its last, after a second user
// changed memo A-1, and right after "saved".
TEST_F(counter_crash, a_power_cut_undoes_no_saved_memo_and_leaves_no_torn_row) {
  disk_fault_walk w;
  w.program = base.program;
  w.open = [](const fsys::path& folder, table::filesystem& fs) { return year_session(folder, fs); };
  w.books = state_of;
  w.posting = [this](table::session& s, table::filesystem& fs) { run(s, base.ctx, step::add, fs); };
  // The second user changes A-1 while the posting adds A-2. The memos differ but move the same
  // items and accounts, so undoing one must not take back the other's totals.
  w.other = [this](table::session& s, table::filesystem& fs) { run(s, base.ctx, step::modify, fs); };
  // Captures the walk by reference to find its folder; the walk is a local of this test and is
  // still alive when cuts() calls this.
  w.also_check = [&w](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(no_journal_left(w.program / "walks/fault")) << at;
  };
  w.step = 7;
  EXPECT_GT(w.cuts(), 10);
}
TEST_F(counter_crash, a_process_killed_at_each_write_of_a_modify) { killed(step::modify); }
TEST_F(counter_crash, a_process_killed_at_each_write_of_a_delete) { killed(step::erase); }

}  // namespace
}  // namespace vemo::orders::counter
