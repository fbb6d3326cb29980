// A sale order's add, modify and delete stopped at each of their writes, by a
// failing write, a crash and by killing the process: once the year is opened
// again the orders are exactly as before or as after.
#include <gtest/gtest.h>

#include "ledger/journal.h"
#include "order_books.h"
#include "orders/saleorder/store.h"
#include "support/save_walks.h"

namespace vemo::orders::saleorder {
namespace {

using namespace vemo::testing;

enum class step { add, modify, erase };

const base::date day1(2024, 6, 10);

// Supplies what the walks of save_walks need: the starting orders, the write to be stopped, the
// rows to compare and an extra check of the books.
struct order_crash : save_walks<step> {
  order_books base{"so_crash"};

  // All writes of the save go through fs, which is how a walk can make one of them fail; setup
  // passes the plain disk.
  static void save(table::session& s, so_mode mode, long num, std::vector<so_line> ls,
                   const char* net, table::filesystem& fs) {
    table::area& tmp = fresh_tmpbill(s);
    put_order_lines(tmp, ls);
    save_order(s, mode, num, order_values(day1, net), tmp, {}, fs);
  }
  // The state before is taken last, once both orders are stored and the tables are closed.
  void SetUp() override {
    auto s = base.session();
    save(*s, so_mode::add, 1, {{"0012", "2", "10", "RED"}, {"0013", "1", "5"}}, "25",
         table::disk());
    save(*s, so_mode::add, 2, {{"0013", "4", "5"}}, "20", table::disk());
    s->close_all();
    refusal = "not ";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  // Headers and lines go into one list, so an order with its header stored but its lines missing
  // matches neither state.
  books_state state_of(table::session& s) override {
    books_state out = rows_of_table(s, "somst");
    for (auto& r : rows_of_table(s, "sodata")) out.push_back(r);
    return out;
  }
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    // The tags agree with the rows.
    table::area& sm = data::open(s, "somst");
    for (long n : {1L, 2L, 3L}) {
      // Which orders exist depends on the step and on where it stopped: 3 is there only after the
      // add, 1 is gone after the delete.
      if (!row_of(sm, n)) continue;
      table::area& tmp = fresh_tmpbill(s);
      EXPECT_GT(load_order(s, n, tmp), 0) << at << " O" << n;
    }
    s.close_all();
    // A posting file still present in the year's folder would mean that opening the year did not
    // finish or undo the save.
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  // The modify mixes a line of quantity 0 with two real ones, 6 x 5 + 1 x 2 = 32, so the walk also
  // covers a line that the store leaves out.
  void run(table::session& s, step what, table::filesystem& fs) override {
    if (what == step::add)
      save(s, so_mode::add, 2, {{"0012", "1", "10"}, {"0012", "3", "10"}}, "40", fs);  // becomes 3
    else if (what == step::modify)
      save(s, so_mode::modify, 1, {{"0013", "6", "5"}, {"0012", "0", "1"}, {"0012", "1", "2"}},
           "32", fs);
    else if (!delete_order(s, 1, {}, fs))
      throw base::failure("not deleted");
  }
};

// Each kind of stop is walked over each step in a test of its own, so a failure names both.
TEST_F(order_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(order_crash, a_failing_write_at_each_step_of_a_modify) { failing_writes(step::modify); }
TEST_F(order_crash, a_failing_write_at_each_step_of_a_delete) { failing_writes(step::erase); }
TEST_F(order_crash, a_crash_after_each_change_of_an_add) { crashes(step::add); }
TEST_F(order_crash, a_crash_after_each_change_of_a_modify) { crashes(step::modify); }
TEST_F(order_crash, a_crash_after_each_change_of_a_delete) { crashes(step::erase); }
TEST_F(order_crash, killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(order_crash, killed_at_each_write_of_a_modify) { killed(step::modify); }
TEST_F(order_crash, killed_at_each_write_of_a_delete) { killed(step::erase); }

}  // namespace
}  // namespace vemo::orders::saleorder
