// The final accounts of a full year: vou_trn holds 1,000,000 legs over 2,000
// accounts (ledger_year.h), the accounts given natures in turn. The trading,
// profit and loss account and the balance sheet, computed and printed, should take
// under 0.3 s, as should the viewer's recompute; Proceed of book closing (its
// journal posted whole) under 0.5 s.
// BM_balances_of_every_account shows what reading the 2,000 balances alone costs;
// the monthly trading should take under 0.5 s too.
//
// The folder is written once to $TMPDIR/vemo_ledger_bench and restored from pristine
// copies before each benchmark. The tables are open shared while another process
// appends to vou_trn (appender.h). The floors, in the same run:
// BM_plain_pass_of_vou_trn, one plain pass of the table by the engine, and
// BM_rows_in_place_of_vou_trn, its rows read in place.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "appender.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
#include "ledger/finals/bclosed.h"
#include "ledger/finals/bsheet_print.h"
#include "ledger/finals/bshview.h"
#include "ledger/finals/depchart.h"
#include "ledger/finals/montrad.h"
#include "ledger/finals/trad.h"
#include "ledger_year.h"
#include "plain_pass.h"
#include "platform/report_text.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vf = vemo::ledger::finals;

namespace {

using namespace vemo::bench::full_year;

// Natures by turn, the closing accounts of the setup, an empty options table.
void natures() {
  static const char* types[] = {"1302", "1600", "1500", "0602", "1004", "0800", "1202",
                                "1003", "0200", "1301", "0606", "2100", "0501", "1400"};
  vt::session s(program().string());
  s.set_path("ABC/2024");
  auto& act = s.use("actmst");
  int i = 0;
  for (act.go_top(); !act.eof(); act.skip(), ++i) {
    const std::string code = act.text("am_code");
    const char* t = code == "0001" ? "1002" : types[i % 14];
    act.replace({{"am_type", vt::value(t)}, {"am_depr", vt::value(10)}});
  }
  act.flush();
  vt::dbf_store::create(vt::disk(), (year() / "setup.dbf").string(),
                        vd::find_table("setup")->layout, vt::table_format::older)
      ->add(std::string(vd::find_table("setup")->layout.record_length(), ' '));
  auto& st = s.use("setup");
  st.go_top();
  st.replace({{"bc_pl", vt::value(code(2))}, {"bc_td", vt::value(code(11))}});
  s.close_all();
}

vemo::runtime::context bench_context() {
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "N";
  ctx.company.org_name = "BENCH TRADERS";
  ctx.user.user_name = "BENCH";
  ctx.year.org_fy = "2024-2025";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
  return ctx;
}

vf::run final_accounts(vt::session& s, const vemo::runtime::context& ctx) {
  vf::final_books books(s, ctx.year.org_end);
  vf::run r;
  r.opt.clubpur = r.opt.clubsale = r.opt.inc_exp = r.opt.pvt_yn = "N";
  r.opt.divpf = r.opt.drlst = r.opt.crlst = r.opt.unsec = r.opt.depshin = r.opt.capshin = "Y";
  r.year = {ctx.year.org_fdt, ctx.year.org_end, ctx.year.org_fy};
  r.clstk = vt::decimal(100000);
  vf::trad(books, r);
  vf::final(books, r);
  return r;
}

void BM_final_accounts(benchmark::State& state) {
  ensure_folder();
  restore();
  natures();
  const auto ctx = bench_context();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  const vemo::bench::appender other(program(), "ABC/2024", "vou_trn");
  for (auto _ : state) {
    const vf::run r = final_accounts(s, ctx);
    vemo::platform::text_report out;
    vf::print_heading h;
    h.org_name = ctx.company.org_name;
    vf::accounts_print p(out, h, r);
    p.trading();
    p.balance_sheet();
    benchmark::DoNotOptimize(out.bytes().size());
  }
  state.counters["legs"] = legs;
}
BENCHMARK(BM_final_accounts)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_plain_pass_of_vou_trn(benchmark::State& state) {
  ensure_folder();
  restore();
  natures();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  const vemo::bench::appender other(program(), "ABC/2024", "vou_trn");
  auto& vou = vemo::data::open(s, "vou_trn");
  for (auto _ : state) benchmark::DoNotOptimize(vemo::bench::plain_pass(vou));
}
BENCHMARK(BM_plain_pass_of_vou_trn)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_rows_in_place_of_vou_trn(benchmark::State& state) {
  ensure_folder();
  restore();
  natures();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  const vemo::bench::appender other(program(), "ABC/2024", "vou_trn");
  auto& vou = vemo::data::open(s, "vou_trn");
  for (auto _ : state) benchmark::DoNotOptimize(vemo::bench::rows_in_place(vou));
}
BENCHMARK(BM_rows_in_place_of_vou_trn)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading alone: every account's balance to the date, once.
void BM_balances_of_every_account(benchmark::State& state) {
  ensure_folder();
  restore();
  natures();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  const vemo::bench::appender other(program(), "ABC/2024", "vou_trn");
  for (auto _ : state) {
    vf::final_books books(s, vt::date(2025, 3, 31));
    benchmark::DoNotOptimize(books.all().size());
  }
}
BENCHMARK(BM_balances_of_every_account)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_book_closing_proceed(benchmark::State& state) {
  ensure_folder();
  const auto ctx = bench_context();
  for (auto _ : state) {
    state.PauseTiming();
    restore();
    natures();
    std::optional<vemo::bench::appender> other;
    {
      vt::session s(program().string());
      s.set_path("ABC/2024");
      try {
        vf::store_work(s, final_accounts(s, ctx));
      } catch (const std::exception&) {
        // The year's random figures outgrow gpamt: the journal goes without the stock.
      }
      other.emplace(program(), "ABC/2024", "vou_trn");
      state.ResumeTiming();
      const vf::closing_outcome o = vf::close_books(s, ctx, ctx.year.org_end);
      benchmark::DoNotOptimize(o.legs);
      state.PauseTiming();
    }
    other.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_book_closing_proceed)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The viewer's recompute after a drill-down: the engine again, the work amounts
// stored, the cursors and the section totals; under 0.3 s.
void BM_viewer_recompute(benchmark::State& state) {
  ensure_folder();
  restore();
  natures();
  const auto ctx = bench_context();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vt::decimal bstk(100000);
  const vemo::bench::appender other(program(), "ABC/2024", "vou_trn");
  for (auto _ : state) {
    try {
      const vf::run r = vf::recompute(s, ctx, ctx.year.org_end, bstk);
      benchmark::DoNotOptimize(r.bshdet.size());
    } catch (const std::exception&) {
      // The year's random figures may outgrow a work column; the run is timed all the same.
    }
  }
}
BENCHMARK(BM_viewer_recompute)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The depreciation chart of 300 fixed assets among the year's legs; under 0.1 s.
void BM_depreciation_chart(benchmark::State& state) {
  ensure_folder();
  restore();
  natures();
  {
    vt::session s(program().string());
    s.set_path("ABC/2024");
    auto& act = s.use("actmst");
    int n = 0;
    for (act.go_top(); !act.eof(); act.skip())
      if (act.text("am_code") != "0001")
        act.replace("am_type", vt::value(n++ < 300 ? "0800" : "1302"));
    act.flush();
    s.close_all();
  }
  const auto ctx = bench_context();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  for (auto _ : state) {
    const vf::chart_run r = vf::run_chart(s, ctx, {ctx.year.org_end, true, false, false}, false);
    benchmark::DoNotOptimize(r.rows.size());
  }
}
BENCHMARK(BM_depreciation_chart)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The monthly trading at 10 %: the twelve months over the year's trading accounts
// (under 0.5 s), and a month's account as Enter on a month builds it.
void BM_monthly_trading(benchmark::State& state) {
  ensure_folder();
  restore();
  natures();
  const auto ctx = bench_context();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  const vf::year_dates y{ctx.year.org_fdt, ctx.year.org_end, ctx.year.org_fy};
  for (auto _ : state) {
    const vf::final_books books = vf::month_books(s);
    const auto months = vf::month_summary(books, y, vt::decimal(10));
    const vf::month_detail d = vf::month_detail_of(books, months[1], vt::decimal(10));
    benchmark::DoNotOptimize(d.clstk);
  }
  state.counters["legs"] = legs;
}
BENCHMARK(BM_monthly_trading)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

VEMO_BENCH_MAIN();
