// The sale order report party-wise over a year of 100,000 order lines, 2,000
// parties and 500 items.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "salesreports/analysis/ordrep.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace an = vemo::salesreports::analysis;
using vemo::base::date;
using vemo::base::decimal;
using vemo::bench::code;

namespace {

using row = std::vector<std::pair<std::string, vt::value>>;
constexpr uint32_t orders = 20000, lines_per_order = 5, parties = 2000, items = 500;

fs::path program() { return vemo::bench::program_folder("vemo_ordrep_bench"); }
fs::path year() { return program() / "ABC/2024"; }

void make_year() {
  static bool made = false;
  if (made) return;
  made = true;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_table(year(), "actmst",
                            {C{"am_code", 'C', 4}, C{"am_name", 'C', 60}, C{"am_town", 'C', 35}});
  vemo::bench::create_table(year(), "items",
                            {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60},
                             C{"item_grpcd", 'C', 4}, C{"item_pack", 'N', 10, 3}});
  vemo::bench::create_table(year(), "grp_mst", {C{"group_code", 'C', 4}, C{"group_name", 'C', 50}});
  vemo::bench::create_table(year(), "printset", {C{"mul_tax", 'C', 1}});
  vemo::bench::create_table(
      year(), "somst",
      {C{"im_vr", 'C', 1}, C{"im_num", 'N', 6}, C{"im_date", 'D'}, C{"im_ccode", 'C', 4},
       C{"im_agcode", 'C', 4}, C{"im_disc1", 'N', 6, 2}, C{"im_tax", 'N', 5, 2},
       C{"schg_per", 'N', 5, 2}});
  vemo::bench::create_table(year(), "sodata",
                            {C{"id_vr", 'C', 1}, C{"id_num", 'N', 6}, C{"id_date", 'D'},
                             C{"id_ccode", 'C', 4}, C{"id_icode", 'C', 4}, C{"id_qty", 'N', 12, 3},
                             C{"id_free", 'N', 10, 3}, C{"id_amt", 'N', 12, 2},
                             C{"id_netdisc", 'N', 10, 2}, C{"id_tax", 'N', 5, 2}});
  fill_rows(year(), "actmst", parties, [](uint32_t i) {
    return row{{"am_code", vt::value(code(i + 1))},
               {"am_name", vt::value("PARTY " + std::to_string(i))},
               {"am_town", vt::value("TOWN")}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return row{{"item_code", vt::value(code(i + 1))},
               {"item_desc", vt::value("ITEM " + std::to_string(i))},
               {"item_grpcd", vt::value(code(i % 20 + 1))},
               {"item_pack", vt::value(decimal(12))}};
  });
  fill_rows(year(), "somst", orders, [](uint32_t i) {
    return row{{"im_vr", vt::value("S")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 365))},
               {"im_ccode", vt::value(code(i % parties + 1))},
               {"im_disc1", vt::value(decimal(5))},
               {"im_tax", vt::value(decimal(5))}};
  });
  fill_rows(year(), "sodata", orders * lines_per_order, [](uint32_t i) {
    const uint32_t o = i / lines_per_order;
    return row{{"id_vr", vt::value("S")},
               {"id_num", vt::value(decimal(static_cast<long long>(o + 1)))},
               {"id_date", vt::value(date(2024, 4, 1) + static_cast<long>(o % 365))},
               {"id_ccode", vt::value(code(o % parties + 1))},
               {"id_icode", vt::value(code(i % items + 1))},
               {"id_qty", vt::value(decimal(4))},
               {"id_amt", vt::value(decimal(200))}};
  });
  for (const char* t : {"actmst", "items", "somst", "sodata"})
    vemo::bench::index_tags(program(), year(), t);
}

void BM_ordrep_party_wise_2000_parties(benchmark::State& st) {
  make_year();
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  an::ordrep_request r;
  r.dt = date(2024, 4, 1);
  r.dt1 = date(2025, 3, 31);
  r.by = an::order_grouping::party;
  r.add_tax = true;
  for (auto _ : st) benchmark::DoNotOptimize(an::order_report(*s, r).reccount());
}
BENCHMARK(BM_ordrep_party_wise_2000_parties)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
