// A purchase posting stopped at each of its writes, by a failing write and by
// killing the process: after the year is opened again the tables hold the purchase
// exactly as before the save or exactly as after it, and trl_diff finds nothing.
#include <gtest/gtest.h>

#include "gst/purchase/purchase_books.h"
#include "support/save_walks.h"

namespace vemo::gst::purchase {
namespace {

using namespace vemo::testing;

books_state books_of(table::session& s) {
  books_state out;
  for (const char* t : {"purmst", "purdata", "mr_trn", "vou_trn", "vou_mst", "audit"})
    for (auto& r : live_rows(s, t)) {
      std::string line = t;
      for (const auto& [k, v] : r)
        if (k != "ENT_TIME" && k != "ENT_DT") line += "|" + v;
      out.push_back(line);
    }
  for (auto& r : live_rows(s, "actmst"))
    out.push_back(r["AM_CODE"] + " " + r["AM_CLBAL"] + " " + r["PLTYPE"]);
  for (auto& r : live_rows(s, "items"))
    out.push_back(r["ITEM_CODE"] + " " + r["ITEM_ADD"] + " " + r["ITEM_CLS"]);
  return out;
}

// Purchase 1 (two lines) is stored; the walk either adds purchase 2 or modifies
// purchase 1 to other quantities.
struct purchase_crash : save_walks<bool> {
  purchase_books base{"gst_pur_crash"};
  purchase_save first;

  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override { return books_of(s); }
  void also_check(table::session& s, const fsys::path&, const std::string& at) override {
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
  }
  void run(table::session& s, bool modify, table::filesystem& fs) override {
    if (modify) {
      purchase_save m = psr_purchase(s, {{"0010", "12", "100", "5"}, {"0011", "3", "50", "18"}});
      m.addmod = 2;
      m.pno = 1;
      gstppost2(s, base.ctx, m, fs);
    } else {
      purchase_save a = psr_purchase(s, {{"0011", "4", "60", "18"}}, "78");
      gstppost2(s, base.ctx, a, fs);
    }
  }
  void SetUp() override {
    refusal = "not saved";
    auto s = base.session();
    first = psr_purchase(*s, {{"0010", "10", "100", "5"}, {"0011", "2", "50", "18"}});
    gstppost2(*s, base.ctx, first);
    s->close_all();
    take_before();
  }
};

TEST_F(purchase_crash, a_failing_write_at_each_step_of_an_add) { failing_writes(false); }
TEST_F(purchase_crash, a_failing_write_at_each_step_of_a_modify) { failing_writes(true); }
TEST_F(purchase_crash, a_process_killed_at_each_write_of_an_add) { killed(false); }
TEST_F(purchase_crash, a_process_killed_at_each_write_of_a_modify) { killed(true); }

}  // namespace
}  // namespace vemo::gst::purchase
