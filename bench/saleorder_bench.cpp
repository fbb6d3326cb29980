// Sale orders of the VAT side in a year of 100,000 orders (400,000 lines): an
// order of 50 lines stored through the document posting, the list of the year's
// orders without item detail, and the print of a 50-line order prepared.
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
#include "orders/saleorder/lists.h"
#include "orders/saleorder/print.h"
#include "orders/saleorder/store.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace so = vemo::orders::saleorder;

namespace {

// One more than the 99,999 numbers the orders are given, so one number is used twice. The folder
// is kept between runs: remove it after changing any of these three counts.
constexpr uint32_t orders = 100000;
constexpr int items = 500;
constexpr int parties = 2000;

fs::path program() { return vemo::bench::program_folder("vemo_saleorder_bench"); }
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Puts a table of this year together from the columns of another table's family and the extra ones
// that orders need.
void create_family(const std::string& name, const std::string& family,
                   const std::vector<vd::column>& extra) {
  vemo::bench::create_family_table(year(), name, family, extra);
}

void ensure_folder() {
  // The marker is written after all tables and tags, so a build that was cut short starts again
  // from an empty folder.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  create_family("somst", "billmst",
                {{"im_incl", 'C', 1},
                 {"im_list", 'N', 2},
                 {"im_disc", 'N', 5, 2},
                 {"schg_per", 'N', 10, 2},
                 {"schg_amt", 'N', 10, 2}});
  create_family("sodata", "billdata",
                {{"id_idesc", 'C', 150},
                 {"id_tax", 'N', 5, 2},
                 {"id_taxamt", 'N', 10, 2},
                 {"id_schgper", 'N', 5, 2},
                 {"id_disc", 'N', 5, 2},
                 {"id_notpad", 'M', 10}});
  // Gets no rows here, yet it is created and indexed with the others.
  vemo::bench::create_catalogue_table(year(), "vou_trn", {});
  fill_rows(year(), "somst", orders, [](uint32_t i) {
    return vt::changes{{"IM_VR", vt::value("O")},
                       {"IM_NUM", vt::value(static_cast<int>(i % 99999) + 1)},
                       {"IM_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 365))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % parties) + 1))},
                       {"IM_NET_AMT", vt::value(200)},
                       {"IM_OK", vt::value("Y")}};
  });
  fill_rows(year(), "sodata", 4 * orders, [](uint32_t i) {
    // Four rows make an order, numbered as in somst: rows 4 to 7 belong to number 2. Their four
    // amounts of 50 make up the order's net amount of 200.
    return vt::changes{{"ID_VR", vt::value("O")},
                       {"ID_NUM", vt::value(static_cast<int>(i / 4 % 99999) + 1)},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_QTY", vt::value(1)},
                       {"ID_RATE", vt::value(50)},
                       {"ID_AMT", vt::value(50)}};
  });
  vemo::bench::create_catalogue_table(year(), "actmst", {});
  vemo::bench::create_catalogue_table(year(), "items", {});
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))}};
  });
  fill_rows(year(), "actmst", parties, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))}};
  });
  // Indexing comes after the last fill, so the tags are built over the finished tables.
  for (const char* t : {"somst", "sodata", "vou_trn", "items", "actmst"})
    vemo::bench::index_tags(program(), year(), t);
  std::ofstream(program() / "done") << "ok";
}

void BM_save_order_50_lines(benchmark::State& state) {
  // The sync gets the writes of a fresh build out of the way before the saves, which write to disk
  // themselves, are timed.
  ensure_folder();
#ifndef _WIN32
  ::sync();
#endif
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vt::area& tmp = vemo::gst::create_sale_order_tmpbill(s, 2);
  // The figures agree with the header values below: 3 x 10.75 = 32.25 a line, 5 % tax on it 1.61;
  // 50 lines come to 1612.50 and 80.50, together 1693.00. The lines are filled once, and every
  // save stores the same ones.
  for (int k = 0; k < 50; ++k)
    tmp.append({{"id_icode", vt::value(code(k + 1))},
                {"id_idesc", vt::value("LOT " + std::to_string(k))},
                {"id_qty", vt::value(3)},
                {"id_rate", vt::value(vt::decimal::from_units(1075, 2))},
                {"id_amt", vt::value(vt::decimal::from_units(3225, 2))},
                {"id_tax", vt::value(5)},
                {"id_taxamt", vt::value(vt::decimal::from_units(161, 2))}});
  const vt::changes values = {{"im_date", vt::value(vt::date(2024, 9, 1))},
                              {"im_ccode", vt::value("0007")},
                              {"im_sltype", vt::value("VAT")},
                              {"im_grs_amt", vt::value(vt::decimal::from_units(161250, 2))},
                              {"im_net_amt", vt::value(1693)}};
  // Each save modifies one order, its number kept: the table keeps its size.
  long num = 5;
  for (auto _ : state) {
    // Only the first save over a fresh folder swaps four lines for fifty; after that, fifty
    // replace fifty, also in later runs, since the folder keeps the order.
    const so::saved sv = so::save_order(s, so::so_mode::modify, num, values, tmp);
    if (sv.num != num) state.SkipWithError("the order was not stored under its number");
  }
  state.counters["orders"] = orders;
}

void BM_order_list_of_a_year(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  // The span takes in every order, among them those moved to 1 September 2024 by the other two
  // benchmarks, so the list is equally long whichever has run before.
  const auto r = so::order_list(vt::date(2024, 4, 1), vt::date(2025, 3, 31),
                                vemo::gst::list_option::both, "", false, false);
  for (auto _ : state) {
    const auto out = vemo::gst::build_sales_list(s, ctx, r);
    // 99,999 is the count of distinct numbers, so the check holds whether the two orders numbered
    // 1 are counted once or twice.
    if (out.totals.bills < 99999) state.SkipWithError("the list is not whole");
  }
  state.counters["orders"] = orders;
}

void BM_prepare_print_50_lines(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  vt::area& tmp = vemo::gst::create_sale_order_tmpbill(s, 2);
  for (int k = 0; k < 50; ++k)
    tmp.append({{"id_icode", vt::value(code(k + 1))},
                {"id_qty", vt::value(3)},
                {"id_rate", vt::value(10)},
                {"id_amt", vt::value(30)}});
  // Stored before the loop, so only the preparing is timed. Number 7 is used since the save
  // benchmark rewrites number 5; each line is 3 x 10 = 30, and fifty of them make the 1500 of the
  // header.
  const so::saved sv = so::save_order(s, so::so_mode::modify, 7,
                                      {{"im_date", vt::value(vt::date(2024, 9, 1))},
                                       {"im_ccode", vt::value("0007")},
                                       {"im_net_amt", vt::value(1500)}},
                                      tmp);
  for (auto _ : state) {
    // Asks for the number the save returned, so the order printed is the one with fifty lines.
    const so::order_print p = so::prepare_order_print(s, ctx, sv.num, so::print_to::screen);
    if (!p.found) state.SkipWithError("the order was not found");
  }
}

// Benchmarks run in the order they are registered, so on a fresh folder the list reads the year
// before any order in it has been changed.
BENCHMARK(BM_order_list_of_a_year)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_prepare_print_50_lines)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_save_order_50_lines)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
