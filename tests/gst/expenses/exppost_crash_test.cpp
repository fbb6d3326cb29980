// An expense bill's save stopped at each of its writes, by a failing write and by
// killing the process, on add, edit and delete: after the year is opened again the
// bill, its voucher and the balances are exactly as before or as after, and
// trl_diff finds nothing.
#include <gtest/gtest.h>

#include "gst/expenses/expense_books.h"
#include "support/save_walks.h"

namespace vemo::gst::expenses {
namespace {

using namespace vemo::testing;

enum class step { add, edit, erase };

books_state books_of(table::session& s) {
  books_state out;
  for (const char* t : {"gstexp", "vou_trn", "vou_mst"})
    for (auto& r : live(s, t)) {
      std::string line = t;
      for (const auto& [k, v] : r)
        if (k != "VOU_FDT") line += "|" + v;
      out.push_back(line);
    }
  for (auto& r : live(s, "actmst"))
    out.push_back(r["AM_CODE"] + " " + r["AM_CLBAL"] + " " + r["AM_HSN"] + " " + r["AM_LC"]);
  return out;
}

// Bill 1 (two lines) is stored; the walk adds bill 2, edits bill 1 into a cash
// bill inter-state, or deletes bill 1.
struct expense_crash : save_walks<step> {
  expense_books base{"gx_crash"};

  static table::row first() {
    table::row b = a123();
    set_line(b, 2, "0201", "9987", "5", "200", "10");
    b["GX_NETAMT"] = value(xd("1390"));
    return b;
  }
  fsys::path program() const override { return base.program; }
  std::unique_ptr<table::session> open(const fsys::path& folder, table::filesystem& fs) override {
    return expense_books::session_on(folder, fs);
  }
  books_state state_of(table::session& s) override { return books_of(s); }
  void also_check(table::session& s, const fsys::path&, const std::string& at) override {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
  }
  void run(table::session& s, step what, table::filesystem& fs) override {
    runtime::scripted_messages m;
    if (what == step::add) {
      table::row b = a123();
      b["GX_INV"] = value("B-2");
      b["GX_NETAMT"] = value(xd("1181"));
      if (!save_bill(s, base.ctx, m, save_mode::add, 2, b, {}, fs).saved)
        throw base::failure("refused");
    } else if (what == step::edit) {
      table::row b = first();
      b["GX_BC"] = value("C");
      b["GX_POS"] = value("07-Delhi");
      if (!save_bill(s, base.ctx, m, save_mode::edit, 1, b, {}, fs).saved)
        throw base::failure("refused");
    } else {
      delete_bill(s, base.ctx, 1, {}, fs);
    }
  }
  void SetUp() override {
    refusal = "not saved";
    auto s = base.session();
    runtime::scripted_messages m;
    ASSERT_TRUE(save_bill(*s, base.ctx, m, save_mode::add, 1, first()).saved);
    s->close_all();
    take_before();
  }
};

TEST_F(expense_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(expense_crash, a_failing_write_at_each_step_of_an_edit) { failing_writes(step::edit); }
TEST_F(expense_crash, a_failing_write_at_each_step_of_a_delete) { failing_writes(step::erase); }
TEST_F(expense_crash, a_process_killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(expense_crash, a_process_killed_at_each_write_of_an_edit) { killed(step::edit); }
TEST_F(expense_crash, a_process_killed_at_each_write_of_a_delete) { killed(step::erase); }

}  // namespace
}  // namespace vemo::gst::expenses
