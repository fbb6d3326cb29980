// The return lock on a small year: the copy compared row by row with vou_trn, the
// relock question, an empty period, and a lock stopped by a failing write and by
// killing the process at each of its writes, which leaves the earlier copy whole.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "ledger/journal.h"
#include "return_book.h"
#include "runtime/scripted_messages.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"
#include "support/save_walks.h"
#include "vat/returns/lock.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;
using runtime::choice;
using runtime::shown;
namespace fsys = std::filesystem;

const period q2{date(2024, 7, 1), date(2024, 9, 30)};
const period august{date(2024, 8, 1), date(2024, 8, 31)};

struct lock_test : ::testing::Test {
  return_book b{"vat_lock"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  std::vector<std::string> cols;

  lock_test() {
    b.year_legs(*s);
    cols = shared_columns(*s);
  }
  std::vector<std::string> locked(period p = {date(), date(9999, 12, 31)}) {
    return rows_of(*s, "lockvat", cols, p.from, p.to);
  }
  std::vector<std::string> legs(period p) { return rows_of(*s, "vou_trn", cols, p.from, p.to); }
  size_t questions() const {
    size_t n = 0;
    for (const shown& m : msg.log())
      if (m.what == shown::kind::box) ++n;
    return n;
  }
};

TEST_F(lock_test, a_first_lock_copies_the_period_whole_without_asking) {
  const lock_outcome o = lock_return(*s, msg, q2);
  EXPECT_TRUE(o.locked);
  EXPECT_EQ(questions(), 0u);
  EXPECT_GT(cols.size(), 20u);
  // Both ends, the book-closing line and the transfer lines included.
  EXPECT_EQ(o.copied, 7u);
  EXPECT_EQ(locked(), legs(q2));
  EXPECT_EQ(msg.log().back().what, shown::kind::notice);
  EXPECT_EQ(msg.log().back().text, "VAT RETURN LOCKED......");
}

TEST_F(lock_test, a_month_relocked_inside_a_locked_quarter_replaces_that_month_only) {
  lock_return(*s, msg, q2);
  msg.clear();
  const auto before = locked();
  const period september{date(2024, 9, 1), date(2024, 9, 30)};
  const auto september_before = locked(september);
  // The books change after the lock, in August and in September.
  table::area& v = s->use("vou_trn", "edit");
  v.scan([&](table::area& r) {
    if (r.day("vou_date") == date(2024, 8, 15) || r.day("vou_date") == date(2024, 9, 30))
      r.replace("vou_amt", value(decimal(r.number("vou_amt") + decimal(1))));
  });
  s->close("edit");
  msg.answer(choice::yes);
  lock_return(*s, msg, august);
  ASSERT_EQ(questions(), 1u);
  const shown& q = msg.log()[0];
  EXPECT_EQ(q.text, "This period Data already Lock Do You Want to Relock Data");
  EXPECT_EQ(q.preselected, choice::yes);
  EXPECT_EQ(locked(august), legs(august));
  EXPECT_EQ(locked(september), september_before);  // as first locked
  EXPECT_NE(locked(september), legs(september));
  EXPECT_EQ(locked().size(), before.size());
}

TEST_F(lock_test, no_to_the_question_changes_nothing_and_an_empty_period_still_locks) {
  lock_return(*s, msg, q2);
  const auto before = locked();
  msg.answer(choice::no);
  EXPECT_FALSE(lock_return(*s, msg, august).locked);
  EXPECT_EQ(locked(), before);
  // No legs in November: the period's old rows go, nothing comes, the notice shows.
  b.rows(*s, "lockvat", {leg(date(2024, 11, 5), "JV", 8, "0100", "D", 3)});
  msg.clear();
  msg.answer(choice::yes);
  const lock_outcome o = lock_return(*s, msg, {date(2024, 11, 1), date(2024, 11, 30)});
  EXPECT_EQ(o.removed, 1u);
  EXPECT_EQ(o.copied, 0u);
  EXPECT_EQ(locked(), before);
  EXPECT_EQ(msg.log().back().text, "VAT RETURN LOCKED......");
}

// The earlier copy of a quarter, then a relock of it over changed books stopped
// at each write: after the year is opened again lockvat holds the old copy or the
// new one, never a mixture, and no journal is left.
struct lock_stopped : lock_test {
  std::vector<std::string> old_copy, new_copy;
  fsys::path copy(const std::string& name) {
    const fsys::path to = copy_path(name);
    fsys::remove_all(to);
    fsys::copy(b.program, to, fsys::copy_options::recursive);
    return to;
  }
  std::unique_ptr<table::session> over(const fsys::path& folder, table::filesystem& fs) {
    auto t = vemo::testing::session_over(folder, fs, "ABC/2024");
    t->set_retry({20, std::chrono::milliseconds(5)});
    return t;
  }
  void relock(table::session& t, table::filesystem& fs) {
    runtime::scripted_messages m;
    m.answer(choice::yes);
    lock_return(t, m, q2, fs);
  }
  void check(const fsys::path& folder, const std::string& at, bool completed) {
    auto t = over(folder, table::disk());
    ledger::recover(*t);
    t->close_all();
    const auto now = rows_of(*t, "lockvat", cols);
    if (completed)
      EXPECT_EQ(now, new_copy) << at;
    else
      EXPECT_TRUE(now == old_copy || now == new_copy) << at;
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure())
      for (const char* n : {"clean", "fail", "kill"}) fsys::remove_all(copy_path(n), ec);
  }
  fsys::path copy_path(const std::string& name) const {
    return b.program.parent_path() / (b.program.filename().string() + "_" + name);
  }
  void SetUp() override {
    lock_return(*s, msg, q2);
    old_copy = locked();
    b.rows(*s, "vou_trn", {leg(date(2024, 9, 1), "SL", 7, "0200", "D", 40),
                           leg(date(2024, 9, 1), "SL", 7, "0300", "C", 40)});
    s->close_all();
    auto t = over(copy("clean"), table::disk());
    relock(*t, table::disk());
    new_copy = rows_of(*t, "lockvat", cols);
    ASSERT_NE(new_copy, old_copy);
  }
};

TEST_F(lock_stopped, a_failing_write_leaves_the_earlier_copy) {
  for (uint64_t n = 0;; ++n) {
    ASSERT_LT(n, 3000u) << "never completed";
    const fsys::path f = copy("fail");
    bool completed = false;
    {
      table::faultfs ff(table::disk());
      auto t = over(f, ff);
      const uint64_t w0 = ff.writes();
      ff.fail_write(n + 1);
      try {
        relock(*t, ff);
        completed = ff.writes() - w0 < n + 1;
        if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
      } catch (const base::failure& e) {
        EXPECT_NE(std::string(e.what()).find("The return was not locked"), std::string::npos)
            << e.what();
      }
      ff.reset();
    }
    check(f, "failing write " + std::to_string(n), completed);
    if (completed || HasFailure()) break;
  }
}

TEST_F(lock_stopped, a_killed_lock_leaves_the_earlier_copy) {
  fsys::path f;
  vemo::testing::kill_walk w;
  w.prepare = [&](uint64_t) { f = copy("kill"); };
  w.work = [&](table::filesystem& fs) {
    auto t = over(f, fs);
    relock(*t, fs);
  };
  w.check = [&](uint64_t n, bool completed) { check(f, "killed at " + std::to_string(n), completed); };
  EXPECT_GT(w.run(), 5);
}

}  // namespace
}  // namespace vemo::vat
