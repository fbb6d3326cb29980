// An expense bill's save stopped at each of its writes, by a failing write and by
// killing the process, on add, edit and delete: after the year is opened again the
// bill, its voucher and the balances are exactly as before or as after, and
// trl_diff finds nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/failure.h"
#include "data/upkeep/trl_diff.h"
#include "gst/expenses/expense_books.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"

namespace vemo::gst::expenses {
namespace {

using namespace vemo::testing;

using books_state = std::vector<std::string>;

books_state state_of(table::session& s) {
  books_state out;
  for (const char* t : {"gstexp", "vou_trn", "vou_mst"})
    for (auto& r : live(s, t)) {
      std::string line = t;
      for (const auto& [k, v] : r)
        if (k != "VOU_FDT") line += "|" + v;
      out.push_back(line);
    }
  for (auto& r : live(s, "actmst"))
    out.push_back(r["AM_CODE"] + " " + r["AM_CLBAL"] + " " + r["AM_HSN"] + " " + r["AM_LC"]);
  return out;
}

enum class step { add, edit, erase };

// Bill 1 (two lines) is stored; the walk adds bill 2, edits bill 1 into a cash
// bill inter-state, or deletes bill 1.
struct expense_crash : ::testing::Test {
  expense_books base{"gx_crash"};
  books_state before, after;

  static table::row first() {
    table::row b = a123();
    set_line(b, 2, "0201", "9987", "5", "200", "10");
    b["GX_NETAMT"] = value(xd("1390"));
    return b;
  }
  static void run(table::session& s, runtime::context& ctx, step what, table::filesystem& fs) {
    runtime::scripted_messages m;
    if (what == step::add) {
      table::row b = a123();
      b["GX_INV"] = value("B-2");
      b["GX_NETAMT"] = value(xd("1181"));
      if (!save_bill(s, ctx, m, save_mode::add, 2, b, fs).saved) throw base::failure("refused");
    } else if (what == step::edit) {
      table::row b = first();
      b["GX_BC"] = value("C");
      b["GX_POS"] = value("07-Delhi");
      if (!save_bill(s, ctx, m, save_mode::edit, 1, b, fs).saved) throw base::failure("refused");
    } else {
      delete_bill(s, ctx, 1, fs);
    }
  }
  void SetUp() override {
    auto s = base.session();
    runtime::scripted_messages m;
    ASSERT_TRUE(save_bill(*s, base.ctx, m, save_mode::add, 1, first()).saved);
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
    auto s = expense_books::session_on(folder, fs);
    s->set_retry({20, std::chrono::milliseconds(5)});
    return s;
  }
  void expect_after(step what) {
    fsys::path f = copy("clean");
    {
      auto s = session_on(f, table::disk());
      run(*s, base.ctx, what, table::disk());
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
  void failing_writes(step what) {
    expect_after(what);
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
          run(*s, base.ctx, what, ff);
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
  void killed(step what) {
    expect_after(what);
    for (uint64_t n = 0;; ++n) {
      ASSERT_LT(n, 3000u) << "never completed";
      fsys::path f = copy("kill");
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        kill_at_write kf(n);
        auto s = session_on(f, kf);
        try {
          run(*s, base.ctx, what, kf);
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

TEST_F(expense_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(expense_crash, a_failing_write_at_each_step_of_an_edit) { failing_writes(step::edit); }
TEST_F(expense_crash, a_failing_write_at_each_step_of_a_delete) { failing_writes(step::erase); }
TEST_F(expense_crash, a_process_killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(expense_crash, a_process_killed_at_each_write_of_an_edit) { killed(step::edit); }
TEST_F(expense_crash, a_process_killed_at_each_write_of_a_delete) { killed(step::erase); }

}  // namespace
}  // namespace vemo::gst::expenses
