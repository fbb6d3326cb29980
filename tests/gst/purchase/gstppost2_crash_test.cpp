// A purchase posting stopped at each of its writes, by a failing write and by
// killing the process: after the year is opened again the tables hold the purchase
// exactly as before the save or exactly as after it, and trl_diff finds nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/failure.h"
#include "data/upkeep/trl_diff.h"
#include "gst/purchase/purchase_books.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"

namespace vemo::gst::purchase {
namespace {

using namespace vemo::testing;

// A filesystem over the disk whose process is killed just before its nth write.
using killfs = vemo::testing::kill_at_write;

using books_state = std::vector<std::string>;

books_state state_of(table::session& s) {
  books_state out;
  for (const char* t : {"purmst", "purdata", "mr_trn", "vou_trn", "vou_mst", "audit"})
    for (auto& r : live_rows(s, t)) {
      std::string line = t;
      for (const auto& [k, v] : r)
        if (k != "ENT_TIME" && k != "ENT_DT") line += "|" + v;
      out.push_back(line);
    }
  for (auto& r : live_rows(s, "actmst"))
    out.push_back(r["AM_CODE"] + " " + r["AM_CLBAL"] + " " + r["PLTYPE"]);
  for (auto& r : live_rows(s, "items"))
    out.push_back(r["ITEM_CODE"] + " " + r["ITEM_ADD"] + " " + r["ITEM_CLS"]);
  return out;
}

// Purchase 1 (two lines) is stored; the walk either adds purchase 2 or modifies
// purchase 1 to other quantities.
struct purchase_crash : ::testing::Test {
  purchase_books base{"gst_pur_crash"};
  books_state before, after;
  purchase_save first;

  static void run(table::session& s, runtime::context& ctx, bool modify, table::filesystem& fs) {
    if (modify) {
      purchase_save m = psr_purchase(s, {{"0010", "12", "100", "5"}, {"0011", "3", "50", "18"}});
      m.addmod = 2;
      m.pno = 1;
      gstppost2(s, ctx, m, fs);
    } else {
      purchase_save a = psr_purchase(s, {{"0011", "4", "60", "18"}}, "78");
      gstppost2(s, ctx, a, fs);
    }
  }
  void SetUp() override {
    auto s = base.session();
    first = psr_purchase(*s, {{"0010", "10", "100", "5"}, {"0011", "2", "50", "18"}});
    gstppost2(*s, base.ctx, first);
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
  std::unique_ptr<table::session> session_on(const fsys::path& folder, table::filesystem& fs) {
    auto s = std::make_unique<table::session>(
        folder.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
          return table::dbf_store::open(fs, p, ex);
        });
    s->set_path("ABC/2024");
    s->set_retry({20, std::chrono::milliseconds(5)});
    return s;
  }
  void expect_after(bool modify) {
    fsys::path f = copy("clean");
    {
      auto s = session_on(f, table::disk());
      run(*s, base.ctx, modify, table::disk());
    }
    auto s = session_on(f, table::disk());
    after = state_of(*s);
    ASSERT_NE(after, before);
  }
  void check(const fsys::path& folder, const std::string& at, bool must_be_old) {
    auto s = session_on(folder, table::disk());
    ledger::recover(*s);
    s->close_all();
    books_state now = state_of(*s);
    if (must_be_old)
      EXPECT_EQ(now, before) << at;
    else
      EXPECT_TRUE(now == before || now == after) << at;
    s->close_all();
    EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty())
        << at;
  }
  void failing_writes(bool modify) {
    expect_after(modify);
    for (uint64_t n = 0;; ++n) {
      ASSERT_LT(n, 3000u) << "never completed";
      fsys::path f = copy("fail");
      bool completed = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(f, ff);
        const uint64_t w0 = ff.writes();
        ff.fail_write(w0 + n + 1);
        try {
          run(*s, base.ctx, modify, ff);
          completed = ff.writes() - w0 < n + 1;
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
        }
        ff.reset();
      }
      check(f, "write " + std::to_string(n), !completed);
      if (completed || HasFailure()) break;
    }
  }
  void killed(bool modify) {
    expect_after(modify);
    for (uint64_t n = 0;; ++n) {
      ASSERT_LT(n, 3000u) << "never completed";
      fsys::path f = copy("kill");
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        killfs kf(n);
        auto s = session_on(f, kf);
        try {
          run(*s, base.ctx, modify, kf);
        } catch (...) {
          ::_exit(2);
        }
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      const bool completed = WIFEXITED(status);
      if (completed) {
        ASSERT_EQ(WEXITSTATUS(status), 0) << "write " << n;
      }
      check(f, "kill at write " + std::to_string(n), false);
      if (completed || HasFailure()) break;
    }
  }
};

TEST_F(purchase_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(false); }
TEST_F(purchase_crash, a_failing_write_at_each_step_of_a_modify) { failing_writes(true); }
TEST_F(purchase_crash, a_process_killed_at_each_write_of_an_add) { killed(false); }
TEST_F(purchase_crash, a_process_killed_at_each_write_of_a_modify) { killed(true); }

}  // namespace
}  // namespace vemo::gst::purchase
