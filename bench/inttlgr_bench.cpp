// The interest ledger on the benches' year of 1,000,000 legs (ledger_year.h), for
// the cash account's 100,000 legs over the year: its rows and text in under 0.5 s.
#include <benchmark/benchmark.h>

#include "base/paths.h"
#include "ledger/books/inttlgr.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "table/session.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vb = vemo::ledger::books;
using vemo::table::date;

void BM_interest_ledger_of_100000_legs(benchmark::State& state) {
  fy::ensure_folder();
  fy::restore();
  vemo::table::session s(fy::program().string());
  s.set_path("ABC/2024");
  vemo::base::set_report_folder(fy::program() / "reports");
  vemo::runtime::context ctx;
  ctx.company.org_prn = "PRN";
  ctx.year.org_fy = "2024-2025";
  const vb::inttlgr_options o{date(2024, 4, 1), date(2025, 3, 31), vemo::base::decimal(12)};
  for (auto _ : state) benchmark::DoNotOptimize(vb::printx(s, ctx, "0001", o));
}
BENCHMARK(BM_interest_ledger_of_100000_legs)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
