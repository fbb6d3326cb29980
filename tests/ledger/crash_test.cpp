// A modify of a cash voucher with stock rows stopped at each of its writes, by a
// failing write and by killing the process: after the year is opened again the
// books hold exactly the old voucher or exactly the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "books.h"
#include "data/upkeep/trl_diff.h"
#include "ledger/totals.h"
#include "support/kill_at_write.h"
#include "table/format/faultfs.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

// A filesystem over the disk whose process is killed just before its nth write.
using killfs = vemo::testing::kill_at_write;

base::date day(int d) { return base::date(2024, 6, d); }

voucher old_voucher() {
  voucher v =
      entry_voucher('C', day(5),
                    {line("0100", "D", "300.00", "rent"), line("0200", "C", "200.00", "party"),
                     line("0300", "C", "50.00", "sale")},
                    "0001");
  v.stock = {movement("0010", "O", "4"), movement("0011", "I", "6", "1")};
  return v;
}
voucher new_voucher() {
  voucher v =
      entry_voucher('C', day(5),
                    {line("0100", "D", "120.00", "rent"), line("0400", "C", "80.00", "other"),
                     line("0300", "C", "65.00", "sale")},
                    "0001");
  v.stock = {movement("0010", "O", "2"), movement("0012", "I", "9")};
  return v;
}

// What the books show: the visible rows of the voucher tables and the stored totals.
using books_state = std::vector<std::string>;

books_state state_of(table::session& s) {
  books_state out;
  for (const char* t : {"vou_mst", "vou_trn", "mr_trn"}) {
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      for (const auto& [name, v] : r.scatter())
        line += "|" + (v.type() == value::kind::text     ? v.text()
                       : v.type() == value::kind::number ? v.number().str()
                       : v.type() == value::kind::date   ? v.day().ymd()
                                                         : std::string());
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  }
  auto& act = data::use_indexed(s, "actmst", "look_act");
  act.scan([&](table::area& r) {
    out.push_back(r.get("am_code").text() + r.get("am_clbal").number().str() +
                  r.get("am_cldc").text());
  });
  s.close("look_act");
  auto& it = data::use_indexed(s, "items", "look_items");
  it.scan([&](table::area& r) {
    out.push_back(r.get("item_code").text() + r.get("item_cls").number().str() + "/" +
                  r.get("item_fsale").number().str());
  });
  s.close("look_items");
  return out;
}

struct crash_walk : ::testing::Test {
  books_folder base{"ledger_crash"};
  runtime::context& ctx = base.ctx;
  books_state before, after;

  void SetUp() override {
    auto s = base.session();
    base.rows(*s, "actmst",
              {account("0001", "CASH", "1000.00"), account("0100", "RENT", "0"),
               account("0200", "PARTY", "0"), account("0300", "SALES", "0"),
               account("0400", "OTHER", "0")});
    base.rows(*s, "items", {item("0010", "10"), item("0011", "0"), item("0012", "1")});
    postings p(*s, ctx);
    voucher v = old_voucher();
    p.add(v);
    voucher other =
        entry_voucher('J', day(5), {line("0100", "D", "1.00"), line("0400", "C", "1.00")}, "0001");
    p.add(other);
    // Every stored total up to date, as the books are after Balance Update.
    update_balances(*s, {"0001", "0100", "0200", "0300", "0400"});
    update_stock(*s, {"0010", "0011", "0012"});
    s->close_all();
    before = state_of(*s);
  }

  // A copy of the folder for one run.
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
  // Opens the year again (the recovery) and checks the books.
  void check(const fsys::path& folder, const std::string& at, bool must_be_old) {
    auto s = session_on(folder, table::disk());
    recover(*s);
    s->close_all();
    books_state now = state_of(*s);
    if (must_be_old)
      EXPECT_EQ(now, before) << at;
    else
      EXPECT_TRUE(now == before || now == after) << at;
    // The tags agree with the rows: the voucher is found through them.
    postings p(*s, ctx);
    const size_t legs = p.load({day(5), "CV", 1}).rows["vou_trn"].size();
    EXPECT_EQ(legs, 6u) << at;
    EXPECT_TRUE(data::trl_diff_lines(*s, base::date(2024, 4, 1), base::date(2025, 3, 31)).empty())
        << at;
    for (int n = 1; n <= journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  void modify(table::session& s, table::filesystem& fs) {
    postings p(s, ctx, fs);
    voucher v = new_voucher();
    p.replace(p.load({day(5), "CV", 1}), v);
  }

  void SetUpAfter() {
    fsys::path f = copy("clean");
    {
      auto s = session_on(f, table::disk());
      modify(*s, table::disk());
    }
    auto s = session_on(f, table::disk());
    after = state_of(*s);
    ASSERT_NE(after, before);
  }
};

TEST_F(crash_walk, a_failing_write_at_each_step_leaves_the_old_voucher) {
  SetUpAfter();
  for (uint64_t n = 0;; ++n) {
    ASSERT_LT(n, 3000u) << "never completed";
    fsys::path f = copy("fail");
    bool completed = false;
    {
      table::faultfs ff(table::disk());
      auto s = session_on(f, ff);
      const uint64_t w0 = ff.writes();
      ff.fail_write(n + 1);
      try {
        modify(*s, ff);
        completed = ff.writes() - w0 < n + 1;
        if (!completed) ADD_FAILURE() << "a failed write went unreported at " << n;
      } catch (const base::failure& e) {
        EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
      }
      ff.reset();
    }
    check(f, "write " + std::to_string(n), !completed);
    if (completed) {
      EXPECT_GT(n, 20u) << "the modify wrote less than a voucher's rows";
    }
    if (completed || HasFailure()) break;
  }
}

TEST_F(crash_walk, a_crash_at_each_step_is_undone_when_the_year_is_opened) {
  SetUpAfter();
  for (uint64_t n = 0;; ++n) {
    ASSERT_LT(n, 3000u) << "never completed";
    fsys::path f = copy("crash");
    bool completed = false;
    {
      table::faultfs ff(table::disk());
      auto s = session_on(f, ff);
      ff.crash_after(n);
      try {
        modify(*s, ff);
        completed = !ff.crashed();
      } catch (const base::failure&) {
      }
      s.reset();
    }
    check(f, "change " + std::to_string(n), false);
    if (completed) {
      EXPECT_GT(n, 20u) << "the modify wrote less than a voucher's rows";
    }
    if (completed || HasFailure()) break;
  }
}

TEST_F(crash_walk, a_process_killed_at_each_write_is_undone_when_the_year_is_opened) {
  SetUpAfter();
  for (uint64_t n = 0;; ++n) {
    ASSERT_LT(n, 3000u) << "never completed";
    fsys::path f = copy("kill");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      killfs kf(n);
      auto s = session_on(f, kf);
      try {
        modify(*s, kf);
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
    if (completed) {
      EXPECT_GT(n, 20u) << "the modify wrote less than a voucher's rows";
    }
    if (completed || HasFailure()) break;
  }
}

}  // namespace
}  // namespace vemo::ledger
