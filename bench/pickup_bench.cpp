// The item pickup report of one day in a full year: billmst holds 200,000 bills of
// four kinds (50,000 each, a day's 2,000 bills of one kind) and billdata 2,000,000
// lines, ten per bill over 500 items. One step is the routine of the report's
// button without the window: the day's bills of kind G by imdate, their lines by
// idvrnum, the sums per item and MRP, the list of bills with their parties, the
// text file and its lines. It should take under 0.2 s.
//
// The folder is written once to $TMPDIR/vemo_pickup_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fill_rows.h"
#include "orders/pickup/challan.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t bills = 200000;
constexpr uint32_t per_kind = 50000;
constexpr uint32_t per_day = 2000;
constexpr uint32_t lines_per_bill = 10;
constexpr int accounts = 2000;
constexpr int items = 500;
const char* const kinds[] = {"G", "U", "B", "P"};

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_pickup_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

vt::date day_of(uint32_t bill) { return vt::date(2024, 4, 1) + static_cast<long>(bill / per_day); }

void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_table(year(), "actmst",
                            {{"am_code", 'C', 4},
                             {"am_name", 'C', 60},
                             {"am_add1", 'C', 60},
                             {"am_add2", 'C', 60},
                             {"am_bank", 'C', 20}});
  vemo::bench::create_table(year(), "items",
                            {{"item_code", 'C', 4},
                             {"item_desc", 'C', 50},
                             {"item_short", 'C', 12},
                             {"item_grpnm", 'C', 40}});
  vemo::bench::create_table(year(), "billmst",
                            {{"im_vr", 'C', 1},
                             {"im_sr", 'C', 1},
                             {"im_num", 'N', 5},
                             {"im_date", 'D'},
                             {"im_ccode", 'C', 4},
                             {"im_agcode", 'C', 4},
                             {"im_net_amt", 'N', 12, 2}});
  vemo::bench::create_table(year(), "billdata",
                            {{"id_vr", 'C', 1},
                             {"id_sr", 'C', 1},
                             {"id_num", 'N', 5},
                             {"id_date", 'D'},
                             {"id_icode", 'C', 4},
                             {"id_mrp", 'N', 10, 2},
                             {"id_qty", 'N', 12, 3},
                             {"id_amt", 'N', 12, 2},
                             {"id_td", 'N', 10, 2},
                             {"id_cd", 'N', 10, 2}});
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))},
                       {"AM_ADD1", vt::value("MALL ROAD")}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
                       {"ITEM_GRPNM", vt::value("GROUP " + std::to_string(i % 20))}};
  });
  fill_rows(year(), "billmst", bills, [](uint32_t i) {
    return vt::changes{{"IM_VR", vt::value(kinds[i / per_kind])},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(static_cast<int>(i % per_kind) + 1)},
                       {"IM_DATE", vt::value(day_of(i))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % accounts) + 1))},
                       {"IM_NET_AMT", vt::value(vt::decimal(1180))}};
  });
  fill_rows(year(), "billdata", bills * lines_per_bill, [](uint32_t i) {
    const uint32_t b = i / lines_per_bill;
    return vt::changes{{"ID_VR", vt::value(kinds[b / per_kind])},
                       {"ID_SR", vt::value(" ")},
                       {"ID_NUM", vt::value(static_cast<int>(b % per_kind) + 1)},
                       {"ID_DATE", vt::value(day_of(b))},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_MRP", vt::value(vt::decimal(100 + static_cast<int>(i % 3)))},
                       {"ID_QTY", vt::value(vt::decimal(2))},
                       {"ID_AMT", vt::value(vt::decimal(333))}};
  });
  vemo::bench::index_tags(program(), year(), "actmst", {"act_code"});
  vemo::bench::index_tags(program(), year(), "items", {"item_code"});
  vemo::bench::index_tags(program(), year(), "billmst", {"imvrnum", "imdate"});
  vemo::bench::index_tags(program(), year(), "billdata", {"idvrnum"});
  std::ofstream(program() / "done") << "ok";
}

void BM_day_report(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::orders::pickup::choices c;
  c.vr = "G";
  c.cho2 = 2;
  c.bdt = day_of(per_day * 10);  // a day of kind G
  const vemo::orders::pickup::heading h{"ALPHA TRADERS", "MALL ROAD", "", "", vt::date(2024, 6, 1)};
  const fs::path file = program() / "CHALLAN.PRN";
  for (auto _ : state) {
    vemo::orders::pickup::challan(s, c, h, true, file);
    benchmark::DoNotOptimize(s.select("tmp").reccount());
  }
  state.counters["bills"] = bills;
  state.counters["lines"] = bills * lines_per_bill;
  state.counters["day_bills"] = static_cast<double>(s.select("tmpbi").reccount());
}
BENCHMARK(BM_day_report)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pick-up challan of the older bill form over the bills of one kind from
// number 1, by number: one line per item, the time line, billmst left on the
// kind's first bill. Over a kind of a year of 200,000 lines (5,000 bills, 50,000
// lines) it should take under 0.5 s; the whole kind here is ten times that.
void BM_challan2_kind(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::orders::pickup::choices c;
  c.vr = "G";
  c.cho2 = 1;
  c.vfr = 1;
  c.vto = state.range(0);
  vemo::orders::pickup::style st;
  st.lines_per_item = 1;
  st.time_line = true;
  st.leave_billmst = true;
  const vemo::orders::pickup::heading h{"ALPHA TRADERS", "MALL ROAD", "", "", vt::date(2024, 6, 1),
                                        "10:30:00"};
  const fs::path file = program() / "CHALLAN.PRN";
  for (auto _ : state) {
    vemo::orders::pickup::challan(s, c, h, false, file, st);
    benchmark::DoNotOptimize(s.select("tmp").reccount());
  }
  state.counters["lines"] = static_cast<double>(state.range(0) * lines_per_bill);
}
BENCHMARK(BM_challan2_kind)
    ->Arg(5000)
    ->Arg(per_kind)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
