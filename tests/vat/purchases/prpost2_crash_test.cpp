// A debit note posting stopped at each of its writes, by a failing write and by
// killing the process: after the year is opened again the tables hold the return
// exactly as before the save or exactly as after it, and trl_diff finds nothing.
#include <gtest/gtest.h>

#include "support/save_walks.h"
#include "vat/purchases/vat_return_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;

enum class step { add, modify, remove };

books_state books_of(table::session& s) {
  books_state out;
  for (const char* t : {"prmst", "prdata", "mr_trn", "vou_trn", "vou_mst"})
    for (auto& r : live_rows(s, t)) {
      std::string line = t;
      for (const auto& [k, v] : r) line += "|" + v;
      out.push_back(line);
    }
  for (auto& r : live_rows(s, "actmst")) out.push_back(r["AM_CODE"] + " " + r["AM_CLBAL"]);
  for (auto& r : live_rows(s, "items"))
    out.push_back(r["ITEM_CODE"] + " " + r["ITEM_ADD"] + " " + r["ITEM_SALE"] + " " + r["ITEM_CLS"]);
  return out;
}

// Return 5 (two lines) is stored; the walk adds return 6, modifies return 5 to
// other quantities and another party, or deletes it.
struct vat_return_crash : save_walks<step> {
  vat_return_books base{"vat_pr_crash"};

  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override { return books_of(s); }
  void also_check(table::session& s, const fsys::path&, const std::string& at) override {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
  }
  void run(table::session& s, step what, table::filesystem& fs) override {
    if (what == step::modify) {
      return_save m = vat_return(s, {{"0010", "12", "100", "4"}, {"0011", "3", "50", "12.5"}}, 5,
                                 "PST", base::date(2024, 6, 8), "0101");
      m.addmod = 2;
      prpost2(s, base.ctx, m, fs);
    } else if (what == step::add) {
      return_save a = vat_return(s, {{"0011", "4", "60", "12.5"}}, 6);
      prpost2(s, base.ctx, a, fs);
    } else {
      return_save d;
      d.addmod = 3;
      d.header = {{"IM_VR", value("D")}, {"IM_NUM", value(decimal(5))}};
      prpost2(s, base.ctx, d, fs);
    }
  }
  void SetUp() override {
    refusal = "not saved";
    auto s = base.session();
    return_save first = vat_return(*s, {{"0010", "10", "100", "4"}, {"0011", "2", "50", "12.5"}});
    prpost2(*s, base.ctx, first);
    s->close_all();
    take_before();
  }
};

TEST_F(vat_return_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(step::add); }
TEST_F(vat_return_crash, a_failing_write_at_each_step_of_a_modify) {
  failing_writes(step::modify);
}
TEST_F(vat_return_crash, a_failing_write_at_each_step_of_a_delete) {
  failing_writes(step::remove);
}
TEST_F(vat_return_crash, a_process_killed_at_each_write_of_an_add) { killed(step::add); }
TEST_F(vat_return_crash, a_process_killed_at_each_write_of_a_modify) { killed(step::modify); }
TEST_F(vat_return_crash, a_process_killed_at_each_write_of_a_delete) { killed(step::remove); }

}  // namespace
}  // namespace vemo::vat::purchases
