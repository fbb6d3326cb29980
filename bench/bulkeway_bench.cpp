// "GET Invoice List" of the bulk e-way selection: the bills of one day found by
// billmst's tag imdate and listed in kind, series and number order, on a day of
// 2,000 bills in a year of 200,000 (the others spread over the year), then one
// bill added to `eway`. It should take under 0.2 s.
//
// The folder is written once to $TMPDIR/vemo_bulkeway_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/open.h"
#include "edocs/eway/bulk.h"
#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t bills = 200000;
// Has to divide `bills`, as the filling takes every bills / on_the_day-th row, here every
// hundredth.
constexpr uint32_t on_the_day = 2000;
constexpr int accounts = 2000;
const vt::date day(2024, 11, 5);

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_bulkeway_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Builds the folder only if the marker `done`, written as the last step, is missing. A finished
// folder is used as it is, so it has to be deleted after a change to the data or the tags below.
void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_table(year(), "actmst",
                            {{"am_code", 'C', 4},
                             {"am_name", 'C', 60},
                             {"am_gstin", 'C', 15},
                             {"am_pin", 'C', 7},
                             {"am_km", 'C', 6}});
  vemo::bench::create_table(year(), "billmst",
                            {{"im_vr", 'C', 1},
                             {"im_sr", 'C', 1},
                             {"im_num", 'N', 5},
                             {"im_date", 'D'},
                             {"im_ccode", 'C', 4},
                             {"im_pty", 'C', 60},
                             {"im_sltype", 'C', 3},
                             {"im_pos", 'C', 45},
                             {"im_net_amt", 'N', 12, 2},
                             {"im_tpt", 'C', 40},
                             {"im_tptgst", 'C', 15},
                             {"im_vehicle", 'C', 15}});
  vemo::bench::create_table(year(), "invsetup", {{"sl_code", 'C', 3}, {"sc", 'C', 1}});
  fill_rows(year(), "invsetup", 1, [](uint32_t) {
    // The one sale type in the table is the one all the bills carry.
    return vt::changes{{"SL_CODE", vt::value("GTX")}, {"SC", vt::value("S")}};
  });
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))},
                       {"AM_GSTIN", vt::value("03AABCR1718E1ZL")},
                       {"AM_PIN", vt::value("141001")},
                       {"AM_KM", vt::value("85")}};
  });
  // The day's bills every hundredth row; the others spread over the year.
  fill_rows(year(), "billmst", bills, [](uint32_t i) {
    const bool ours = i % (bills / on_the_day) == 0;
    // The other rows are spread over 360 days from 1 April, and some 550 of them would land on the
    // chosen day by themselves. Those are moved to the day after when the record is written, so
    // exactly 2,000 bills remain: row 121,150 comes to 218 days, 5 November, and is written as 6
    // November.
    const vt::date d = ours ? day : vt::date(2024, 4, 1) + static_cast<long>(i * 360ull / bills);
    // The day's rows contain both kinds, about two G to one U, mixed in the file, so the list
    // really has to be put in order. Numbers return to 1 after 99,999 to fit the five digits of
    // im_num.
    return vt::changes{{"IM_VR", vt::value(i % 3 ? "G" : "U")},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(static_cast<int>(i % 99999) + 1)},
                       {"IM_DATE", vt::value(d == day && !ours ? day + 1 : d)},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % accounts) + 1))},
                       {"IM_PTY", vt::value("PARTY " + std::to_string(i % accounts))},
                       {"IM_SLTYPE", vt::value("GTX")},
                       {"IM_POS", vt::value("03-Punjab")},
                       {"IM_NET_AMT", vt::value(vt::decimal(1180))},
                       {"IM_TPT", vt::value("ROAD LINES")},
                       {"IM_VEHICLE", vt::value("PB10AB1234")}};
  });
  vemo::bench::index_tags(program(), year(), "actmst", {"act_code"});
  vemo::bench::index_tags(program(), year(), "billmst", {"imvrnum", "imdate"});
  std::ofstream(program() / "done") << "ok";
}

void BM_get_invoice_list(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // The tables are opened before the loop, so the time covers the search, the listing and the
  // adding, but not the opening.
  for (const char* t : {"billmst", "actmst", "invsetup"}) vd::open(s, t);
  vt::area& e = vemo::gst::create_bulk_eway(s);
  size_t listed = 0;
  for (auto _ : state) {
    // Empties `eway` so that each pass adds its bill to an empty table, as the first did. The
    // emptying is part of the measured time.
    e.zap();
    const auto list = vemo::edocs::bills_of_day(s, day);
    listed = list.size();
    // Takes the bill in the middle of the list, entry 1,000 of 2,000, and passes its record number
    // on. This needs a list with at least one bill, which the filling ensures for this day.
    benchmark::DoNotOptimize(vemo::edocs::add_bulk_bill(s, list[list.size() / 2].recno));
  }
  // The length of the last list, to be compared with on_the_day: another number means the time was
  // taken for a different amount of work.
  state.counters["bills"] = static_cast<double>(listed);
}
BENCHMARK(BM_get_invoice_list)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
