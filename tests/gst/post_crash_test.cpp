// A sale posting stopped at each of its writes, by a failing write, by a crash of
// the filesystem and by killing the process: after the year is opened again the
// books hold the bill exactly as before the save or exactly as after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/failure.h"
#include "data/upkeep/billchk.h"
#include "data/upkeep/trl_diff.h"
#include "ledger/journal.h"
#include "post_books.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

// A filesystem over the disk whose process is killed just before its nth write.
using killfs = vemo::testing::kill_at_write;

using books_state = std::vector<std::string>;

books_state state_of(table::session& s) {
  books_state out;
  for (const char* t : {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "chlmst"}) {
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      for (const auto& [name, v] : r.scatter())
        if (name != "VOU_FDT")
          line += "|" + (v.type() == value::kind::text     ? v.text()
                         : v.type() == value::kind::number ? v.number().str()
                         : v.type() == value::kind::date   ? v.day().ymd()
                                                           : std::string());
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  }
  for (const auto& r : rows_of(s, "actmst", {"am_code", "am_clbal", "am_cldc", "am_tran"}))
    out.push_back(r);
  for (const auto& r : rows_of(s, "items", {"item_code", "item_sale", "item_cls"}))
    out.push_back(r);
  return out;
}

// Bill 12 (two lines, freight, a challan) is stored; the walk either adds bill 13 or
// modifies bill 12 to other quantities, another transporter and freight.
struct post_crash : ::testing::Test {
  sale_books base{"gst_post_crash"};
  runtime::context& ctx = base.ctx;
  books_state before, after;

  static sale_bill bill(int num, int addmod, const char* qty2) {
    const decimal q2 = d(qty2);
    const decimal tx = d("100.00") + q2 * d("10"), g = base::round((tx * d("0.09")), 2);
    const decimal net = tx + g + g + d("100") + d("18");
    sale_bill b = sale("GTX", num, "B", tx.str(2).c_str(), g.str(2).c_str(), net.str(2).c_str());
    b.addmod = addmod;
    b.totals.focamt = d("100");
    b.totals.frtrt = d("18");
    b.totals.frtgst = d("18");
    b.totals.tpt = addmod == 2 ? "ROADWAYS" : "EXPRESS";
    return b;
  }
  static void lines(table::session& s, const char* qty2) {
    const decimal q2 = d(qty2);
    const std::string tx = (q2 * d("10")).str(2), g = base::round(q2 * d("0.9"), 2).str(2);
    fill_tmpbill(s, {{"0010", "10", "0", "100.00", "9", "9.00"},
                     {"0011", qty2, "0", tx.c_str(), "9", g.c_str()}});
    s.find("tmpbill")->go_top();
    s.find("tmpbill")->replace("id_chlno", value(7));
  }
  static void run(table::session& s, runtime::context& ctx, bool modify, table::filesystem& fs) {
    sale_bill b = modify ? bill(12, 2, "3") : bill(13, 1, "4");
    lines(s, modify ? "3" : "4");
    gstpost1(s, ctx, b, s.find("tmpbill"), {}, fs);
  }

  void SetUp() override {
    auto s = base.session();
    base.set_printset(*s, {{"chl_pick", value("Y")}});
    base.rows(*s, "chlmst", {{{"im_num", value(7)}}, {{"im_num", value(8)}}});
    sale_bill b = bill(12, 1, "5");
    lines(*s, "5");
    gstpost1(*s, ctx, b, s->find("tmpbill"));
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
      run(*s, ctx, modify, table::disk());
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
    const auto found = data::billchk(*s, true);
    EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
        << at << ": " << (found.empty() ? "" : found[0]);
    s->close_all();
    EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty())
        << at;
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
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
          run(*s, ctx, modify, ff);
          completed = ff.writes() - w0 < n + 1;
          if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
        } catch (const base::failure& e) {
          EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
        }
        ff.reset();
      }
      check(f, "write " + std::to_string(n), !completed);
      if (completed) {
        EXPECT_GT(n, 20u) << "the posting wrote less than a bill's rows";
      }
      if (completed || HasFailure()) break;
    }
  }
};

TEST_F(post_crash, a_failing_write_at_each_step_of_an_add_leaves_the_books_as_before) {
  failing_writes(false);
}

TEST_F(post_crash, a_failing_write_at_each_step_of_a_modify_leaves_the_books_as_before) {
  failing_writes(true);
}

TEST_F(post_crash, a_crash_at_each_step_of_a_modify_is_undone_when_the_year_is_opened) {
  expect_after(true);
  for (uint64_t n = 0;; ++n) {
    ASSERT_LT(n, 3000u) << "never completed";
    fsys::path f = copy("crash");
    bool completed = false;
    {
      table::faultfs ff(table::disk());
      auto s = session_on(f, ff);
      ff.crash_after(n);
      try {
        run(*s, ctx, true, ff);
        completed = !ff.crashed();
      } catch (const base::failure&) {
      }
      s.reset();
    }
    check(f, "change " + std::to_string(n), false);
    if (completed || HasFailure()) break;
  }
}

TEST_F(post_crash, a_process_killed_at_each_write_of_a_modify_is_undone_when_the_year_is_opened) {
  expect_after(true);
  for (uint64_t n = 0;; ++n) {
    ASSERT_LT(n, 3000u) << "never completed";
    fsys::path f = copy("kill");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      killfs kf(n);
      auto s = session_on(f, kf);
      try {
        run(*s, ctx, true, kf);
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

}  // namespace
}  // namespace vemo::gst
