// The VAT return over the benchmarks' year of 1,000,000 legs (ledger_year.h):
// locking its first quarter (about 250,000 legs) into lockvat should take under
// 2 s; the detail of the quarter's sale figure for the forms menu's drill-down,
// over 80 sale accounts, under 0.5 s.
#include <benchmark/benchmark.h>

#include <string>

#include "data/schema/catalogue.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "startup/accounting/status.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/returns/lock.h"

namespace vt = vemo::table;
namespace vd = vemo::data;

namespace {

using namespace vemo::bench::full_year;

// Both benchmarks take their dates from here, so a change moves the two together.
const vemo::vat::period first_quarter{vt::date(2024, 4, 1), vt::date(2024, 6, 30)};

// Gives lockvat the columns of voucher_columns(). The table file has to exist before index() can
// work on it.
void lockvat_table() {
  vt::dbf_store::create(vt::disk(), (year() / "lockvat.dbf").string(), vd::layout(voucher_columns()),
                        vt::table_format::older);
  index("lockvat");
}

// Each pass starts from restored tables, a new lockvat and its own session, all prepared while the
// clock is stopped, so the second pass does not meet the first one's result. The session is
// destroyed at the end of the loop body, after timing has resumed, so closing it is part of the
// measured time.
void BM_lock_quarter(benchmark::State& state) {
  ensure_folder();
  uint32_t copied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    restore();
    lockvat_table();
    vt::session s(program().string());
    s.set_path("ABC/2024");
    vemo::runtime::scripted_messages msg;
    state.ResumeTiming();
    copied = vemo::vat::lock_return(s, msg, first_quarter).copied;
    benchmark::DoNotOptimize(copied);
  }
  state.counters["legs"] = copied;
}
BENCHMARK(BM_lock_quarter)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tables are prepared once, outside the timing, and the five passes share one session.
void BM_sale_detail(benchmark::State& state) {
  ensure_folder();
  restore();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // A name the catalogue does not know gets a single column, vatqtr, since there is no layout to
  // take from a null find_table().
  for (const char* t : {"vatsetup", "stamp", "vat15", "setup"})
    vt::dbf_store::create(vt::disk(), (year() / (std::string(t) + ".dbf")).string(),
                          vd::find_table(t) ? vd::find_table(t)->layout
                                            : vd::layout({{"vatqtr", 'C', 1}}),
                          vt::table_format::older);
  {
    // The 80 sale accounts are spread evenly over the codes: 0007, 0027 and so on to 1587. The
    // block ends the reference along with close_all(), as it must not be used after that.
    auto& setup = s.use("vatsetup");
    for (int i = 0; i < 80; ++i)
      setup.append({{"type", vt::value("Sale")}, {"ac_code", vt::value(code(20 * i + 7))},
                    {"vat_code", vt::value(code(1999))}});
    s.close_all();
  }
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.year.org_fy = "2024-2025";
  vemo::runtime::scripted_messages msg;
  size_t rows = 0;
  for (auto _ : state) {
    vemo::startup::frncalc(s, ctx, msg, "qsale",
                           {1, first_quarter.from, first_quarter.to});
    // frncalc leaves its result in the work area detail, so the rows are counted there, within the
    // measured time.
    rows = s.select("detail").reccount();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["accounts"] = static_cast<double>(rows);
}
BENCHMARK(BM_sale_detail)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
