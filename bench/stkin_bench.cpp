// A 50-line stock entry saved, and the full stock rebuild of 20,000 items, on a
// year of a million stock rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "stock/entry/stkin.h"
#include "stock/stkupdt.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace se = vemo::stock::entry;
using vemo::base::date;
using vemo::base::decimal;

namespace {

// A million rows over 20,000 items gives each item 50 stock rows.
constexpr uint32_t rows = 1000000;
constexpr int items = 20000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_stkin_bench";
}
fs::path year() { return program() / "ABC/2024"; }
using vemo::bench::code;

void make_year() {
  // The fill runs once per process, however often the benchmarks call this. That matters for the
  // save benchmark, which sets no iteration count: the library may call it several times while it
  // looks for one.
  static bool made = false;
  if (made) return;
  made = true;
  // There is no marker for reuse here. The save benchmark writes to this year, so each process
  // starts from a new folder and not from one that holds earlier entries.
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  // These three tables are created but get no rows from the fills below.
  vemo::bench::create_catalogue_table(year(), "vou_trn", {});
  vemo::bench::create_catalogue_table(year(), "vou_mst", {});
  vemo::bench::create_catalogue_table(year(), "actmst", {});
  vemo::bench::create_table(
      year(), "mr_trn",
      {C{"mrt_num", 'N', 6}, C{"mrt_date", 'D'}, C{"mrt_type", 'C', 2}, C{"mrt_ref", 'C', 16},
       C{"mrt_vr", 'C', 1}, C{"mrt_sr", 'C', 1}, C{"mrt_io", 'C', 1}, C{"mrt_acode", 'C', 4},
       C{"mrt_icode", 'C', 4}, C{"mrt_qty", 'N', 12, 3}, C{"mrt_free", 'N', 5, 2},
       C{"mrt_rate", 'N', 11, 4}, C{"mrt_amt", 'N', 12, 2}, C{"mrt_unit", 'C', 4},
       C{"mrt_nart", 'C', 150}, C{"mrt_stkdt", 'D'}, C{"mrt_sptag", 'C', 2}, C{"mrt_atype", 'C', 2}});
  vemo::bench::create_table(
      year(), "items",
      {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}, C{"item_short", 'C', 10},
       C{"item_unit", 'C', 4}, C{"item_rate", 'N', 10, 2}, C{"item_rate4", 'N', 10, 2},
       C{"item_oqty", 'N', 10, 3}, C{"item_add", 'N', 12, 3}, C{"item_sale", 'N', 12, 3},
       C{"item_fsale", 'N', 10, 2}, C{"item_cls", 'N', 12, 3}, C{"item_pack", 'N', 10, 3},
       C{"showstk", 'C', 1}});
  vemo::bench::create_table(
      year(), "stkin",
      {C{"stk_num", 'N', 6}, C{"stk_date", 'D'}, C{"stk_pcode", 'C', 4}, C{"stk_netqty", 'N', 12, 3},
       C{"stk_amt", 'N', 12, 2}, C{"stk_chl", 'N', 6}, C{"stk_agtcd", 'C', 4},
       C{"stk_rem", 'C', 100}});
  vemo::bench::create_table(
      year(), "stkindet",
      {C{"stk_numd", 'N', 6}, C{"stk_dated", 'D'}, C{"stk_pcd", 'C', 4}, C{"stk_iqty", 'N', 12, 3},
       C{"stk_oqty", 'N', 12, 3}, C{"stk_unit", 'C', 4}, C{"stk_icode", 'C', 4},
       C{"stk_chld", 'N', 6}, C{"stk_rack", 'N', 2}, C{"stk_rate", 'N', 10, 2},
       C{"stk_amt", 'N', 12, 2}, C{"stk_detail", 'C', 120}});
  vemo::bench::create_table(year(), "printset", {C{"gluto", 'C', 1}, C{"quela", 'C', 1}});
  fill_rows(year(), "printset", 1, [](uint32_t) {
    return std::vector<std::pair<std::string, vt::value>>{{"gluto", vt::value("N")}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return std::vector<std::pair<std::string, vt::value>>{
        {"item_code", vt::value(code(i + 1))},
        {"item_desc", vt::value("ITEM " + std::to_string(i + 1))},
        {"item_oqty", vt::value(decimal(100))}};
  });
  fill_rows(year(), "mr_trn", rows, [](uint32_t i) {
    // Dates cover the first 300 days, 1 April 2024 to 25 January 2025. As the item count is even,
    // an item's rows all have the same parity and so are all receipts or all issues. For example,
    // i = 20,003 is day 203, item code(4), an issue of 5.
    const int day = static_cast<int>(i % 300);
    return std::vector<std::pair<std::string, vt::value>>{
        {"mrt_num", vt::value(decimal(static_cast<long long>(i % 90000 + 1)))},
        {"mrt_date", vt::value(date(2024, 4, 1) + day)},
        {"mrt_type", vt::value(i % 2 ? "SL" : "PV")},
        {"mrt_io", vt::value(i % 2 ? "O" : "I")},
        {"mrt_icode", vt::value(code(static_cast<long long>(i % items) + 1))},
        {"mrt_qty", vt::value(decimal(static_cast<long long>(i % 7 + 1)))},
        {"mrt_nart", vt::value("BILL NO. G" + std::to_string(i) + " TO SOMEONE")}};
  });
  // printset is left out: it holds a single row and gets no tags.
  for (const char* t : {"vou_trn", "vou_mst", "actmst", "mr_trn", "items", "stkin", "stkindet"})
    vemo::bench::index_tags(program(), year(), t);
}

std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  return s;
}

vemo::runtime::context context() {
  vemo::runtime::context ctx;
  ctx.company.org_stk = "Y";
  ctx.year.org_fdt = date(2024, 4, 1);
  ctx.year.org_end = date(2025, 3, 31);
  return ctx;
}

// Builds the same entry for a given number each time, so the add and the later edits carry
// identical lines.
se::stock_entry fifty_lines(long num) {
  se::stock_entry e;
  e.h.num = num;
  e.h.date = date(2024, 9, 1);
  for (int k = 0; k < 50; ++k) {
    // Items are 397 apart, from code(1) to code(19454) at k = 49, so no item comes twice in the
    // entry.
    se::line l;
    l.icode = code(k * 397 % items + 1);
    // The choice yields the field itself, so the quantity goes to oqty on odd k and iqty on even
    // k, and the other keeps its initial value. For k = 3 that is an oqty of 4 at rate 10, amount
    // 40.
    l.unit = "PCS";
    (k % 2 ? l.oqty : l.iqty) = decimal(k + 1);
    l.rate = decimal(10);
    l.amt = decimal(10 * (k + 1));
    e.lines.push_back(l);
  }
  return e;
}

void BM_save_50_lines(benchmark::State& st) {
  make_year();
  auto s = session();
  const auto ctx = context();
  vemo::runtime::scripted_messages m;
  // Entry 1 has to exist before it can be edited, so it is added once outside the timing. The loop
  // then measures edits of that one entry, together with the small cost of building its fifty
  // lines.
  se::save(*s, ctx, m, se::save_mode::add, fifty_lines(1), true);
  for (auto _ : st) se::save(*s, ctx, m, se::save_mode::edit, fifty_lines(1));
}
BENCHMARK(BM_save_50_lines)->Unit(benchmark::kMillisecond);

void BM_stkupdt_20000_items(benchmark::State& st) {
  make_year();
  auto s = session();
  vemo::runtime::scripted_messages m;
  // The rebuild goes over the year as the save benchmark leaves it, since both share one folder
  // and that one is registered first. Run alone through a filter, it sees the year as filled.
  for (auto _ : st) vemo::stock::stkupdt(*s, m);
}
// Two passes are fixed, which keeps the library from repeating so long a job until its minimum
// time is reached.
BENCHMARK(BM_stkupdt_20000_items)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
