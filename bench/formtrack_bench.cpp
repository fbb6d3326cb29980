// The statutory form lists over the benchmarks' year of 1,000,000 legs
// (ledger_year.h). The accounts take natures by turn; 160 sale accounts and 160
// purchase accounts bear form "C" in vatsetup, so that about 40,000 credit legs
// are form lines of sales (none numbered yet) and as many debit legs of
// purchases. The pending list of the sale form entry over the year should take
// under 0.5 s, the purchase pending form list of the year (the party blocks
// written) under 1 s.
#include <benchmark/benchmark.h>

#include <string>

#include "data/schema/catalogue.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/registers/form_pending.h"
#include "vat/registers/form_track.h"

namespace vt = vemo::table;
namespace vd = vemo::data;

namespace {

using namespace vemo::bench::full_year;

constexpr int bearing = 160;

// Natures by turn (purchase, debtor, creditor, sale, expense); the first 160
// sale and 160 purchase accounts bear form "C".
void form_setup() {
  static const char* types[] = {"1500", "0602", "1004", "1600", "1302"};
  vt::session s(program().string());
  s.set_path("ABC/2024");
  auto& act = s.use("actmst");
  vt::dbf_store::create(vt::disk(), (year() / "vatsetup.dbf").string(),
                        vd::find_table("vatsetup")->layout, vt::table_format::older);
  auto& setup = s.use("vatsetup");
  int i = 0, sales = 0, buys = 0;
  for (act.go_top(); !act.eof(); act.skip(), ++i) {
    const std::string c = act.text("am_code");
    const std::string t = c == "0001" ? "1002" : types[i % 5];
    act.replace("am_type", vt::value(t));
    int& n = t == "1600" ? sales : buys;
    if ((t == "1600" || t == "1500") && n < bearing) {
      setup.append({{"type", vt::value(t == "1600" ? "Sale" : "Purc")},
                    {"ac_code", vt::value(c)},
                    {"form", vt::value("C")},
                    {"vat_rate", vt::value(4)}});
      ++n;
    }
  }
  act.flush();
  setup.flush();
  s.close_all();
}

vemo::runtime::context year_context() {
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_name = "BENCH TRADERS";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
  return ctx;
}

void BM_sale_form_pending(benchmark::State& state) {
  ensure_folder();
  restore();
  form_setup();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  size_t lines = 0;
  for (auto _ : state) {
    lines = vemo::vat::form_lines(
                s, {vemo::vat::form_side::sale, "C", vemo::vat::form_status::pending, ""})
                .size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_sale_form_pending)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_purchase_form_list(benchmark::State& state) {
  ensure_folder();
  restore();
  form_setup();
  const vemo::runtime::context ctx = year_context();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  size_t size = 0;
  vemo::vat::form_list_request q;
  q.fdt = ctx.year.org_fdt;
  q.tdt = ctx.year.org_end;
  for (auto _ : state) {
    size = vemo::vat::form_list_text(s, ctx, q, vemo::vat::form_side::purchase).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_purchase_form_list)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
