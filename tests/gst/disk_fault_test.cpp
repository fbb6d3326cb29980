// A sale posting whose disk fills or fails at each of its writes and syncs, with a
// second user saving a bill in the same year (support/disk_faults.h).
#include <gtest/gtest.h>

#include "data/upkeep/billchk.h"
#include "post_books.h"
#include "support/disk_faults.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

// Bill `num` of two lines (the second of `qty2`), freight and challan 7.
void post_bill(table::session& s, runtime::context ctx, int num, const char* qty2,
               table::filesystem& fs) {
  const decimal q2 = d(qty2);
  const decimal tx = d("100.00") + q2 * d("10"), g = base::round((tx * d("0.09")), 2);
  const decimal net = tx + g + g + d("100") + d("18");
  sale_bill b = sale("GTX", num, "B", tx.str(2).c_str(), g.str(2).c_str(), net.str(2).c_str());
  b.addmod = 1;
  b.totals.focamt = d("100");
  b.totals.frtrt = d("18");
  b.totals.frtgst = d("18");
  b.totals.tpt = "EXPRESS";
  const std::string ltx = (q2 * d("10")).str(2), lg = base::round(q2 * d("0.9"), 2).str(2);
  fill_tmpbill(s, {{"0010", "10", "0", "100.00", "9", "9.00"},
                   {"0011", qty2, "0", ltx.c_str(), "9", lg.c_str()}});
  s.find("tmpbill")->go_top();
  s.find("tmpbill")->replace("id_chlno", value(7));
  gstpost1(s, ctx, b, s.find("tmpbill"), {}, fs);
}

// A walk per fault, each at every write and sync of the posting.
class disk_faults : public ::testing::TestWithParam<table::disk_fault> {};

// The walk over the sale of bill 13, with a second user's bill 14.
disk_fault_walk sale_walk(sale_books& base) {
  runtime::context& ctx = base.ctx;
  {
    auto s = base.session();
    base.set_printset(*s, {{"chl_pick", value("Y")}});
    base.rows(*s, "chlmst", {{{"im_num", value(7)}}, {{"im_num", value(8)}}});
    post_bill(*s, ctx, 12, "5", table::disk());
    s->close_all();
    totals_in_line(*s);
  }
  disk_fault_walk w;
  w.program = base.program;
  w.tables = {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "chlmst", "actmst", "items"};
  w.posting = [&base](table::session& s, table::filesystem& fs) { post_bill(s, base.ctx, 13, "4", fs); };
  w.other = [&base](table::session& s, table::filesystem& fs) { post_bill(s, base.ctx, 14, "2", fs); };
  w.also_check = [&base, folder = w.program / "walks/fault"](table::session& s, const std::string& at) {
    const auto found = data::billchk(s, true);
    EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
        << at << ": " << (found.empty() ? "" : found[0]);
    expect_trial_clean(s, base::date(2024, 4, 1), base::date(2025, 3, 31), at);
    EXPECT_TRUE(no_journal_left(folder)) << at;
  };
  return w;
}

// A power cut at every write, sync and change of a name in the sale, after the
// second user saved a bill, and right after "saved".
TEST(sale_power_cut, undoes_no_saved_bill_and_leaves_no_torn_row) {
  sale_books base("gst_power_cut");
  disk_fault_walk w = sale_walk(base);
  // The sale keeps no running totals; the rollback after the second user's bill
  // recomputes them from the legs, that bill's among them.
  w.left_out.insert({"AM_TDR", "AM_TCR", "ITEM_ADD", "ITEM_SALE"});
  EXPECT_GT(w.cuts(), 60);
}

TEST_P(disk_faults, a_sale_posting_costs_nobody_anything) {
  sale_books base("gst_disk_faults");
  disk_fault_walk w = sale_walk(base);
  w.kinds = {GetParam()};
  EXPECT_GT(w.run(), 60);
}

INSTANTIATE_TEST_SUITE_P(faults, disk_faults, disk_fault_kinds(), disk_fault_name);

}  // namespace
}  // namespace vemo::gst
