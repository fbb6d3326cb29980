// A stock entry's save and delete stopped at each write, by a failing write and
// by killing the process: after the year is opened again the entry is as before
// or as after and the item totals equal a recompute from the stock rows. Then two
// processes saving at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "runtime/scripted_messages.h"
#include "stock/entry/stkin.h"
#include "stock_year.h"
#include "support/disk_faults.h"
#include "support/save_walks.h"

namespace vemo::stock::entry {
namespace {

using namespace vemo::testing;
using state = std::vector<std::string>;

line make_line(const char* code, const char* in, const char* out, const char* rate) {
  line l;
  l.icode = code;
  l.unit = "PCS";
  l.iqty = sd(in);
  l.oqty = sd(out);
  l.rate = sd(rate);
  l.amt = base::round((l.iqty + l.oqty) * l.rate, 2);
  return l;
}

stock_entry first() {
  stock_entry e;
  e.h.num = 1;
  e.h.date = base::date(2024, 6, 5);
  e.h.party = "0101";
  e.lines = {make_line("0001", "10", "0", "8"), make_line("0002", "0", "3", "10")};
  return e;
}

enum class step { add, edit, erase };

struct stkin_crash : save_walks<step> {
  stock_year base{"stock_crash"};

  static state books_of(table::session& s) {
    s.close_all();
    state out;
    for (auto& r : live(s, "stkin", {"stk_num", "stk_date", "stk_pcode", "stk_netqty", "stk_amt"}))
      out.push_back("H " + r);
    for (auto& r : live(s, "stkindet", {"stk_numd", "stk_icode", "stk_iqty", "stk_oqty", "stk_amt"}))
      out.push_back("L " + r);
    for (auto& r : live(s, "mr_trn", {"mrt_num", "mrt_io", "mrt_icode", "mrt_qty", "mrt_nart"}))
      out.push_back("R " + r);
    for (auto& r : live(s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
      out.push_back("I " + r);
    return out;
  }
  static void expect_recomputed(table::session& s, const std::string& at) {
    expect_stock_recomputed(s, at);
  }
  void run(table::session& s, step what, table::filesystem& fs) override {
    const runtime::context& ctx = base.ctx;
    runtime::scripted_messages m;
    if (what == step::add) {
      stock_entry e = first();
      e.h.num = 2;
      e.lines = {make_line("0002", "5", "0", "9"), make_line("0003", "0", "1", "4")};
      save(s, ctx, m, save_mode::add, e, true, fs);
    } else if (what == step::edit) {
      stock_entry e = first();
      e.h.party = "0102";
      e.lines = {make_line("0001", "0", "4", "10"), make_line("0003", "2", "0", "5")};
      save(s, ctx, m, save_mode::edit, e, false, fs);
    } else {
      erase(s, ctx, 1, {}, fs);
    }
  }
  void SetUp() override {
    auto s = base.session();
    runtime::scripted_messages m;
    save(*s, base.ctx, m, save_mode::add, first(), true);
    take_before();
  }
  fsys::path program() const override { return base.program; }
  std::unique_ptr<table::session> open(const fsys::path& folder, table::filesystem& fs) override {
    return stock_year::session_on(folder, fs);
  }
  books_state state_of(table::session& s) override { return books_of(s); }
  void also_check(table::session& s, const fsys::path&, const std::string& at) override {
    expect_recomputed(s, at);
  }
};

TEST_F(stkin_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(stkin_crash, a_failing_write_at_each_step_of_an_edit) { failing_writes(step::edit); }
TEST_F(stkin_crash, a_failing_write_at_each_step_of_a_delete) { failing_writes(step::erase); }
TEST_F(stkin_crash, a_process_killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(stkin_crash, a_full_or_failing_disk_at_every_other_index_write_of_an_add) {
  EXPECT_GT(index_faults(*this, step::add, 1, 2), 2);
}
// A power cut at every 5th event of an add and at its last, after a second user
// changed entry 1, and right after "saved".
TEST_F(stkin_crash, a_power_cut_undoes_no_saved_entry_and_leaves_no_torn_row) {
  EXPECT_GT(power_cuts(*this, step::add, step::edit, 1, 5), 10);
}
TEST_F(stkin_crash, a_process_killed_at_each_write_of_an_edit) { killed(step::edit); }
TEST_F(stkin_crash, a_process_killed_at_each_write_of_a_delete) { killed(step::erase); }

// Two processes each add 200 entries, every one on the proposal it read: the
// serials are distinct and no row is lost.
TEST(stkin_two_users, two_processes_save_200_entries_each_at_once) {
  stock_year y{"stock_two"};
  constexpr int each = 200;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      char go = 0;
      ::close(ready[1]);
      if (::read(ready[0], &go, 1) != 1) ::_exit(3);
      int rc = 0;
      try {
        auto s = y.session();
        // Each waits for the other's postings as long as a loaded machine may take.
        s->set_retry({12000, std::chrono::milliseconds(5)});
        runtime::scripted_messages m;
        for (int i = 0; i < each; ++i) {
          stock_entry e = proposal(*s, y.ctx);
          e.h.date = base::date(2024, 6, 5);
          e.h.party = k ? "0102" : "0101";
          e.lines = {make_line(k ? "0002" : "0001", "1", "0", "2")};
          save(*s, y.ctx, m, save_mode::add, e, true);
          s->close_all();
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 2;
      }
      ::_exit(rc);
    }
    kids.push_back(pid);
  }
  ::close(ready[0]);
  ASSERT_EQ(::write(ready[1], "gg", 2), 2);
  ::close(ready[1]);
  for (pid_t p : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(p, &status, 0), p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto s = y.session();
  const auto heads = live(*s, "stkin", {"stk_num"});
  const auto rows = live(*s, "mr_trn", {"mrt_num", "mrt_icode"});
  EXPECT_EQ(heads.size(), 2u * each);
  EXPECT_EQ(std::set<std::string>(heads.begin(), heads.end()).size(), 2u * each);
  EXPECT_EQ(rows.size(), 2u * each);
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 2u * each);
  EXPECT_EQ(live(*s, "stkindet", {"stk_numd"}).size(), 2u * each);
  stkin_crash::expect_recomputed(*s, "two users");
}

}  // namespace
}  // namespace vemo::stock::entry
