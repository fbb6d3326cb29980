// Building the GST sales list over a full year: billmst holds 100,000 bills (99,999 of
// kind G, one of kind U), vou_trn a sale leg pair for each G bill but every hundredth, so
// the not-posted check finds 1,000 bills, and the party accounts. One step is the period
// build of the whole year with option "Both", highest number first, the not-posted check
// included. It should take under a second.
//
// The folder is written once to $TMPDIR/vemo_gstlist_bench and reused.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/open.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "fill_rows.h"
#include "year_tables.h"
#include "gst/list/sales_list.h"
#include "runtime/context.h"
#include "table/expr.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vg = vemo::gst;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t bills = 100000;
// im_num has five digits, so kind G ends at number 99,999. The one row left, i = 99,999, becomes
// the U bill and starts again at number 1.
constexpr uint32_t g_bills = 99999;
constexpr int accounts = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_gstlist_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void create(const std::string& name, const std::vector<vd::column>& cols) {
  vemo::bench::create_table(year(), name, cols);
}

// The re-indexing's tags `wanted` of the table.
void index(const std::string& name, std::initializer_list<std::string_view> wanted) {
  vemo::bench::index_tags(program(), year(), name, wanted);
}

// Builds the tables once: rows first, then the tags over the full tables, and the mark at the very
// end. A folder without the mark is cleared and made again; one with it is used as it stands, so
// it must be deleted after a change to the counts, columns or rows.
void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  create("actmst", {{"am_code", 'C', 4},
                    {"am_name", 'C', 60},
                    {"am_add1", 'C', 60},
                    {"am_add2", 'C', 60},
                    {"am_town", 'C', 30},
                    {"am_mobile", 'C', 20},
                    {"am_gstin", 'C', 15},
                    {"am_ms", 'C', 1},
                    {"am_type", 'C', 4}});
  create("billmst", {{"im_vr", 'C', 1},
                     {"im_sr", 'C', 1},
                     {"im_num", 'N', 5},
                     {"im_date", 'D'},
                     {"im_ccode", 'C', 4},
                     {"im_sltype", 'C', 3},
                     {"im_bc", 'C', 1},
                     {"im_pty", 'C', 60},
                     {"im_txb_amt", 'N', 12, 2},
                     {"im_grs_amt", 'N', 12, 2},
                     {"im_sgstamt", 'N', 12, 2},
                     {"im_cgstamt", 'N', 12, 2},
                     {"im_igstamt", 'N', 12, 2},
                     {"im_net_amt", 'N', 12, 2},
                     {"pk_gsttax", 'N', 10, 2},
                     {"frt_gsttax", 'N', 10, 2},
                     {"im_cancel", 'C', 1},
                     {"im_pos", 'C', 45},
                     {"im_prefix", 'C', 30}});
  // Gets its key columns and its tag but no rows: it is there because the benchmark opens it along
  // with the others.
  create("billdata", {{"id_vr", 'C', 1}, {"id_sr", 'C', 1}, {"id_num", 'N', 5}});
  create("vou_trn", {{"vou_date", 'D'},
                     {"vou_type", 'C', 2},
                     {"vou_no", 'N', 6},
                     {"vou_acode", 'C', 4},
                     {"vou_abc", 'C', 1},
                     {"vou_dc", 'C', 1},
                     {"vou_amt", 'N', 14, 2},
                     {"vou_bno", 'C', 10}});
  create("printset", {{"mul_sr", 'C', 1}});
  fill_rows(year(), "printset", 1, [](uint32_t) {
    return vt::changes{{"MUL_SR", vt::value("N")}};
  });
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))},
                       {"AM_TOWN", vt::value("LUDHIANA")},
                       {"AM_TYPE", vt::value("1004")}};
  });
  fill_rows(year(), "billmst", bills, [](uint32_t i) {
    // The bills spread evenly over the year, about 274 a day: i = 273 is still on 1 April (99,645
    // / 100,000 = 0), i = 274 is on 2 April, and the last is on 31 March 2025. Numbers and dates
    // of the G bills therefore rise together.
    const vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / bills);
    const bool g = i < g_bills;
    // The net amount is 1000 + 90 + 90 = 1180, with the 0.05 of PK_GSTTAX standing apart from it.
    // That figure is read from text so that it is exactly five hundredths. The parties are
    // accounts 2 to 2000, which all have a row in actmst.
    return vt::changes{{"IM_VR", vt::value(g ? "G" : "U")},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(static_cast<int>(g ? i : i - g_bills) + 1)},
                       {"IM_DATE", vt::value(day)},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % (accounts - 1)) + 2))},
                       {"IM_SLTYPE", vt::value("GTX")},
                       {"IM_BC", vt::value("B")},
                       {"IM_POS", vt::value("03-Punjab")},
                       {"IM_TXB_AMT", vt::value(vt::decimal(1000))},
                       {"IM_SGSTAMT", vt::value(vt::decimal(90))},
                       {"IM_CGSTAMT", vt::value(vt::decimal(90))},
                       {"PK_GSTTAX", vt::value(vt::decimal::parse("0.05"))},
                       {"IM_NET_AMT", vt::value(vt::decimal(1180))}};
  });
  // Two legs a posted G bill.
  fill_rows(year(), "vou_trn", g_bills * 2, [](uint32_t i) {
    const uint32_t b = i / 2;
    // Leaves G bills 100, 200 and so on up to 99,900 unposted. Their two legs are still written,
    // with the same bill number but as "JV", so the voucher type alone tells them from the legs of
    // a posted bill.
    const bool skip = b % 100 == 99;
    // The bill's number stands in VOU_BNO as text, and VOU_NO comes to the same number because b
    // stays below 99,999. All legs bear 1 April 2024 whatever the date of their bill, so a leg
    // can't be matched to its bill by date.
    return vt::changes{{"VOU_DATE", vt::value(vt::date(2024, 4, 1))},
                       {"VOU_TYPE", vt::value(skip ? "JV" : "SL")},
                       {"VOU_NO", vt::value(static_cast<int>(b % 99999 + 1))},
                       {"VOU_ACODE", vt::value(code(static_cast<int>(i % accounts) + 1))},
                       {"VOU_ABC", vt::value("G")},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal(1180))},
                       {"VOU_BNO", vt::value(std::to_string(b + 1))}};
  });
  // The tags are made after the rows are in, so they cover the full tables.
  index("actmst", {"act_code"});
  index("billmst", {"imvrnum"});
  index("billdata", {"idvrnum"});
  index("vou_trn", {"sbillno"});
  // Nothing may be added to the build after this line, or a run broken off in between would leave
  // a folder that counts as finished.
  std::ofstream(program() / "done") << "ok";
}

void BM_period_build(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  // State code 03 agrees with the bills' place of supply, "03-Punjab", and so with their tax in
  // two halves of 90 and no integrated tax.
  ctx.company.org_gstin = "03AAPFU0939F1ZV";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // Kind "G" leaves the single U bill out, the blank series is the one that all the bills bear,
  // and the two dates take in the whole year.
  vg::list_request r;
  r.kind = "G";
  r.series = " ";
  r.from = vt::date(2024, 4, 1);
  r.to = vt::date(2025, 3, 31);
  // 1: the VAT-era bills' list (the same build with the VAT figures).
  r.vat_bills = state.range(0) == 1;
  // The tables are open when the list is asked for (the invoice form has them).
  for (const char* t : {"billmst", "billdata", "actmst", "vou_trn", "printset"}) vd::open(s, t);
  // Kept outside the loop so that the last step's count can be shown as a counter.
  size_t not_posted = 0;
  for (auto _ : state) {
    // The result lives for one step only, so the time includes freeing it as well as building it.
    const vg::list_result res = vg::build_sales_list(s, ctx, r);
    not_posted = res.not_posted.size();
    benchmark::DoNotOptimize(res.totals.bills);
  }
  state.counters["not_posted"] = static_cast<double>(not_posted);
}
// Gives two measurements of three steps each, the first with vat_bills off and the second with it
// on. Both use the same folder, which the second finds already built.
BENCHMARK(BM_period_build)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
