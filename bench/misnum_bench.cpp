// The missing number list of kind V over a full year: billmst holds 100,000
// bills, 90,000 of kind V, with the tag imvrnum. One step lists the numbers 0 to
// 99,999 that no V bill carries into tmpmiss (one walk of the kind's run). It
// should take under a second.
//
// The folder is the bill display bench's, written once to
// $TMPDIR/vemo_billing_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "sale_year.h"
#include "table/session.h"
#include "vat/billtools/misnum.h"

namespace fs = std::filesystem;

namespace {

fs::path program() { return vemo::bench::program_folder("vemo_billing_bench"); }

void BM_missing_numbers(benchmark::State& state) {
  vemo::bench::ensure_sale_year(program(), {.bills = 100000,
                                            .main_bills = 90000,
                                            .lines_per_bill = 3,
                                            .legs = 1000000,
                                            .accounts = 2000,
                                            .main_kind = "V",
                                            .other_kind = "R",
                                            .sltype = "VT",
                                            .tin_column = "am_tin"});
  vemo::table::session s(program().string());
  s.set_path("ABC/2024");
  size_t missing = 0;
  for (auto _ : state) {
    missing = vemo::vat::billtools::missing_numbers(s, "V", 0, 99999).size();
    benchmark::DoNotOptimize(missing);
  }
  state.counters["missing"] = static_cast<double>(missing);
}
BENCHMARK(BM_missing_numbers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
