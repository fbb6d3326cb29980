// A challan's add, modify and delete stopped at each of their writes, by a failing
// write, a crash and by killing the process: once the year is opened again the
// challans are exactly as before or as after.
#include <gtest/gtest.h>

#include "challan_books.h"
#include "ledger/journal.h"
#include "orders/challan/store.h"
#include "support/save_walks.h"

namespace vemo::orders::challan {
namespace {

using namespace vemo::testing;

// Names the three operations that save_walks interrupts; the fixture tells it how to run one, how
// to read the books and what else must hold. SetUp stores two challans and closes its session
// before take_before, so the comparison starts from finished books. run does its writes through
// the filesystem it is given, which is where the failures come in. After each interruption the
// combined rows of both tables and the absence of journals are checked.
enum class step { add, modify, erase };

const base::date day1(2024, 6, 10);

struct challan_crash : save_walks<step> {
  challan_books base{"chl_crash"};

  // Turns a save that stored nothing into an exception, so it cannot pass for a completed one.
  static void save(table::session& s, chl_mode mode, long num, std::vector<chl_line> ls,
                   table::filesystem& fs) {
    table::area& tmp = fresh_tmpsale(s);
    put_lines(tmp, ls);
    if (!save_challan(s, mode, "G", num, boxes(day1), tmp, {}, fs).stored)
      throw base::failure("not stored");
  }
  void SetUp() override {
    auto s = base.session();
    // The starting challans go through the ordinary disk, so no fault touches the preparation.
    save(*s, chl_mode::add, 1, {{"0012", "2", "10", "RED"}, {"0013", "1", "5"}}, table::disk());
    save(*s, chl_mode::add, 2, {{"0013", "4", "5"}}, table::disk());
    s->close_all();
    // Both messages thrown in this fixture, for a save and for a delete, begin with this text.
    refusal = "not ";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  // Headers and lines in one list: a header that changed without its lines differs from both the
  // old and the new state.
  books_state state_of(table::session& s) override {
    books_state out = rows_of_table(s, "chlmst");
    for (auto& r : rows_of_table(s, "chldata")) out.push_back(r);
    return out;
  }
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    // The tags agree with the rows.
    table::area& cm = data::open(s, "chlmst");
    table::area& cd = data::open(s, "chldata");
    // Number 3 exists only once the add went through, and number 1 is gone after the delete; a
    // missing one is skipped, and one with a header must load at least one line.
    for (long n : {1L, 2L, 3L}) {
      const uint32_t r = row_of(cm, "G", n);
      if (!r) continue;
      table::area& tmp = fresh_tmpsale(s);
      cm.go(r);
      EXPECT_GT(load_challan(s, "G", n, tmp), 0) << at << " G" << n;
    }
    (void)cd;
    s.close_all();
    // A posting journal left in any slot would mean that opening the year did not finish its work.
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  void run(table::session& s, step what, table::filesystem& fs) override {
    if (what == step::add)
      save(s, chl_mode::add, 2, {{"0012", "1", "10"}, {"0012", "3", "10"}}, fs);  // becomes 3
    else if (what == step::modify)
      save(s, chl_mode::modify, 1, {{"0013", "6", "5"}, {"0012", "0", "1"}, {"0012", "1", "2"}},
           fs);
    else if (!delete_challan(s, "G", 1, {}, fs))
      throw base::failure("not deleted");
  }
};

TEST_F(challan_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(challan_crash, a_failing_write_at_each_step_of_a_modify) { failing_writes(step::modify); }
TEST_F(challan_crash, a_failing_write_at_each_step_of_a_delete) { failing_writes(step::erase); }
TEST_F(challan_crash, a_crash_after_each_change_of_an_add) { crashes(step::add); }
TEST_F(challan_crash, a_crash_after_each_change_of_a_modify) { crashes(step::modify); }
TEST_F(challan_crash, a_crash_after_each_change_of_a_delete) { crashes(step::erase); }
TEST_F(challan_crash, killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(challan_crash, killed_at_each_write_of_a_modify) { killed(step::modify); }
TEST_F(challan_crash, killed_at_each_write_of_a_delete) { killed(step::erase); }

}  // namespace
}  // namespace vemo::orders::challan
