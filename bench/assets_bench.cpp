// The asset register's stock on a date over 20,000 entries of 2,000 machine types:
// under 0.3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "fill_rows.h"
#include "table/session.h"
#include "trades/assets/register.h"
#include "year_tables.h"

namespace {

namespace vt = vemo::table;
namespace fs = std::filesystem;
using vemo::base::date;
using vemo::bench::code;
using vemo::bench::item_code;
using row = vt::changes;

// Times the stock list of the asset register over 20,000 entries, ten for each machine type.
// Unlike a data set rebuilt in each process, this one stays on disk between runs, and ensure only
// builds it when its marker file is absent. The benchmark then opens a session on the folder and
// asks for the whole year.
constexpr int types = 2000;
constexpr uint32_t entries = 20000;

fs::path program() { return vemo::bench::program_folder("vemo_assets_bench"); }
fs::path year() { return program() / "ABC/2024"; }

void ensure() {
  // The marker is all that is checked, so after changing the tables or rows below, delete the
  // folder or the old data will be used.
  if (fs::exists(year() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vemo::data::column;
  vemo::bench::create_table(year(), "asset",
                            {C{"a_num", 'N', 5}, C{"a_date", 'D'}, C{"a_icode", 'C', 4},
                             C{"a_iname", 'C', 40}, C{"a_pcode", 'C', 4}, C{"a_pname", 'C', 50},
                             C{"a_padd1", 'C', 35}, C{"a_ptown", 'C', 25}, C{"a_serial", 'C', 20},
                             C{"a_type", 'C', 1}, C{"a_remark", 'C', 40}});
  vemo::bench::create_catalogue_table(year(), "items", {});
  fill_rows(year(), "items", types, [](uint32_t i) {
    return row{{"item_code", vt::value(item_code(i + 1))},
               {"item_desc", vt::value("MACHINE " + std::to_string(i + 1))}};
  });
  // Three entries in four are "I" and the fourth "O", 15,000 against 5,000. Dates run from 1 April
  // 2024 to 26 March 2025, inside the period asked for.
  fill_rows(year(), "asset", entries, [](uint32_t i) {
    return row{{"a_num", vt::value(static_cast<int>(i + 1))},
               {"a_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 360))},
               {"a_icode", vt::value(item_code(i % types + 1))},
               {"a_iname", vt::value("MACHINE")},
               {"a_pcode", vt::value(code(i % 500 + 1))},
               {"a_serial", vt::value("SR" + std::to_string(i))},
               {"a_type", vt::value(i % 4 == 3 ? "O" : "I")}};
  });
  for (const char* t : {"items", "asset"}) vemo::bench::index_tags(program(), year(), t);
  // Written last, so a build that broke off leaves no marker and is started afresh next time.
  std::ofstream(year() / "done") << "ok";
}

// The folder check and the session are outside the loop; only making the list and counting its
// rows are timed.
void BM_asset_stock_on_a_date(benchmark::State& st) {
  ensure();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  for (auto _ : st)
    benchmark::DoNotOptimize(
        vemo::trades::assets::stock_list(s, date(2024, 4, 1), date(2025, 3, 31)).reccount());
}
BENCHMARK(BM_asset_stock_on_a_date)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
