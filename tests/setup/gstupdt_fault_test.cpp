// The generator is whole or not at all: a failing write or a crash at points
// through the run leaves the year's setups as they were.
#include <gtest/gtest.h>

#include "base/text.h"
#include "ledger/document.h"
#include "ledger/journal.h"
#include "setup/gstupdt.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "year.h"

namespace vemo::setup {
namespace {

std::unique_ptr<table::session> session_on(const std::filesystem::path& program,
                                           table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC\\2024\\");
  s->set_retry({50, std::chrono::milliseconds(2)});
  return s;
}

// Rows not marked deleted per table, and rev_tax.
std::string state_of(table::session& s) {
  std::string out;
  for (const char* t : {"actmst", "vatsetup", "invsetup"}) {
    table::area& a = s.use(t);
    out += std::string(t) + "=" + std::to_string(a.count_visible()) + " ";
  }
  table::area& st = s.use("setup");
  st.go_top();
  out += "rev_tax=" + base::rtrim(st.get("rev_tax").text());
  s.close_all();
  return out;
}

TEST(gstupdt_fault, a_failed_write_or_a_crash_leaves_the_setups_as_they_were) {
  testing::setup_year y("vemo_gstupdt_fault");
  y.s->close_all();
  const std::string before = state_of(*y.s);
  bool completed = false;
  for (uint64_t n : {0, 1, 2, 3, 7, 20, 60, 150, 300, 600, 1000, 1500, 2500, 4000, 8000}) {
    for (bool crash : {false, true}) {
      SCOPED_TRACE((crash ? "crash after " : "failed write ") + std::to_string(n));
      const auto copy = testing::fresh_folder("vemo_gstupdt_copy");
      std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
      bool done = false;
      {
        table::faultfs ff(table::disk());
        auto s = session_on(copy, ff);
        if (crash)
          ff.crash_after(n);
        else
          ff.fail_write(n + 1);
        std::vector<proposal> list = proposals();
        try {
          run_gstupdt(*s, list, {}, y.msg, ff);
          done = !ff.crashed();
        } catch (const std::exception&) {
        }
        ff.reset();
        s->close_all();
      }
      auto s = session_on(copy, table::disk());
      ledger::recover(*s);
      s->close_all();
      const std::string after = state_of(*s);
      if (done) {
        EXPECT_NE(after, before);
        completed = true;
      } else {
        EXPECT_EQ(after, before);
      }
      s.reset();
      if (!HasFailure()) std::filesystem::remove_all(copy);
    }
    if (completed) break;
  }
  EXPECT_TRUE(completed) << "never completed";
}

// A few heads (a sale head, its tax heads and the reverse-charge head), so that
// every write of the run is a kill point.
std::vector<proposal> few_heads() {
  std::vector<proposal> list = proposals();
  mark_all(list, false);
  for (proposal& p : list)
    if (p.aname == "SALE GST 5% REGD.(WITHIN STATE)" || p.aname == "SGST OUTPUT 5%" ||
        p.aname == "CGST OUTPUT 5%" || p.type == "RP")
      p.yn = "Y";
  return list;
}

// The run killed at each of its writes: after the year is opened again the setups
// are as before the run or as after it, rev_tax replaced in the setup row or
// appended as its first row.
TEST(gstupdt_fault, a_run_killed_at_each_write_is_whole_or_not_at_all) {
  struct kill_case {
    const char* name;
    bool setup_row;
  };
  for (const kill_case& c :
       {kill_case{"setup row replaced", true}, {"setup row appended", false}}) {
    SCOPED_TRACE(c.name);
    testing::setup_year y("vemo_gstupdt_kill");
    if (!c.setup_row) y.s->use("setup", {}, true).zap();
    y.s->close_all();
    const std::string before = state_of(*y.s);
    const auto copy = testing::fresh_folder("vemo_gstupdt_kill_copy");
    auto fill = [&] {
      std::filesystem::remove_all(copy);
      std::filesystem::copy(y.program, copy, std::filesystem::copy_options::recursive);
    };
    fill();
    {
      auto s = session_on(copy, table::disk());
      std::vector<proposal> list = few_heads();
      const gstupdt_result r = run_gstupdt(*s, list, {.goods_types = false}, y.msg);
      ASSERT_TRUE(r.rev_tax);
      ASSERT_EQ(r.sale_rows, 1);
    }
    const std::string after = state_of(*session_on(copy, table::disk()));
    ASSERT_NE(after, before);
    testing::kill_walk walk;
    walk.prepare = [&](uint64_t) { fill(); };
    walk.work = [&](table::filesystem& fs) {
      auto s = session_on(copy, fs);
      std::vector<proposal> list = few_heads();
      run_gstupdt(*s, list, {.goods_types = false}, y.msg, fs);
    };
    walk.check = [&](uint64_t n, bool completed) {
      auto s = session_on(copy, table::disk());
      ledger::recover(*s);
      s->close_all();
      const std::string now = state_of(*s);
      if (completed)
        EXPECT_EQ(now, after) << "write " << n;
      else
        EXPECT_TRUE(now == before || now == after) << "killed at write " << n << ": " << now;
    };
    EXPECT_GT(walk.run(), 1);
    std::filesystem::remove_all(copy);
  }
}

// The run takes the posting hold first: while another posting holds it, the run
// is refused and writes nothing.
TEST(gstupdt_fault, the_run_waits_for_the_posting_hold) {
  testing::setup_year y("vemo_gstupdt_hold");
  y.s->close_all();
  const std::string before = state_of(*y.s);
  {
    auto other = session_on(y.program, table::disk());
    ledger::posting hold(*other);
    auto s = session_on(y.program, table::disk());
    s->set_retry({2, std::chrono::milliseconds(1)});
    std::vector<proposal> list = few_heads();
    EXPECT_THROW(run_gstupdt(*s, list, {.goods_types = false}, y.msg), std::exception);
  }
  EXPECT_EQ(state_of(*y.s), before);
}

}  // namespace
}  // namespace vemo::setup
