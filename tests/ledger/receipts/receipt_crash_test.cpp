// An add, an edit, a delete and a re-posting of receipts stopped at each of their
// writes, by a failing write and by killing the process: after the year is opened
// again the books are as before or as after, and trl_diff finds nothing.
#include <gtest/gtest.h>

#include "data/upkeep/trl_diff.h"
#include "ledger/journal.h"
#include "ledger/receipts/save.h"
#include "receipt_books.h"
#include "support/disk_faults.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

enum class op { add, edit, remove, repost };

using books_state = std::vector<std::string>;

// Opens a year folder with its tables going through fs, so that a fault set on fs meets the writes
// of the session. The opener keeps a reference to fs, which must therefore outlive the session.
std::unique_ptr<table::session> session_on(const fsys::path& folder, table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      folder.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  // The same sub-path that copy reproduces below each walk folder.
  s->set_path("ABC/2024");
  s->set_retry({20, std::chrono::milliseconds(5)});
  return s;
}

// Puts the books into one list of text lines that can be compared as a whole. Each line starts
// with its table's name, and rows follow in record order, so a row that moved counts as a
// difference as well as one that changed.
books_state state_of(table::session& s) {
  books_state out;
  auto add = [&](const std::string& t, const std::vector<std::string>& cols) {
    for (auto& l : dump(s, t, cols)) out.push_back(t + "|" + l);
  };
  add("rec_mst", {"rec_pay", "rec_no", "rec_date", "rec_type", "rec_ccode", "rec_dpcode", "rec_amt",
                  "rec_reb", "rec_rebac", "rec_nart"});
  add("rec_det", {"r_no", "r_rp", "r_pcode", "r_abc", "r_bno", "r_amt", "r_pbdt"});
  add("vou_trn", leg_cols());
  add("vou_mst", {"vm_date", "vm_type", "vm_no"});
  add("audit", {"ent_doc", "ent_mod", "old_amt", "new_amt"});
  add("actmst", {"am_code", "am_clbal", "am_cldc"});
  return out;
}

// SetUp builds the books once for a test and keeps their state in before; walks works on copies of
// that folder and fills after from a run without faults.
struct receipt_crash : ::testing::Test {
  receipt_folder base{"receipt_crash"};
  books_state before, after;

  // Receipt 1: 900.00 by cheque with a rebate of 100.00 inside it, so 800.00 reaches the bank. The
  // other entries are made from this one by changing fields.
  static receipt entry() {
    receipt r;
    r.kind = "R";
    r.no = 1;
    r.day = day(5);
    r.mode = "Q";
    r.party = "0100";
    r.bank = "0010";
    r.chqno = "885";
    r.nart = "ON ACCOUNT";
    r.amt = decimal::parse("900.00");
    r.reb = decimal::parse("100.00");
    r.rebac = "0400";
    return r;
  }
  // Sets a against bill G1 and b against bill G2. The May dates must agree with the bill legs
  // written in SetUp.
  static std::vector<allocation> bills(const char* a, const char* b) {
    return {{day(1), "G", "1", decimal::parse(a), base::date(2024, 5, 1), {}, 0},
            {day(1), "G", "2", decimal::parse(b), base::date(2024, 5, 2), {}, 0}};
  }

  void SetUp() override {
    auto s = base.session();
    base.rows(*s, "vou_trn",
              {bill_leg("0100", "D", "600.00", "G", "1", base::date(2024, 5, 1), 1),
               bill_leg("0300", "C", "600.00", "G", "1", base::date(2024, 5, 1), 1),
               bill_leg("0100", "D", "700.00", "G", "2", base::date(2024, 5, 2), 1),
               bill_leg("0300", "C", "700.00", "G", "2", base::date(2024, 5, 2), 1)});
    base.rows(*s, "vou_mst",
              {{{"vm_date", value(base::date(2024, 5, 1))},
                {"vm_type", value("SL")},
                {"vm_no", value(1LL)}},
               {{"vm_date", value(base::date(2024, 5, 2))},
                {"vm_type", value("SL")},
                {"vm_no", value(1LL)}}});
    // The receipt pays G1 in full and 300.00 of the 700.00 of G2, which leaves 400.00 open for the
    // add in work to settle.
    save(*s, base.ctx, {entry(), true, bills("600.00", "300.00"), "0100"});
    receipt p = entry();
    p.kind = "P";
    p.mode = "C";
    p.party = "0200";
    p.reb = decimal();
    p.rebac.clear();
    save(*s, base.ctx, {p, true, std::nullopt, "0200"});
    // The tables are closed first, so the state is read from tables opened anew.
    s->close_all();
    before = state_of(*s);
  }

  // Any earlier folder of that name is removed first, so each step starts from the same untouched
  // books.
  fsys::path copy(const std::string& name) {
    fsys::path to = base.program / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(base.program / "ABC", to / "ABC", fsys::copy_options::recursive);
    return to;
  }

  void work(op o, table::session& s, table::filesystem& fs) {
    // A copy of the context, so that the user name set for the re-posting does not stay in the
    // fixture.
    runtime::context ctx = base.ctx;
    if (o == op::add) {
      receipt r = entry();
      r.no = 0;
      r.day = day(5);
      r.amt = decimal::parse("400.00");
      // Only the second bill is taken, for exactly the 400.00 still open on it.
      save(s, ctx, {r, true, std::vector<allocation>{bills("0", "400.00")[1]}, "0100"}, fs);
    } else if (o == op::edit) {
      // The edit changes the mode, the amount, the rebate and the split at once: 500.00 and 500.00
      // now make up the 1000.00.
      receipt r = entry();
      r.mode = "C";
      r.amt = decimal::parse("1000.00");
      r.reb = decimal();
      r.rebac.clear();
      save(s, ctx, {r, false, bills("500.00", "500.00"), "0100"}, fs);
    } else if (o == op::remove) {
      remove(s, ctx, "R", 1, {}, fs);
    } else {
      ctx.user.user_name = "ADMINISTRATOR";
      repost(s, ctx, fs);
    }
  }

  // Opens the folder without faults, lets recover finish or undo what was interrupted, and
  // compares. With neither flag set, the old and the new state are both accepted, but nothing in
  // between.
  void check(const fsys::path& folder, const std::string& at, bool must_be_old,
             bool must_be_new = false) {
    auto s = session_on(folder, table::disk());
    recover(*s);
    s->close_all();
    const books_state now = state_of(*s);
    if (must_be_old)
      EXPECT_EQ(now, before) << at;
    else if (must_be_new)
      EXPECT_EQ(now, after) << at;
    else
      EXPECT_TRUE(now == before || now == after) << at;
    // The trial check covers the whole year and must find nothing whichever state the books ended
    // in.
    EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty())
        << at;
  }

  void walks(op o) {
    {
      fsys::path f = copy("clean");
      {
        auto s = session_on(f, table::disk());
        work(o, *s, table::disk());
      }
      auto s = session_on(f, table::disk());
      after = state_of(*s);
      // Were the two states equal, the comparisons that follow could not tell an undone entry from
      // a finished one.
      ASSERT_NE(after, before);
    }
    // A failing write at each step leaves the books as they were.
    for (uint64_t n = 0;; ++n) {
      // The loop ends when the work gets through before its failing write is reached; this bound
      // stops it if that never happens.
      ASSERT_LT(n, 3000u) << "never completed";
      fsys::path f = copy("fail");
      bool completed = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(f, ff);
        const uint64_t w0 = ff.writes();
        ff.fail_write(n + 1);
        try {
          work(o, *s, ff);
          // Writes made while opening the session are left out through w0. If the work needs 40
          // writes, n = 39 fails the last one, and n = 40 sees 40 < 41 and counts as completed.
          completed = ff.writes() - w0 < n + 1;
          // Coming back without an exception although the failing write was reached means the
          // error was swallowed.
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
        }
        // The fault is lifted while the session is still open, so its closing is not hit too.
        ff.reset();
      }
      // An interrupted run must leave the old state and a completed one the new state.
      check(f, "failing write " + std::to_string(n), !completed, completed);
      if (completed || HasFailure()) break;
    }
    // The process killed at each write: the year opened again holds one or the other.
    fsys::path f;
    kill_walk w;
    // The three steps share f: each round gets a new copy, works on it and then checks that same
    // folder.
    w.prepare = [&](uint64_t) { f = copy("kill"); };
    w.work = [&](table::filesystem& fs) {
      auto s = session_on(f, fs);
      work(o, *s, fs);
    };
    w.check = [&](uint64_t n, bool completed) {
      // After a kill either state will do; a round that ran to its end must show the new one.
      check(f, "killed at " + std::to_string(n), false, completed);
    };
    // Guards against a walk that passes without having stopped the work at enough points.
    EXPECT_GT(w.run(), 10);
  }
};

TEST_F(receipt_crash, an_add) { walks(op::add); }
TEST_F(receipt_crash, an_add_on_a_full_or_failing_disk_at_every_other_index_write) {
  disk_fault_walk w;
  w.program = base.program;
  w.open = session_on;
  w.books = state_of;
  w.posting = [this](table::session& s, table::filesystem& fs) { work(op::add, s, fs); };
  w.also_check = [](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
  };
  // Limits the faults to the index files, and the step of 2 takes every other write to them.
  w.only = ".cdx";
  w.step = 2;
  EXPECT_GT(w.run(), 2);
}
// A power cut at every 5th event of an add settling bill 2 and at its last, after a
// second user saved a payment, and right after "saved".
TEST_F(receipt_crash, a_power_cut_undoes_no_saved_receipt_and_leaves_no_torn_row) {
  disk_fault_walk w;
  w.program = base.program;
  w.open = session_on;
  w.books = state_of;
  w.posting = [this](table::session& s, table::filesystem& fs) { work(op::add, s, fs); };
  w.other = [this](table::session& s, table::filesystem& fs) {
    receipt p = entry();
    p.kind = "P";
    // Zero asks save for a number; payment 1 exists from SetUp. This entry concerns 0200, while
    // the add concerns 0100.
    p.no = 0;
    p.mode = "C";
    p.party = "0200";
    p.amt = decimal::parse("55.00");
    p.reb = decimal();
    p.rebac.clear();
    save(s, base.ctx, {p, true, std::nullopt, "0200"}, fs);
  };
  // w is captured by reference for its folder path, which is sound because the walk runs inside
  // this test.
  w.also_check = [&w](table::session& s, const std::string& at) {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(no_journal_left(w.program / "walks/fault")) << at;
  };
  w.step = 5;
  EXPECT_GT(w.cuts(), 10);
}
TEST_F(receipt_crash, an_edit) { walks(op::edit); }
TEST_F(receipt_crash, a_delete) { walks(op::remove); }
TEST_F(receipt_crash, a_reposting) { walks(op::repost); }

}  // namespace
}  // namespace vemo::ledger::receipts
