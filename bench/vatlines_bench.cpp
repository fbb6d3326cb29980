// Leaving a cell of a 500-line VAT bill: the line's recalculation by the cell's
// sequence, ending in the totals over every line, should take under 5 ms.
#include <benchmark/benchmark.h>

#include "gst/menu/cursors.h"
#include "table/session.h"
#include "vat/bills/recalc.h"

namespace {

using vemo::base::decimal;
using vemo::vat::recalc_cell;
namespace vt = vemo::table;

void BM_leave_cell_of_500_lines(benchmark::State& st) {
  vt::session s{"."};
  vt::area& lines = vemo::gst::create_vat_cursor(s, vemo::gst::vat_layout::bill, 3);
  for (int i = 1; i <= 500; ++i)
    lines.append({{"id_icode", vt::value(std::to_string(1000 + i))},
                  {"id_qty", vt::value(decimal(i % 9 + 1))},
                  {"id_rate", vt::value(decimal::val("12.50"))},
                  {"id_disc", vt::value(decimal(i % 3))},
                  {"id_tax", vt::value(decimal(5))}});
  vemo::vat::recalc_settings set;
  set.lst = 1;
  set.dt = vemo::base::date(2024, 12, 1);
  const auto cell = static_cast<recalc_cell>(st.range(0));
  for (auto _ : st) {
    lines.go(250);
    const vemo::vat::recalc_result r = vemo::vat::recalc(lines, cell, set, {});
    benchmark::DoNotOptimize(r.totals.amt);
  }
}
BENCHMARK(BM_leave_cell_of_500_lines)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
