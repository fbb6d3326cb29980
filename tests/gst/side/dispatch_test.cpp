// The despatch details of a bill saved: the header with "Booked To" and the export
// columns typed as they stand go into the bill's row together.
#include "gst/side/dispatch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"

namespace vemo::gst::side {
namespace {

using base::date;
using table::value;
namespace fsys = std::filesystem;

std::unique_ptr<table::session> session_on(const fsys::path& program, table::filesystem& fs) {
  auto s = std::make_unique<table::session>(
      program.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
        return table::dbf_store::open(fs, p, ex);
      });
  s->set_path("ABC\\2024\\");
  return s;
}

// A process killed at any write leaves, once the journal is rolled back, the
// transporter, the destination and the port code all old or all new.
TEST(save_dispatch, killed_at_any_write_the_header_and_the_export_columns_go_together) {
  testing::sale_year y("dispatch_kill");
  y.bill("G", 12, date(2024, 8, 5), {{"im_tpt", "OLD CARRIERS"}});
  y.s->close_all();
  const fsys::path pristine = y.program / "pristine";
  fsys::copy(y.year, pristine);
  auto state = [&] {
    auto s = session_on(y.program, table::disk());
    ledger::recover(*s);
    table::area& bm = data::open(*s, "billmst");
    bm.go_top();
    return base::alltrim(bm.text("im_tpt")) + "|" + base::alltrim(bm.text("im_desti")) + "|" +
           base::alltrim(bm.text("im_portcd"));
  };
  const std::string before = "OLD CARRIERS||", after = "SPEED ROADWAYS|DELHI|INNSA1";
  ASSERT_EQ(state(), before);
  vemo::testing::kill_walk w;
  w.prepare = [&](uint64_t) {
    fsys::remove_all(y.year);
    fsys::copy(pristine, y.year);
  };
  w.work = [&](table::filesystem& fs) {
    auto s = session_on(y.program, fs);
    table::area& bm = data::open(*s, "billmst");
    bm.go_top();
    sale_bill bill;
    bill.header = bm.scatter(true);
    save_dispatch(*s, bill, {{"IM_TPT", value("SPEED ROADWAYS")}, {"IM_DSPATCH", value("DELHI")}},
                  {{"IM_PORTCD", value("INNSA1")}});
  };
  w.check = [&](uint64_t n, bool completed) {
    const std::string now = state();
    if (completed)
      EXPECT_EQ(now, after) << n;
    else
      EXPECT_TRUE(now == before || now == after) << n << ": " << now;
  };
  EXPECT_GT(w.run(), 2);
}

}  // namespace
}  // namespace vemo::gst::side
