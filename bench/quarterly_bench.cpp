// Get Data of the quarterly return over the benchmarks' year of 1,000,000 legs
// (ledger_year.h) with 200,000 commodity split rows, forty tax setup rows of the
// return's categories and the quarter's row: under 2 s. The return's transfer
// list (one run of acdtn per tax account) and a drill-down list (the quarter's
// sale accounts narrowed by type) on the same year: under 0.3 s and 0.5 s.
#include <benchmark/benchmark.h>

#include <string>

#include "data/schema/catalogue.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/quarterly/drill.h"
#include "vat/quarterly/getdata.h"
#include "vat/quarterly/transfer.h"

namespace vt = vemo::table;
namespace vd = vemo::data;

namespace {

using namespace vemo::bench::full_year;

// The year with the return's tables: forty tax setup rows of the return's
// categories, the setup, stamp and quarter rows.
void return_year() {
  // The shared year has to exist before it can be restored. Each benchmark in this file calls
  // return_year first, so none of them depends on another having run.
  ensure_folder();
  restore();
  for (const char* t : {"vatsetup", "challan", "vat15", "setup", "trade"})
    vt::dbf_store::create(vt::disk(), (year() / (std::string(t) + ".dbf")).string(),
                          vd::find_table(t)->layout, vt::table_format::older);
  vt::dbf_store::create(vt::disk(), (year() / "stamp.dbf").string(),
                        vd::find_table("stamp")->layout, vt::table_format::older);
  // The position in this list matters: the loop below takes the category by i % 10 and decides
  // "Sale" or "Purc" from the same number. Positions 0, 1, 2, 5 and 8 (STX, STF, STE, SIS, SCS)
  // are sales and the other five purchases, so the 40 rows hold 20 of each.
  static const char* cats[] = {"STX", "STF", "STE", "PST", "PSF", "SIS", "POT", "PIT", "SCS", "P19"};
  {
    // This session lives in its own block and is closed at the end, before a benchmark opens its
    // own on the same tables.
    vt::session s(program().string());
    s.set_path("ABC/2024");
    auto& setup = s.use("vatsetup");
    for (int i = 0; i < 40; ++i)
      setup.append({{"group_code", vt::value(cats[i % 10])},
                    {"type", vt::value(i % 10 < 3 || i % 10 == 5 || i % 10 == 8 ? "Sale" : "Purc")},
                    {"ac_code", vt::value(code(40 * i + 11))},
                    {"vat_code", vt::value(code(40 * i + 12))},
                    {"vat_rate", vt::value(vt::decimal(5))}});
    s.use("setup").append({{"goods1", vt::value("")}});
    // Quarter "2" here and in vat15 is the quarter the benchmarks ask for.
    s.use("stamp").append({{"vatqtr", vt::value("2")}});
    s.use("vat15").append({{"quarter", vt::value("2")}});
    s.close_all();
  }
}

void BM_get_data_quarter(benchmark::State& state) {
  return_year();
  // The rows are spread evenly in date order: i = 0 falls on 1 April 2024 and i = 199999 on 31
  // March 2025, about 548 a day. The quarter asked for, July to September, holds about 50,400 of
  // them. Four rows running share a voucher number, two "SL" and two "PV", and the numbers start
  // again after 2700.
  fill("com_trn", 200000, [](uint32_t i) {
    const vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / 200000);
    return vt::changes{{"COM_VDT", vt::value(day)},
                       {"COM_TYPE", vt::value(i % 2 ? "SL" : "PV")},
                       {"COM_VNO", vt::value(static_cast<int>(i / 4 % 2700 + 1))},
                       {"COM_SPTAG", vt::value(i % 2 ? "SL" : "PV")},
                       {"COM_CMCD", vt::value("C" + std::to_string(i % 30))},
                       {"COM_CMNM", vt::value("COMMODITY " + std::to_string(i % 30))},
                       {"COM_PTYCD", vt::value(code(static_cast<int>(i % 500) + 2))},
                       {"COM_SLCD", vt::value(code(40 * static_cast<int>(i % 40) + 11))},
                       {"SALE_AMT", vt::value(vt::decimal(100 + static_cast<int>(i % 900)))},
                       {"VAT_AMT", vt::value(vt::decimal(5 + static_cast<int>(i % 45)))}};
  });
  // Indexed once the rows are in, so the tags are built over the full table.
  index("com_trn");
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::runtime::context ctx;
  ctx.year.org_fy = "2024-2025";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
  vemo::vat::quarterly::request rq;
  // The quarter and the two dates are given separately and have to agree: in a year that starts in
  // April, quarter 2 is July to September.
  rq.quarter = 2;
  rq.from = vt::date(2024, 7, 1);
  rq.to = vt::date(2024, 9, 30);
  // Declared outside the loop because the counters read the last result after it.
  vemo::vat::quarterly::return_record r;
  for (auto _ : state) {
    r = vemo::vat::quarterly::get_data(s, ctx, rq);
    benchmark::DoNotOptimize(r);
  }
  // The counters show that the time was spent on real data: with no lines in vat23 the figure
  // would say little.
  state.counters["vat23_lines"] = static_cast<double>(r.vat23.size());
  state.counters["split_errors"] = static_cast<double>(r.split_errors.size());
}
BENCHMARK(BM_get_data_quarter)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_transfer_list(benchmark::State& state) {
  // The commodity split rows are not filled for this list; only the first benchmark adds them.
  return_year();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  size_t rows = 0;
  for (auto _ : state) {
    auto l = vemo::vat::quarterly::transfer_list(s, vt::date(2024, 7, 1), vt::date(2024, 9, 30));
    rows = l.size();
    benchmark::DoNotOptimize(l);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_transfer_list)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_drill_list(benchmark::State& state) {
  return_year();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::runtime::context ctx;
  ctx.year.org_fy = "2024-2025";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
  vemo::runtime::scripted_messages msg;
  // The tag has to be one that tag_drill knows, as its result is dereferenced at once.
  const auto drill = *vemo::vat::quarterly::tag_drill("S23");
  vt::decimal total;
  for (auto _ : state) {
    total = vemo::vat::quarterly::account_list(s, ctx, msg, drill, 2, vt::date(2024, 7, 1),
                                               vt::date(2024, 9, 30));
    benchmark::DoNotOptimize(total);
  }
  // account_list returns only the total. Its lines are read from the "detail" cursor in the
  // session, after the timing has ended.
  state.counters["lines"] = static_cast<double>(s.select("detail").count_visible());
}
BENCHMARK(BM_drill_list)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
