// A purchase order's add, modify and delete stopped at each of their writes, by a
// failing write, a crash and by killing the process: once the year is opened
// again the orders are exactly as before or as after.
#include <gtest/gtest.h>

#include "ledger/journal.h"
#include "orders/purchase/store.h"
#include "po_books.h"
#include "support/save_walks.h"

namespace vemo::orders::purchase {
namespace {

using namespace vemo::testing;

// Names the operation that a walk interrupts. The fixture below stores two orders, records the
// books, then lets the walk repeat one operation against a file system that fails, crashes or is
// killed part-way. Afterwards the header and line rows are compared as one state, and each order
// still present must load with its lines.
enum class step { add, modify, erase };

struct po_crash : save_walks<step> {
  po_books base{"po_crash"};

  // The file system is a parameter so that SetUp can write to the plain disk while run passes the
  // one the walk interferes with. The figures carry 5 % tax, so a gross of 25 stores a tax of 1.
  static void save(table::session& s, po_mode mode, long num, std::vector<chl_line> ls,
                   const char* gross, table::filesystem& fs) {
    table::area& tmp = fresh_po_lines(s);
    put_po_lines(tmp, ls);
    save_po(s, mode, po_head(num), po_figs(gross, "0", "5"), tmp, fs);
  }
  void SetUp() override {
    auto s = base.session();
    save(*s, po_mode::add, 1, {{"0012", "2", "10", "RED"}, {"0013", "1", "5"}}, "25",
         table::disk());
    // Order 2 takes the number that the add step proposes, and it has to come through a modify or
    // delete of order 1 untouched.
    save(*s, po_mode::add, 2, {{"0013", "4", "5"}}, "20", table::disk());
    s->close_all();
    // The "not deleted" failure thrown in run begins with this text.
    refusal = "not ";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  // Headers and lines go into one list, so a new header beside old lines matches neither the state
  // before nor the state after.
  books_state state_of(table::session& s) override {
    books_state out = rows_of_table(s, "pomst");
    for (auto& r : rows_of_table(s, "podata")) out.push_back(r);
    return out;
  }
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    table::area& po = data::open(s, "pomst");
    for (long n : {1L, 2L, 3L}) {
      // Order 3 exists only once the add has gone through, and order 1 is gone after the delete,
      // so an absent order is skipped here.
      if (!row_of(po, "O", n)) continue;
      table::area& tmp = fresh_po_lines(s);
      EXPECT_GT(load_po(s, "O", n, tmp), 0) << at << " O" << n;
    }
    s.close_all();
    // No posting journal may be left in any slot once the books have been reopened.
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  void run(table::session& s, step what, table::filesystem& fs) override {
    // The modify turns two lines into three, of which the one with quantity 0 is dropped: 6 x 5 +
    // 1 x 2 gives the gross of 32.
    if (what == step::add)
      save(s, po_mode::add, 2, {{"0012", "1", "10"}, {"0012", "3", "10"}}, "40", fs);  // becomes 3
    else if (what == step::modify)
      save(s, po_mode::modify, 1, {{"0013", "6", "5"}, {"0012", "0", "1"}, {"0012", "1", "2"}},
           "32", fs);
    else if (!delete_po(s, "O", 1, {}, fs))
      throw base::failure("not deleted");
  }
};

TEST_F(po_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(po_crash, a_failing_write_at_each_step_of_a_modify) { failing_writes(step::modify); }
TEST_F(po_crash, a_failing_write_at_each_step_of_a_delete) { failing_writes(step::erase); }
TEST_F(po_crash, a_crash_after_each_change_of_an_add) { crashes(step::add); }
TEST_F(po_crash, a_crash_after_each_change_of_a_modify) { crashes(step::modify); }
TEST_F(po_crash, a_crash_after_each_change_of_a_delete) { crashes(step::erase); }
TEST_F(po_crash, killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(po_crash, killed_at_each_write_of_a_modify) { killed(step::modify); }
TEST_F(po_crash, killed_at_each_write_of_a_delete) { killed(step::erase); }

}  // namespace
}  // namespace vemo::orders::purchase
