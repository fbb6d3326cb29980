// The interest chart on the benches' year of 1,000,000 legs (ledger_year.h), its
// accounts 2 to 501 made depositors: the chart of 500 depositors in under 0.5 s.
#include <benchmark/benchmark.h>

#include "data/open.h"
#include "ledger/books/inttchart.h"
#include "ledger_year.h"
#include "table/session.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vb = vemo::ledger::books;
using vemo::table::date;

void BM_interest_chart_of_500_depositors(benchmark::State& state) {
  fy::ensure_folder();
  // A run that broke off may have left its depositors in the shared tables, so those are put back
  // first.
  fy::restore();
  vemo::table::session s(fy::program().string());
  s.set_path("ABC/2024");
  {
    auto& act = vemo::data::open(s, "actmst");
    // Records 2 to 501 are 500 accounts; the first record keeps its type.
    for (uint32_t r = 2; r <= 501; ++r) {
      act.go(r);
      act.replace("am_type", vemo::table::value(vb::deposit_nature));
    }
    // The reference act ends with this block, as close_all closes the table it refers to.
    s.close_all();
  }
  vb::chart_options o;
  o.dt = date(2025, 3, 31);
  o.intr = vemo::base::decimal(9);
  o.tds = true;
  o.tdsr = vemo::base::decimal(10);
  o.cd = 2;
  o.first = date(2024, 4, 1);
  size_t rows = 0;
  for (auto _ : state) rows = vb::chart_rows(s, o).size();
  state.counters["rows"] = static_cast<double>(rows);
  s.close_all();
  // Restored after closing, so that other benches on this folder do not find these accounts as
  // depositors.
  fy::restore();
}
BENCHMARK(BM_interest_chart_of_500_depositors)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
