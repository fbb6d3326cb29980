#pragma once
// A save stopped at each of its writes, on copies of one company's books: by a
// failing write (the save says so and the books stay as before), by a crash of the
// filesystem after each change, and by killing the process before each write (once
// the year is opened again and recovered, the books are as before or as after).
//
// A fixture derives from save_walks<Step>, keeps its books under program() (the
// company folder company() is copied for each run), and says how to open a
// session on a folder, what the save of a step is, and what the books hold. It
// calls take_before() once the books stand as before, usually at the end of SetUp.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/failure.h"
#include "data/upkeep/trl_diff.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

using books_state = std::vector<std::string>;

// A session on the program folder `folder` whose tables are reached through `fs`,
// standing in the year folder `year`.
inline std::unique_ptr<table::session> session_over(const std::filesystem::path& folder,
                                                    table::filesystem& fs,
                                                    const std::string& year) {
  auto s = std::make_unique<table::session>(
      folder.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path(year);
  return s;
}

template <class Step>
struct save_walks : ::testing::Test {
  books_state before, after;
  // What a failed write's message holds.
  std::string refusal = "not ";
  uint64_t limit = 3000;  // a save past this many writes never completes

  virtual std::filesystem::path program() const = 0;
  virtual std::string company() const { return "ABC"; }
  // The year folder the sessions stand in, below the program folder.
  virtual std::string year() const { return company() + "/2024"; }
  virtual std::unique_ptr<table::session> open(const std::filesystem::path& folder,
                                               table::filesystem& fs) {
    return session_over(folder, fs, year());
  }
  virtual void run(table::session& s, Step what, table::filesystem& fs) = 0;
  virtual books_state state_of(table::session& s) = 0;
  // Further checks on the books of `folder` once recovered and compared.
  virtual void also_check(table::session&, const std::filesystem::path&, const std::string&) {}

  // A fresh copy of the company's books in a folder of its own.
  std::filesystem::path copy(const std::string& name) {
    namespace fsys = std::filesystem;
    const fsys::path to = program() / name;
    fsys::remove_all(to);
    fsys::create_directories(to);
    fsys::copy(program() / company(), to / company(), fsys::copy_options::recursive);
    return to;
  }
  std::unique_ptr<table::session> session_on(const std::filesystem::path& folder,
                                             table::filesystem& fs) {
    auto s = open(folder, fs);
    s->set_retry({20, std::chrono::milliseconds(5)});
    return s;
  }
  void take_before() {
    auto s = session_on(program(), table::disk());
    s->close_all();
    before = state_of(*s);
  }
  // The books after a save that nothing stops.
  void expect_after(Step what) {
    const auto f = copy("clean");
    {
      auto s = session_on(f, table::disk());
      run(*s, what, table::disk());
    }
    auto s = session_on(f, table::disk());
    s->close_all();
    after = state_of(*s);
    ASSERT_NE(after, before);
  }
  void check(const std::filesystem::path& folder, const std::string& at, bool must_be_old) {
    auto s = session_on(folder, table::disk());
    ledger::recover(*s);
    s->close_all();
    const books_state now = state_of(*s);
    if (must_be_old)
      EXPECT_EQ(now, before) << at;
    else
      EXPECT_TRUE(now == before || now == after) << at;
    s->close_all();
    also_check(*s, folder, at);
  }

  // Returns the number of writes of the save that completed.
  uint64_t failing_writes(Step what) {
    expect_after(what);
    for (uint64_t n = 0;; ++n) {
      if (n >= limit) {
        ADD_FAILURE() << "never completed";
        return n;
      }
      const auto f = copy("fail");
      bool completed = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(f, ff);
        const uint64_t w0 = ff.writes();
        ff.fail_write(w0 + n + 1);
        try {
          run(*s, what, ff);
          completed = ff.writes() - w0 < n + 1;
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          EXPECT_NE(std::string(e.what()).find(refusal), std::string::npos) << e.what();
        }
        ff.reset();
      }
      check(f, "write " + std::to_string(n), !completed);
      if (completed || HasFailure()) return n;
    }
  }
  // Returns the number of changes of the save that completed.
  uint64_t crashes(Step what) {
    expect_after(what);
    for (uint64_t n = 0;; ++n) {
      if (n >= limit) {
        ADD_FAILURE() << "never completed";
        return n;
      }
      const auto f = copy("crash");
      bool completed = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(f, ff);
        ff.crash_after(n);
        try {
          run(*s, what, ff);
          completed = !ff.crashed();
        } catch (const base::failure&) {
        }
      }
      check(f, "change " + std::to_string(n), false);
      if (completed || HasFailure()) return n;
    }
  }
  // Returns the write position at which the save completed.
  uint64_t killed(Step what, uint64_t first = 0, uint64_t step = 1) {
    expect_after(what);
    const auto f = program() / "kill";
    kill_walk w;
    w.first = first;
    w.step = step;
    w.limit = limit;
    w.prepare = [&](uint64_t) { copy("kill"); };
    w.work = [&](table::filesystem& fs) {
      auto s = session_on(f, fs);
      run(*s, what, fs);
    };
    w.check = [&](uint64_t n, bool) { check(f, "kill at write " + std::to_string(n), false); };
    const int runs = w.run();
    return runs > 0 ? first + uint64_t(runs - 1) * step : first;
  }
};

// No line of trl_diff for the year.
inline void expect_trial_clean(table::session& s, base::date from, base::date to,
                               const std::string& at) {
  s.close_all();
  EXPECT_TRUE(data::trl_diff_lines(s, from, to).empty()) << at;
}

}  // namespace vemo::testing
