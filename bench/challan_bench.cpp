// Challans in a year of 50,000 challans (200,000 lines): a challan of 50 lines
// stored through the document posting, the earlier-sales panel of a line filled
// over 1,000,000 bill lines, and the detail list of the year's challans.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "fill_rows.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/menu/cursors.h"
#include "orders/challan/lists.h"
#include "orders/challan/store.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace chl = vemo::orders::challan;

namespace {

// These sizes go into the tables when the folder is first built, and the marker file records none
// of them. After changing one, delete the folder by hand, or the benchmarks go on using rows of
// the old sizes.
constexpr uint32_t challans = 50000;
constexpr uint32_t bill_lines = 1000000;
constexpr int items = 500;
constexpr int parties = 2000;

fs::path program() { return vemo::bench::program_folder("vemo_challan_bench"); }
// The relative part must agree with the set_path("ABC/2024") in each benchmark, since the sessions
// are opened on program() and not on this folder.
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Spreads n rows evenly over the year in rising date order. i must be below n, which keeps the
// offset within 0 to 364 and the last date at 31 March 2025. Row 25,000 of 50,000 gives 25,000 *
// 365 / 50,000 = 182 days, so 30 September 2024. The ull makes the product 64 bits wide.
vt::date day_of(uint32_t i, uint32_t n) {
  return vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / n);
}

// The challan tables are of the bill tables' family.
void create_family(const std::string& name, const std::string& family,
                   const std::vector<vd::column>& extra) {
  vemo::bench::create_family_table(year(), name, family, extra);
}

void ensure_folder() {
  // The marker is written as the very last step, so a build that was cut short has none and is
  // removed and started again here. A finished folder is reused as the earlier benchmarks left it.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  create_family("chlmst", "billmst",
                {{"im_gstyn", 'C', 1},
                 {"im_pos", 'C', 30},
                 {"inv_ok", 'C', 1},
                 {"inv_no", 'N', 5},
                 {"inv_vr", 'C', 1},
                 {"inv_dt", 'D', 8}});
  create_family("chldata", "billdata",
                {{"id_idesc", 'C', 150},
                 {"id_tax", 'N', 5, 2},
                 {"id_taxamt", 'N', 10, 2},
                 {"id_disc", 'N', 5, 2},
                 {"id_hsn", 'C', 10}});
  vemo::bench::create_catalogue_table(year(), "vou_trn", {});
  vemo::bench::create_catalogue_table(year(), "items", {});
  vemo::bench::create_catalogue_table(year(), "actmst", {});
  vemo::bench::create_catalogue_table(year(), "billdata",
                                      {{"id_idesc", 'C', 150},
                                       {"id_disc", 'N', 5, 2},
                                       {"id_tdrt", 'N', 5, 2},
                                       {"id_cdrt", 'N', 5, 2},
                                       {"id_mrp", 'N', 10, 2}});
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))}};
  });
  // The net amount of 200 is the sum of the four lines of 50 that each challan gets in chldata.
  // The detail list's total check rests on these figures.
  fill_rows(year(), "chlmst", challans, [](uint32_t i) {
    return vt::changes{{"IM_VR", vt::value("G")},
                       {"IM_NUM", vt::value(static_cast<int>(i) + 1)},
                       {"IM_DATE", vt::value(day_of(i, challans))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % parties) + 1))},
                       {"IM_NET_AMT", vt::value(200)}};
  });
  // Four lines in a row belong to one challan: rows 4 to 7 have i / 4 = 1 and so number 2. The
  // date is taken from i / 4 as well, which gives a line the same date as its chlmst row.
  fill_rows(year(), "chldata", 4 * challans, [](uint32_t i) {
    return vt::changes{{"ID_VR", vt::value("G")},
                       {"ID_NUM", vt::value(static_cast<int>(i / 4) + 1)},
                       {"ID_DATE", vt::value(day_of(i / 4, challans))},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_IDESC", vt::value("SIZE " + std::to_string(i % 37))},
                       {"ID_QTY", vt::value(1)},
                       {"ID_RATE", vt::value(50)},
                       {"ID_AMT", vt::value(50)}};
  });
  // Five lines in a row share a bill number and a party, while the item changes with each line.
  // Numbers stay within 1 to 99,999 and then start again: row 499,995 has i / 5 = 99,999 and gets
  // number 1.
  fill_rows(year(), "billdata", bill_lines, [](uint32_t i) {
    return vt::changes{{"ID_VR", vt::value("G")},
                       {"ID_NUM", vt::value(static_cast<int>(i / 5 % 99999) + 1)},
                       {"ID_DATE", vt::value(day_of(i, bill_lines))},
                       {"ID_CCODE", vt::value(code(static_cast<int>(i / 5 % parties) + 1))},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_QTY", vt::value(1)},
                       {"ID_RATE", vt::value(50)},
                       {"ID_AMT", vt::value(50)}};
  });
  for (const char* t : {"chlmst", "chldata", "vou_trn", "items", "billdata"})
    vemo::bench::index_tags(program(), year(), t);
  std::ofstream(program() / "done") << "ok";
}

// The sync after the folder is ready gets the writes of a fresh build to disk first, so that they
// don't compete with the timed saves.
void BM_save_challan_50_lines(benchmark::State& state) {
  ensure_folder();
#ifndef _WIN32
  ::sync();
#endif
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // The 50 lines are entered once, outside the timed loop, and the same cursor is stored by each
  // save. An amount is quantity times rate: 3 * 10.75 = 32.25, written as 3225 units of two
  // decimals.
  vt::area& tmp = vemo::gst::create_tmpsale(s, vemo::gst::challan_layout::delivery, 2);
  for (int k = 0; k < 50; ++k)
    tmp.append({{"id_icode", vt::value(code(k + 1))},
                {"id_idesc", vt::value("LOT " + std::to_string(k))},
                {"id_qty", vt::value(3)},
                {"id_rate", vt::value(vt::decimal::from_units(1075, 2))},
                {"id_amt", vt::value(vt::decimal::from_units(3225, 2))}});
  const vt::changes boxes = {{"im_date", vt::value(vt::date(2024, 9, 1))},
                             {"im_ccode", vt::value("0007")},
                             {"im_gstyn", vt::value("Y")}};
  for (auto _ : state) {
    // Saved under "J", while the seeded challans are under "G", the letter the detail list asks
    // for. Storing under "G" would put the list's expected total out.
    const chl::saved sv = chl::save_challan(s, chl::chl_mode::add, "J", 0, boxes, tmp);
    if (!sv.stored) state.SkipWithError("the challan was not stored");
  }
  state.counters["challans"] = challans;
}

void BM_earlier_sales_panel(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::gst::dialogs::create_earlier_cursors(s);
  int k = 0;
  for (auto _ : state) {
    // Moves to another party on each pass, so one answer is not asked for over and over. For n =
    // 150 the item is 750 % 500 + 1 = 251 and the party 151, just what billdata row 750 holds.
    const int n = k++ % parties;
    // An item the party bought: its bill lines are rows 5n to 5n + 4 of each 10,000.
    const size_t rows =
        vemo::gst::dialogs::fill_lastrate(s, code(5 * n % items + 1), code(n + 1), "");
    if (rows == 0) state.SkipWithError("no earlier sale found");
    benchmark::DoNotOptimize(rows);
  }
  state.counters["bill_lines"] = bill_lines;
}

void BM_detail_list_of_a_year(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  for (auto _ : state) {
    const vt::decimal total = chl::build_detail(s, ctx, "G", vt::date(2024, 4, 1),
                                                vt::date(2025, 3, 31), std::nullopt, false);
    // 50,000 challans of 200 each must come to 10,000,000. A list that drops or repeats rows is
    // reported as an error instead of a good time.
    if (total != vt::decimal(200LL * challans)) state.SkipWithError("the list is not whole");
  }
  state.counters["challans"] = challans;
}

// A fixed count keeps the number of challans added by a run to 20. Real time is used so that
// waiting for the disk counts too.
BENCHMARK(BM_save_challan_50_lines)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_earlier_sales_panel)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_detail_list_of_a_year)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
