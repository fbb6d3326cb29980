// The works-contract figures of a quarter over the benchmarks' year of 1,000,000
// legs (ledger_year.h), with ten contract accounts in the tax setup (sale, labour
// and TDS rows): under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "data/schema/catalogue.h"
#include "ledger_year.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/returns/builder.h"

namespace vt = vemo::table;
namespace vd = vemo::data;

namespace {

using namespace vemo::bench::full_year;

void BM_builder_quarter(benchmark::State& state) {
  ensure_folder();
  restore();
  vt::dbf_store::create(vt::disk(), (year() / "vatsetup.dbf").string(),
                        vd::find_table("vatsetup")->layout, vt::table_format::older);
  vt::session s(program().string());
  s.set_path("ABC/2024");
  {
    auto& setup = s.use("vatsetup");
    static const char* cats[] = {"CSA", "CSA", "CSA", "CSA", "CLB", "CLB", "CLB", "CTD", "CSA", "CLB"};
    static const char* rates[] = {"4", "5", "12.5", "13.75", "4", "5", "12.5", "0", "5.5", "5.5"};
    for (int i = 0; i < 10; ++i)
      setup.append({{"group_code", vt::value(cats[i])}, {"ac_code", vt::value(code(20 * i + 7))},
                    {"vat_rate", vt::value(vt::decimal::parse(rates[i]))}});
    s.close_all();
  }
  vemo::vat::contract_figures f;
  for (auto _ : state) {
    f = vemo::vat::builder(s, vt::date(2024, 7, 1), vt::date(2024, 9, 30));
    benchmark::DoNotOptimize(f);
  }
  state.counters["sale_4pc"] = f.sale[0].to_double();
}
BENCHMARK(BM_builder_quarter)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
