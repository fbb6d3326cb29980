// The town-wise and day-wise sales over a year of 200,000 bills of 2,000
// parties: the day-wise sale of 31 days and the city-wise sale of every town
// with the bill rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "salesreports/sale/beatday.h"
#include "salesreports/sale/townsale.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace sl = vemo::salesreports::sale;
using vemo::base::date;
using vemo::base::decimal;
using vemo::bench::code;

namespace {

using row = std::vector<std::pair<std::string, vt::value>>;
// Times two sales reports, one by day and one by town, over a year of 200,000 bills written to a
// temporary folder. make_year builds and indexes the tables once per process, and each benchmark
// then opens its own session on them. The party count is used both for the master and for the
// bills' party codes, so every bill finds its party, and each party has 100 bills.
constexpr int parties = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_areasale_bench";
}
fs::path year() { return program() / "ABC/2024"; }

// The folder is deleted and written again in each process, so changed formulas take effect on the
// next run.
void make_year() {
  static bool made = false;
  if (made) return;
  made = true;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_table(year(), "actmst",
                            {C{"am_code", 'C', 4}, C{"am_name", 'C', 60}, C{"am_town", 'C', 35},
                             C{"am_add1", 'C', 60}});
  vemo::bench::create_table(year(), "billmst",
                            {C{"im_vr", 'C', 1}, C{"im_sr", 'C', 1}, C{"im_num", 'N', 6}, C{"im_date", 'D'},
                             C{"im_ccode", 'C', 4}, C{"im_cancel", 'C', 1}, C{"im_net_amt", 'N', 12, 2},
                             C{"im_txb_amt", 'N', 12, 2}});
  // The remainder gives 100 towns of 20 parties each: parties 7, 107, 207 and so on are all in
  // TOWN 7.
  fill_rows(year(), "actmst", parties, [](uint32_t i) {
    return row{{"am_code", vt::value(code(i + 1))},
               {"am_name", vt::value("PARTY " + std::to_string(i))},
               {"am_town", vt::value("TOWN " + std::to_string(i % 100))}};
  });
  // Numbers run on across both kinds, unlike a series per kind: row 0 is S 1, row 1 is G 2, row 2
  // is G 3 and row 3 is S 4.
  fill_rows(year(), "billmst", 200000, [](uint32_t i) {
    return row{{"im_vr", vt::value(i % 3 ? "G" : "S")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 365))},
               {"im_ccode", vt::value(code(i % parties + 1))},
               {"im_net_amt", vt::value(decimal(11800))},
               {"im_txb_amt", vt::value(decimal(10000))}};
  });
  for (const char* t : {"actmst", "billmst"}) vemo::bench::index_tags(program(), year(), t);
}

std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  return s;
}

// May covers day offsets 30 to 60 of the year, each with 548 bills, so the report has 16,988 bills
// to take in out of the 200,000.
void BM_daysale_31_days_200000_bills(benchmark::State& st) {
  make_year();
  auto s = session();
  for (auto _ : st) {
    auto r = sl::day_sale(*s, date(2024, 5, 1), date(2024, 5, 31));
    benchmark::DoNotOptimize(r.cursor->reccount());
  }
}
BENCHMARK(BM_daysale_31_days_200000_bills)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_citysale_every_town_with_bills_200000_bills(benchmark::State& st) {
  make_year();
  auto s = session();
  // The town list is made and every town chosen once, ahead of the loop; both work on the session
  // that town_sale then gets, so only the report itself is timed.
  sl::town_names(*s, sl::town_report::citysale);
  sl::choose_all_towns(*s);
  for (auto _ : st) {
    auto& c = sl::town_sale(*s, {sl::town_report::citysale, date(2024, 4, 1), date(2025, 3, 31), true});
    benchmark::DoNotOptimize(c.reccount());
  }
}
BENCHMARK(BM_citysale_every_town_with_bills_200000_bills)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
