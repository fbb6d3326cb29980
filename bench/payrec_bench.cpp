// The receivables on the benches' year of 1,000,000 legs (ledger_year.h), its
// accounts 2 to 1001 made debtors: the list of 1,000 parties in under 1 s. And,
// in a year of its own, the delay in payment of a party of 20,000 legs in under
// 0.3 s.
#include <benchmark/benchmark.h>

#include "base/paths.h"
#include "data/open.h"
#include "ledger/books/delay.h"
#include "ledger/books/payrec.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "table/session.h"
#include "year_tables.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vb = vemo::ledger::books;
using vemo::table::date;

void BM_receivables_of_1000_parties(benchmark::State& state) {
  fy::ensure_folder();
  fy::restore();
  vemo::table::session s(fy::program().string());
  s.set_path("ABC/2024");
  {
    auto& act = vemo::data::open(s, "actmst");
    for (uint32_t r = 2; r <= 1001; ++r) {
      act.go(r);
      act.replace("am_type", vemo::table::value("1004"));
    }
    s.close_all();
  }
  size_t rows = 0;
  for (auto _ : state) {
    const auto bills =
        vb::open_bills(s, {vb::bills_side::receivable, date(2025, 3, 31), date(2024, 4, 1)});
    rows = vb::fill_tmpdr(s, bills).reccount();
  }
  state.counters["rows"] = static_cast<double>(rows);
  s.close_all();
  fy::restore();
}
BENCHMARK(BM_receivables_of_1000_parties)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A year of party 0100 with 20,000 legs: bills and settlements in turn.
std::filesystem::path party_year() {
  namespace vt = vemo::table;
  const char* tmp = std::getenv("TMPDIR");
  const auto program = std::filesystem::path(tmp ? tmp : "/tmp") / "vemo_delay_bench";
  const auto year = program / "ABC" / "2024";
  if (std::filesystem::exists(program / "done")) return program;
  std::filesystem::remove_all(program);
  std::filesystem::create_directories(year);
  using vemo::bench::create_catalogue_table;
  create_catalogue_table(year, "actmst", {});
  create_catalogue_table(year, "vou_trn", {});
  fill_rows(year, "actmst", 1, [](uint32_t) {
    return vt::changes{{"AM_CODE", vt::value("0100")},
                       {"AM_NAME", vt::value("PARTY")},
                       {"AM_OBAL", vt::value(5000)}};
  });
  fill_rows(year, "vou_trn", 20000, [](uint32_t i) {
    return vt::changes{{"VOU_DATE", vt::value(date(2024, 4, 1) + static_cast<long>(i / 60))},
                       {"VOU_TYPE", vt::value(i % 2 ? "CV" : "SL")},
                       {"VOU_NO", vt::value(static_cast<int>(i + 1))},
                       {"VOU_ACODE", vt::value("0100")},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(100000 + (i % 7) * 3100, 2))},
                       {"VOU_DESC", vt::value("ENTRY " + std::to_string(i + 1))}};
  });
  vemo::bench::index_tags(program, year, "actmst", {"act_code"});
  vemo::bench::index_tags(program, year, "vou_trn", {"acdtn"});
  std::ofstream(program / "done") << "ok";
  return program;
}

void BM_delay_of_a_party_of_20000_legs(benchmark::State& state) {
  const auto program = party_year();
  vemo::table::session s(program.string());
  s.set_path("ABC/2024");
  vemo::base::set_report_folder(program / "reports");
  vemo::runtime::context ctx;
  ctx.company.org_name = "BENCH TRADERS";
  ctx.company.org_prn = "PRN";
  ctx.year.org_fdt = date(2024, 4, 1);
  vb::delay_options o{date(2024, 4, 1), date(2025, 3, 31), vemo::base::decimal(18), 15};
  for (auto _ : state) benchmark::DoNotOptimize(vb::delay_report(s, ctx, "0100", o));
}
BENCHMARK(BM_delay_of_a_party_of_20000_legs)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
