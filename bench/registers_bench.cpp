// The purchase register over the benchmarks' year of 1,000,000 legs
// (ledger_year.h): 80 purchase accounts in vatsetup, so that about 20,000
// vouchers debit one; their credit legs fall on creditors, debtors and cash by
// turn. The VAT register of the year should take under 1 s.
#include <benchmark/benchmark.h>

#include <string>

#include "data/schema/catalogue.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/registers/vat_register.h"

namespace vt = vemo::table;
namespace vd = vemo::data;

namespace {

using namespace vemo::bench::full_year;

// Natures by turn; the first 80 purchase accounts in vatsetup at 4 %.
void purchases() {
  static const char* types[] = {"1500", "0602", "1004", "1600", "1302"};
  vt::session s(program().string());
  s.set_path("ABC/2024");
  auto& act = s.use("actmst");
  vt::dbf_store::create(vt::disk(), (year() / "vatsetup.dbf").string(),
                        vd::find_table("vatsetup")->layout, vt::table_format::older);
  auto& setup = s.use("vatsetup");
  int i = 0, rows = 0;
  for (act.go_top(); !act.eof(); act.skip(), ++i) {
    const std::string c = act.text("am_code");
    const char* t = c == "0001" ? "1002" : types[i % 5];
    act.replace("am_type", vt::value(t));
    if (std::string(t) == "1500" && rows < 80) {
      setup.append({{"type", vt::value("Purc")},
                    {"group_code", vt::value("PST")},
                    {"ac_code", vt::value(c)},
                    {"vat_rate", vt::value(4)}});
      ++rows;
    }
  }
  act.flush();
  setup.flush();
  s.close_all();
}

void BM_purchase_register(benchmark::State& state) {
  ensure_folder();
  restore();
  purchases();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_name = "BENCH TRADERS";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
  vt::session s(program().string());
  s.set_path("ABC/2024");
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = vemo::vat::register_text(
        s, ctx, {ctx.year.org_fdt, ctx.year.org_end, 3, 1, 1}, vemo::vat::register_kind::purchase);
    size = text.size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["lines"] = static_cast<double>(size / 157);
}
BENCHMARK(BM_purchase_register)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
