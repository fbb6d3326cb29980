// A proforma's add, modify and delete stopped at each of their writes, by a failing
// write, a crash and by killing the process: once the year is opened again the
// documents and the party are exactly as before or as after.
#include <gtest/gtest.h>

#include "gst/proforma/propost1.h"
#include "ledger/journal.h"
#include "pro_books.h"
#include "support/save_walks.h"

namespace vemo::gst::proforma {
namespace {

using namespace vemo::testing;

// Stores F 1, F 2 and Q 1, then runs one add, modify or delete through the filesystem handed in,
// which is where the interruption comes from. The fixture fills in the hooks of save_walks: run
// performs the step, state_of gives the rows to compare, and also_check looks at what rows alone
// don't show. take_before has to follow the three saves, since they make up the state before.
enum class step { add, modify, erase };

const base::date day1(2024, 6, 10);

struct pro_crash : save_walks<step> {
  pro_books base{"pro_crash"};

  // Any outcome other than stored is thrown, so a refused save can't pass for a finished one. A
  // delete hands over no lines.
  static void save(table::session& s, runtime::context& ctx, int mode, const char* kind, long num,
                   std::vector<pro_line> ls, table::filesystem& fs) {
    table::area& tmp = pro_tmpbill(s);
    put_pro_lines(tmp, ls);
    sale_bill bill = pro_bill(kind, num, "0200", day1);
    bill.addmod = mode;
    if (propost1(s, ctx, bill, mode == 3 ? nullptr : &tmp, fs).outcome != pro_outcome::stored)
      throw base::failure("not stored");
  }
  void SetUp() override {
    auto s = base.session();
    save(*s, base.ctx, 1, "F", 1, {{"0012", "2", "10"}, {"0013", "1", "5"}}, table::disk());
    save(*s, base.ctx, 1, "F", 2, {{"0013", "4", "5"}}, table::disk());
    save(*s, base.ctx, 1, "Q", 1, {{"0013", "4", "5"}}, table::disk());
    s->close_all();
    refusal = "not ";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  // Header, line and party rows go into one list, so a header without its lines, or a party
  // changed without its document, equals neither the state before nor the one after.
  books_state state_of(table::session& s) override {
    books_state out = pro_rows_of(s, "saleret");
    for (auto& r : pro_rows_of(s, "saletrn")) out.push_back(r);
    for (auto& r : pro_rows_of(s, "actmst")) out.push_back(r);
    return out;
  }
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    // The tags agree with the rows.
    table::area& sr = data::open(s, "saleret");
    // F 3 exists only once the add is through and F 1 is gone after the delete, so a number
    // without a row is skipped.
    for (long n : {1L, 2L, 3L})
      if (const uint32_t r = pro_row(sr, "F", n)) {
        sr.go(r);
        EXPECT_EQ(sr.number("im_num"), decimal(static_cast<long long>(n))) << at;
      }
    s.close_all();
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
  // The modify swaps the items' order and drops the 0012 line of quantity 0, leaving 0013 with 6
  // and 0012 with 1.
  void run(table::session& s, step what, table::filesystem& fs) override {
    if (what == step::add)
      save(s, base.ctx, 1, "F", 2, {{"0012", "1", "10"}, {"0012", "3", "10"}}, fs);  // becomes 3
    else if (what == step::modify)
      save(s, base.ctx, 2, "F", 1, {{"0013", "6", "5"}, {"0012", "0", "1"}, {"0012", "1", "2"}},
           fs);
    else
      save(s, base.ctx, 3, "F", 1, {}, fs);
  }
};

TEST_F(pro_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(pro_crash, a_failing_write_at_each_step_of_a_modify) { failing_writes(step::modify); }
TEST_F(pro_crash, a_failing_write_at_each_step_of_a_delete) { failing_writes(step::erase); }
TEST_F(pro_crash, a_crash_after_each_change_of_an_add) { crashes(step::add); }
TEST_F(pro_crash, a_crash_after_each_change_of_a_modify) { crashes(step::modify); }
TEST_F(pro_crash, a_crash_after_each_change_of_a_delete) { crashes(step::erase); }
TEST_F(pro_crash, killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(pro_crash, killed_at_each_write_of_a_modify) { killed(step::modify); }
TEST_F(pro_crash, killed_at_each_write_of_a_delete) { killed(step::erase); }

}  // namespace
}  // namespace vemo::gst::proforma
