// The ledger book and the month-wise balances on the benches' year of 1,000,000
// legs (ledger_year.h): the ledger book of a nature of 222 accounts (about
// 100,000 legs) written to LEDGER.PRN in under 1 s; the month-wise list of 1,000
// debtors (about 450,000 legs) in under 0.5 s.
#include <benchmark/benchmark.h>

#include "base/paths.h"
#include "data/open.h"
#include "ledger/books/act_mon.h"
#include "ledger/books/lgrprt.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "table/session.h"
#include "year_tables.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vb = vemo::ledger::books;
using vemo::table::date;

struct books {
  vemo::runtime::context ctx;
  vemo::runtime::scripted_messages msg;
  vemo::table::session s{fy::program().string()};
  // Accounts 0002 .. 0001 + `n` of nature 1004.
  explicit books(int n) {
    fy::ensure_folder();
    fy::restore();
    vemo::base::set_report_folder(fy::program() / "reports");
    ctx.company.org_cc = "0001";
    ctx.company.org_code = "ABC";
    ctx.company.org_name = "BENCH TRADERS";
    ctx.company.org_prn = "PRN";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_ptr = "D";
    s.set_path("ABC/2024");
    auto& act = vemo::data::open(s, "actmst");
    vemo::data::set_order(act, "act_code");
    for (int i = 2; i <= n + 1; ++i)
      if (act.seek(vemo::table::value(vemo::bench::code(i))))
        act.replace({{"am_type", vemo::table::value("1004")}});
  }
};

void BM_ledger_book_of_a_nature(benchmark::State& state) {
  books b(222);
  vb::ledger_options o;
  o.fdt = date(2024, 4, 1);
  o.tdt = date(2025, 3, 31);
  o.choice = 2;
  o.am_type = "1004";
  o.psf = "P";
  size_t accounts = 0;
  for (auto _ : state) accounts = vb::lgrprt(b.s, b.ctx, b.msg, o).index.size();
  state.counters["accounts"] = static_cast<double>(accounts);
}
BENCHMARK(BM_ledger_book_of_a_nature)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_month_wise_balances_of_1000_debtors(benchmark::State& state) {
  books b(1000);
  size_t rows = 0;
  for (auto _ : state) rows = vb::act_mon_rows(b.s, "1004").size();
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_month_wise_balances_of_1000_debtors)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
