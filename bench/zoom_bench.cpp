// The balance lists on the benches' year of 1,000,000 legs over 2,000 accounts
// (ledger_year.h): ALL for the whole year with the opening part in under 0.3 s;
// the debtor and creditor list of 1,000 parties on screen (the report file and
// the cursor vattmp1) in under 0.5 s. The tables are open shared while another
// process appends to vou_trn (appender.h). The floors, in the same run:
// BM_plain_pass_of_vou_trn, one plain pass of the table by the engine, and
// BM_rows_in_place_of_vou_trn, its rows read in place.
#include <benchmark/benchmark.h>

#include "appender.h"
#include "base/paths.h"
#include "data/open.h"
#include "ledger/finals/drcr_list.h"
#include "ledger/finals/zoomrep.h"
#include "ledger_year.h"
#include "plain_pass.h"
#include "runtime/context.h"
#include "table/session.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vf = vemo::ledger::finals;
using vemo::table::date;

struct year {
  vemo::runtime::context ctx;
  vemo::table::session s{fy::program().string()};
  year() {
    fy::ensure_folder();
    fy::restore();
    vemo::base::set_report_folder(fy::program() / "reports");
    ctx.company.org_name = "BENCH TRADERS";
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    s.set_path("ABC/2024");
  }
};

void BM_plain_pass_of_vou_trn(benchmark::State& state) {
  year y;
  const vemo::bench::appender other(fy::program(), "ABC/2024", "vou_trn");
  auto& vou = vemo::data::open(y.s, "vou_trn");
  for (auto _ : state) benchmark::DoNotOptimize(vemo::bench::plain_pass(vou));
}
BENCHMARK(BM_plain_pass_of_vou_trn)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_rows_in_place_of_vou_trn(benchmark::State& state) {
  year y;
  const vemo::bench::appender other(fy::program(), "ABC/2024", "vou_trn");
  auto& vou = vemo::data::open(y.s, "vou_trn");
  for (auto _ : state) benchmark::DoNotOptimize(vemo::bench::rows_in_place(vou));
}
BENCHMARK(BM_rows_in_place_of_vou_trn)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_trial_balance_of_the_year(benchmark::State& state) {
  year y;
  const vemo::bench::appender other(fy::program(), "ABC/2024", "vou_trn");
  const vf::zoom_options o{4, "Y", "N", date(2024, 4, 1), date(2025, 3, 31)};
  for (auto _ : state) {
    vf::zoomrep(y.s, o);
    benchmark::DoNotOptimize(vf::zoom_sums(y.s.select("zoom")));
  }
  state.counters["rows"] = y.s.select("zoom").reccount();
}
BENCHMARK(BM_trial_balance_of_the_year)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_debtor_and_creditor_list_on_screen(benchmark::State& state) {
  year y;
  // 1,000 parties: half Sundry Debtors, half Sundry Creditors.
  auto& act = y.s.use("actmst");
  int n = 0;
  for (act.go_top(); !act.eof() && n < 1000; act.skip(), ++n)
    act.replace("am_type", vemo::table::value(n % 2 ? "1004" : "0602"));
  y.s.close_all();
  const vemo::bench::appender other(fy::program(), "ABC/2024", "vou_trn");
  const vf::drcr_options o{3, 1, date(2025, 3, 31), "N"};
  for (auto _ : state) vf::trial_dc(y.s, y.ctx, o);
  state.counters["lines"] = y.s.select("vattmp1").reccount();
}
BENCHMARK(BM_debtor_and_creditor_list_on_screen)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

VEMO_BENCH_MAIN();
