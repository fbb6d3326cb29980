// The journal of the depreciation chart stopped at each of its writes, by a
// failing write and by killing the process: after the year is opened again the
// books hold the journal whole or not at all, and trl_diff finds nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/open.h"
#include "data/upkeep/trl_diff.h"
#include "final_book.h"
#include "ledger/finals/depchart.h"
#include "ledger/journal.h"
#include "ledger/totals.h"
#include "support/kill_at_write.h"
#include "support/save_walks.h"
#include "table/format/faultfs.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

const base::date mar31(2025, 3, 31), jun1(2024, 6, 1);
using books_state = std::vector<std::string>;

// The filesystem is a parameter so that the same book can be opened over the plain disk or over
// one that fails or kills at a chosen write.
std::unique_ptr<table::session> session_on(const fsys::path& folder, table::filesystem& fs) {
  auto s = vemo::testing::session_over(folder, fs, "ABC/2024");
  s->set_retry({20, std::chrono::milliseconds(5)});
  return s;
}

// Gives a field a form that can be compared as text. Padding blanks are trimmed, and a value of
// any other kind becomes an empty string.
std::string text(const value& v) {
  return v.type() == value::kind::text     ? base::alltrim(v.text())
         : v.type() == value::kind::number ? v.number().str()
         : v.type() == value::kind::date   ? v.day().ymd()
                                           : std::string();
}

// The visible rows of the voucher tables and the stored balances, sorted.
books_state state_of(table::session& s) {
  // The rows are sorted at the end so that two states compare equal whatever the physical order of
  // the records. Each table is opened under an alias of its own and closed again, leaving the
  // caller's work areas alone.
  books_state out;
  auto dump = [&](const char* t, std::vector<const char*> cols) {
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      for (const char* c : cols) line += "|" + text(r.get(c));
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  };
  dump("vou_trn", {"vou_date", "vou_type", "vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc",
                   "vou_sptag"});
  dump("vou_mst", {"vm_date", "vm_type", "vm_no"});
  dump("actmst", {"am_code", "am_clbal", "am_cldc"});
  std::sort(out.begin(), out.end());
  return out;
}

struct depchart_crash : ::testing::Test {
  // The member shares its name with the namespace base. Expressions such as base::failure still
  // find the namespace, because a name before :: is looked up only among namespaces, types and
  // templates.
  final_book base{"depchart_crash"};
  books_state before, after;

  void SetUp() override {
    auto s = base.session();
    base.rows(*s, "actmst",
              {acct("0001", "CASH", "1002", "0"), acct("0900", "DEPRICIATION A/C", "1302", "0"),
               acct("0801", "MACHINERY", "0800", "100000.00", {{"am_depr", decimal(10)}}),
               acct("0802", "BUILDING", "0800", "200000.00", {{"am_depr", decimal(5)}}),
               acct("0201", "A PARTNER", "0200", "-300000.00")});
    base.rows(*s, "vou_trn",
              {vleg("0801", "D", "20000.00", jun1, "", "", 1),
               vleg("0001", "C", "20000.00", jun1, "", "", 1)});
    base.rows(*s, "setup", {{{"dep_ac", value("0900")}}});
    // The stored balances as the books give them.
    table::area& codes = create_tmpac(*s);
    for (const char* c : {"0001", "0900", "0801", "0802", "0201"})
      codes.append({{"acode", value(c)}});
    // The voucher legs were written straight into the table, so the stored balances must be
    // brought up to date for the listed codes. Otherwise the trl_diff check would report
    // differences that the journal did not cause.
    updtbal(*s);
    // The tables are closed before the first copy is taken, so the files under base.program stand
    // as the session leaves them.
    s->close_all();
    before = state_of(*s);
  }
  // Every attempt starts from the untouched original. The target is removed first, so nothing left
  // by an earlier attempt, such as a journal file, is carried over.
  fsys::path copy(const std::string& name) {
    fsys::path to = base.program / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(base.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }
  // run_chart reports a refusal in its result instead of throwing. Turning it into an exception
  // keeps a refused journal from being counted as completed work.
  void work(table::session& s, table::filesystem& fs) {
    const chart_run r = run_chart(s, base.ctx, {mar31, true, false, true}, false, fs);
    if (!r.refused.empty()) throw base::failure(r.refused);
  }
  void check(const fsys::path& folder, const std::string& at, bool must_be_old, bool must_be_new) {
    auto s = session_on(folder, table::disk());
    // Recovery comes before the state is read and runs on the plain disk, as it would when the
    // year is next opened. With neither flag set, the old or the new state is accepted, but
    // nothing in between.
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
    // A posting file still there after recovery would mean that the journal was left unresolved.
    for (int n = 1; n <= journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
};

TEST_F(depchart_crash, the_journal_whole_or_absent) {
  {
    fsys::path f = copy("clean");
    {
      auto s = session_on(f, table::disk());
      work(*s, table::disk());
    }
    auto s = session_on(f, table::disk());
    // One undisturbed run supplies the state that completed runs are measured against. It has to
    // differ from before, or the checks could not tell a posted journal from a missing one.
    after = state_of(*s);
    ASSERT_NE(after, before);
  }
  for (uint64_t n = 0;; ++n) {
    ASSERT_LT(n, 3000u) << "never completed";
    fsys::path f = copy("fail");
    bool completed = false;
    {
      table::faultfs ff(table::disk());
      auto s = session_on(f, ff);
      // Writes are counted from here, after the session is open, so n walks over the writes of the
      // work alone.
      const uint64_t w0 = ff.writes();
      ff.fail_write(n + 1);
      try {
        work(*s, ff);
        // With n = 5 the sixth write fails. If the work made only five, then 5 < 6, the fault was
        // not reached and the journal is complete.
        completed = ff.writes() - w0 < n + 1;
        if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
      } catch (const base::failure& e) {
        EXPECT_NE(std::string(e.what()).find("depreciation voucher was not"), std::string::npos)
            << e.what();
      }
      ff.reset();
    }
    // A reported failure must leave the old books, a completed run the new ones; here, unlike
    // after a kill, there is no open outcome.
    check(f, "failing write " + std::to_string(n), !completed, completed);
    if (completed || HasFailure()) break;
  }
  // f is shared by reference: prepare puts a new copy into it, and work and check then use that
  // same folder.
  fsys::path f;
  kill_walk w;
  w.prepare = [&](uint64_t) { f = copy("kill"); };
  w.work = [&](table::filesystem& fs) {
    auto s = session_on(f, fs);
    work(*s, fs);
  };
  w.check = [&](uint64_t n, bool completed) {
    // must_be_old stays false, since a process killed late may have recorded enough for recovery
    // to finish the journal. Only a completed run is bound to the new state.
    check(f, "killed at " + std::to_string(n), false, completed);
  };
  // Requires a result above ten, so a walk that hardly reached any write does not pass for a good
  // one.
  EXPECT_GT(w.run(), 10);
}

}  // namespace
}  // namespace vemo::ledger::finals
