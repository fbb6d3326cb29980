// Purchase orders of the VAT side in a year of 50,000 orders (200,000 lines): an
// order of 50 lines stored through the document posting (target: under 20 ms).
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
#include "gst/menu/cursors.h"
#include "orders/purchase/store.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace po = vemo::orders::purchase;

namespace {

// Times save_po in modify mode on tables that are generated once and kept between runs.
// ensure_folder builds the folder and leaves a marker file, so a later run goes straight to the
// session. The 50 lines, the header and the figures are prepared once before the loop, and the
// same set is handed to each save. Nothing is restored between saves, so each one works on what
// the save before it left.
constexpr uint32_t orders = 50000;
constexpr int items = 500;

fs::path program() { return vemo::bench::program_folder("vemo_purorder_bench"); }
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void create_family(const std::string& name, const std::string& family,
                   const std::vector<vd::column>& extra) {
  vemo::bench::create_family_table(year(), name, family, extra);
}

void ensure_folder() {
  // The marker alone decides whether the tables are built: after a change to a row count or a
  // column here, the folder has to be deleted for the change to show.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  create_family("pomst", "billmst", {{"schg_per", 'N', 10, 2}, {"schg_amt", 'N', 10, 2}});
  create_family("podata", "billdata",
                {{"id_idesc", 'C', 150}, {"id_tax", 'N', 5, 2}, {"id_taxamt", 'N', 10, 2}});
  vemo::bench::create_catalogue_table(year(), "vou_trn", {});
  // Numbers are i + 1, so order 5, which the benchmark modifies, is row i = 4, dated 5 April 2024.
  // The net amount of 200 is four lines of 50.
  fill_rows(year(), "pomst", orders, [](uint32_t i) {
    return vt::changes{{"IM_VR", vt::value("O")},
                       {"IM_NUM", vt::value(static_cast<int>(i) + 1)},
                       {"IM_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 365))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % 2000) + 1))},
                       {"IM_NET_AMT", vt::value(200)}};
  });
  // Four rows running belong to one order: i = 16 to 19 give i / 4 + 1 = 5. Item codes start again
  // after 500 rows, so each has its row in items.
  fill_rows(year(), "podata", 4 * orders, [](uint32_t i) {
    return vt::changes{{"ID_VR", vt::value("O")},
                       {"ID_NUM", vt::value(static_cast<int>(i / 4) + 1)},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_QTY", vt::value(1)},
                       {"ID_RATE", vt::value(50)},
                       {"ID_AMT", vt::value(50)}};
  });
  vemo::bench::create_catalogue_table(year(), "items", {});
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))}};
  });
  for (const char* t : {"pomst", "podata", "vou_trn", "items"})
    vemo::bench::index_tags(program(), year(), t);
  // Written last, so a build that broke off leaves no marker and the next run starts over.
  std::ofstream(program() / "done") << "ok";
}

void BM_save_po_50_lines(benchmark::State& state) {
  ensure_folder();
#ifndef _WIN32
  ::sync();
#endif
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vt::area& tmp = vemo::gst::create_vat_cursor(s, vemo::gst::vat_layout::purchase_order, 2);
  // 3 at 10.75 make 32.25 a line, and 50 such lines make the 1612.50 that opens the figures below;
  // these numbers have to change together.
  for (int k = 0; k < 50; ++k)
    tmp.append({{"id_icode", vt::value(code(k + 1))},
                {"oldcd", vt::value(code(k + 1))},
                {"id_idesc", vt::value("LOT " + std::to_string(k))},
                {"id_qty", vt::value(3)},
                {"id_rate", vt::value(vt::decimal::from_units(1075, 2))},
                {"id_amt", vt::value(vt::decimal::from_units(3225, 2))}});
  po::po_header h{"O", 5, vt::date(2024, 9, 1), "0007", "PARTY 6", "URGENT"};
  po::po_figures f{vt::decimal::from_units(161250, 2), 0, {}, 5, {}, 0, {}, 0, 0, {}};
  po::pocalc(f);
  // Each save modifies one order, its number kept: the table keeps its size.
  for (auto _ : state) {
    const po::po_saved sv = po::save_po(s, po::po_mode::modify, h, f, tmp);
    if (sv.num != 5) state.SkipWithError("the order was not stored under its number");
  }
  state.counters["orders"] = orders;
}

// Real time is reported because waits for the disk do not count as CPU time.
BENCHMARK(BM_save_po_50_lines)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
