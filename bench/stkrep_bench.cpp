// The stock summary (average and FIFO), the stock list and an item ledger of
// 100,000 rows, over 20,000 items and a year of a million stock rows; the summary
// (every method) and the list should each take under 0.5 s. The tables are open
// shared while another process appends to mr_trn (appender.h). The floors, in the
// same run: BM_plain_pass_of_mr_trn, one plain pass of the table by the engine,
// and BM_rows_in_place_of_mr_trn, its rows read in place.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "appender.h"
#include "base/paths.h"
#include "data/open.h"
#include "data/cursors.h"
#include "fill_rows.h"
#include "plain_pass.h"
#include "runtime/context.h"
#include "stock/reports/stkrep1.h"
#include "stock/reports/stkrep4.h"
#include "stock/reports/stksum.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace sr = vemo::stock::reports;
using vemo::base::date;
using vemo::base::decimal;

namespace {

// The item formula in make_year depends on these two counts: a tenth of the rows is the 100,000
// that the ledger benchmark is named after, so changing rows changes that figure too.
constexpr uint32_t rows = 1000000;
constexpr int items = 20000;
constexpr int groups = 20;
using row = std::vector<std::pair<std::string, vt::value>>;

// make_year deletes this folder with everything in it, so the last part of the path must stay
// private to this benchmark. Without TMPDIR the tables go under /tmp.
fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_stkrep_bench";
}
fs::path year() { return program() / "ABC/2024"; }
using vemo::bench::code;
using vemo::bench::item_code;

// Builds the tables once per process. The benchmarks call it before they open a session, outside
// the timed loop; the static flag makes later calls return at once, which matters for BM_stksum,
// entered six times.
void make_year() {
  static bool made = false;
  if (made) return;
  made = true;
  // Clears what an earlier run left, including rows its appenders added to mr_trn, so a run starts
  // from the same row count.
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_table(year(), "actmst", {C{"am_code", 'C', 4}, C{"am_name", 'C', 50}});
  vemo::bench::create_table(year(), "grp_mst", {C{"group_code", 'C', 4}, C{"group_name", 'C', 30}});
  vemo::bench::create_table(year(), "printset", {C{"gluto", 'C', 1}});
  vemo::bench::create_table(
      year(), "mr_trn",
      {C{"mrt_num", 'N', 6}, C{"mrt_date", 'D'}, C{"mrt_type", 'C', 2}, C{"mrt_vr", 'C', 1},
       C{"mrt_io", 'C', 1}, C{"mrt_icode", 'C', 4}, C{"mrt_qty", 'N', 12, 3},
       C{"mrt_free", 'N', 5, 2}, C{"mrt_rate", 'N', 11, 4}, C{"mrt_amt", 'N', 12, 2},
       C{"mrt_idesc", 'C', 100}, C{"mrt_nart", 'C', 150}, C{"mrt_stkdt", 'D'},
       C{"mrt_sptag", 'C', 2}, C{"mrt_stktag", 'C', 2}});
  vemo::bench::create_table(
      year(), "items",
      {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}, C{"item_short", 'C', 10},
       C{"item_grpcd", 'C', 4}, C{"item_unit", 'C', 4}, C{"item_size", 'C', 10},
       C{"item_rate", 'N', 10, 2}, C{"item_rate4", 'N', 10, 2}, C{"item_mrp", 'N', 10, 2},
       C{"item_oqty", 'N', 10, 3}, C{"item_opval", 'N', 12, 2}, C{"item_cval", 'N', 12, 2},
       C{"item_pack", 'N', 10, 3}, C{"item_min", 'N', 10, 3}, C{"hsn", 'C', 10},
       C{"igst", 'N', 5, 2}, C{"showstk", 'C', 1}, C{"it_sel", 'C', 1}});
  // bsheet gets its column but no rows here.
  vemo::bench::create_table(year(), "bsheet", {C{"bstk", 'N', 12, 2}});
  fill_rows(year(), "printset", 1, [](uint32_t) { return row{{"gluto", vt::value("N")}}; });
  fill_rows(year(), "grp_mst", groups, [](uint32_t i) {
    return row{{"group_code", vt::value(code(i + 1))},
               {"group_name", vt::value("GROUP " + std::to_string(i + 1))}};
  });
  // The opening figures agree with each other: 100 units at a rate of 8 make the opening value of
  // 800. Groups repeat every 20 items, so items 1, 21 and 41 share a group and a group holds 1,000
  // items; the hsn values cycle through 50 codes, 3400 to 3449.
  fill_rows(year(), "items", items, [](uint32_t i) {
    return row{{"item_code", vt::value(item_code(i + 1))},
               {"item_desc", vt::value("ITEM " + std::to_string(i + 1))},
               {"item_grpcd", vt::value(code(i % groups + 1))},
               {"item_oqty", vt::value(decimal(100))},
               {"item_opval", vt::value(decimal(800))},
               {"item_rate4", vt::value(decimal(8))},
               {"hsn", vt::value(std::to_string(3400 + i % 50))},
               {"igst", vt::value(decimal(18))}};
  });
  // A tenth of the rows go to item 1 (its ledger of 100,000 rows), the rest spread.
  fill_rows(year(), "mr_trn", rows, [](uint32_t i) {
    // Rows whose number divides by 10 go to item 1. The others take i % 19999 + 2, which stays
    // within 2 to 20000 and so cannot add to item 1: row 20 gives item 1, row 25 item 27, row
    // 19998 item 20000, and row 19999 wraps round to item 2.
    const long long item = i % 10 == 0 ? 1 : static_cast<long long>(i % (items - 1)) + 2;
    return vemo::bench::stock_row(i, item_code(item), i % 7 + 1);
  });
  // The tags are made after the rows are in. printset and bsheet are left out.
  for (const char* t : {"actmst", "grp_mst", "mr_trn", "items"})
    vemo::bench::index_tags(program(), year(), t);
  // Report output lands inside the benchmark's own folder, so the next run's remove_all takes it
  // away as well.
  vemo::base::set_report_folder(program() / "reports");
}

// The path set here is relative to program() and has to name the same folder as year(), where
// make_year writes.
std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  return s;
}

// The document dates span the same twelve months as the financial year, so the reports work on the
// full year. method becomes choice; choice2 starts at 3, which the ledger benchmark overrides, and
// the callers here leave kind at 1.
vemo::runtime::context context(int method, int kind = 1) {
  vemo::runtime::context ctx;
  ctx.company.org_name = "ABC TRADERS";
  ctx.year.org_fdt = date(2024, 4, 1);
  ctx.year.org_end = date(2025, 3, 31);
  ctx.doc.fdt = date(2024, 4, 1);
  ctx.doc.tdt = date(2025, 3, 31);
  ctx.report.choice = method;
  ctx.report.choice2 = 3;
  ctx.report.choice4 = kind;
  return ctx;
}

void BM_plain_pass_of_mr_trn(benchmark::State& st) {
  make_year();
  auto s = session();
  // The appender has to be a named local although nothing refers to it again: a temporary would be
  // destroyed at the end of this statement, before the loop starts. Declared after the session, it
  // is destroyed before it.
  const vemo::bench::appender other(program(), "ABC/2024", "mr_trn");
  auto& mr = vd::open(*s, "mr_trn");
  for (auto _ : st) benchmark::DoNotOptimize(vemo::bench::plain_pass(mr));
}
BENCHMARK(BM_plain_pass_of_mr_trn)->Unit(benchmark::kMillisecond)->Iterations(5);

// Set up exactly as the plain pass above, appender included, so that the two floors differ in
// nothing but how the rows are read.
void BM_rows_in_place_of_mr_trn(benchmark::State& st) {
  make_year();
  auto s = session();
  const vemo::bench::appender other(program(), "ABC/2024", "mr_trn");
  auto& mr = vd::open(*s, "mr_trn");
  for (auto _ : st) benchmark::DoNotOptimize(vemo::bench::rows_in_place(mr));
}
BENCHMARK(BM_rows_in_place_of_mr_trn)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_stksum(benchmark::State& st) {
  make_year();
  auto s = session();
  const vemo::bench::appender other(program(), "ABC/2024", "mr_trn");
  auto ctx = context(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    // The summary cursor is created again before each report, inside the loop, so its creation
    // counts towards the measured time.
    vd::create_stk_summary(*s);
    sr::stksum(*s, ctx);
  }
}
// DenseRange includes both ends, giving six runs with methods 1 to 6. Each run gets its own
// session, appender and context over the same tables.
BENCHMARK(BM_stksum)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_stkrep1(benchmark::State& st) {
  make_year();
  auto s = session();
  const vemo::bench::appender other(program(), "ABC/2024", "mr_trn");
  auto ctx = context(5);
  for (auto _ : st) {
    vd::create_stk_list(*s);
    sr::stkrep1(*s, ctx);
  }
}
BENCHMARK(BM_stkrep1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Unlike the benchmarks above, this one runs without an appender. The item is marked anew before
// each ledger, and that marking is timed too.
void BM_item_ledger_100000_rows(benchmark::State& st) {
  make_year();
  auto s = session();
  auto ctx = context(5);
  ctx.report.choice1 = 1;
  ctx.report.choice2 = 2;
  for (auto _ : st) {
    sr::mark_item(*s, "0001");
    sr::stkrep4(*s, ctx);
  }
}
BENCHMARK(BM_item_ledger_100000_rows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VEMO_BENCH_MAIN();
