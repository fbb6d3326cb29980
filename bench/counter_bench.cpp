// Counter cash memos in a year of a million voucher legs and 100,000 memos (50,000
// on each counter): a memo of 20 lines saved, read back and run through its print
// layout, and the next memo shown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "fill_rows.h"
#include "orders/counter/ctrpost.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace ctr = vemo::orders::counter;

namespace {

// Builds one year folder on disk, once, and times two things against it: posting a memo and
// printing it, and stepping through stored memos. ensure_folder creates, fills and indexes the
// tables, and each benchmark calls it before opening a session on ABC/2024. The items, tax rates
// and account codes that the benchmarks use must agree with the rows filled there. Memos saved by
// the first benchmark stay in the folder, which later runs use again.
constexpr uint32_t legs = 1000000;
constexpr uint32_t memos = 100000;
constexpr int accounts = 2000;
constexpr int items = 500;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_counter_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Spreads n rows evenly over the year in row order. The division truncates and i stays below n, so
// the offset runs from 0 to 364 and the last row falls on 31 March 2025, the org_end that
// context() sets.
vt::date day_of(uint32_t i, uint32_t n) {
  return vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / n);
}

// Half of the memos on each counter: numbers are N(5).
const char* kind_of(uint32_t i) { return i < memos / 2 ? "A" : "B"; }
// Numbers start again at 1 on the second counter: row 49,999 is A 50000 and row 50,000 is B 1. One
// counter holding all 100,000 memos would need six digits.
int number_of(uint32_t i) { return static_cast<int>(i % (memos / 2)) + 1; }

void ensure_folder() {
  // The done file marks a complete folder. Without it, whatever an interrupted build left behind
  // is removed and the year is made again from nothing.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  // The extra columns come on top of the catalogue's layout. A column filled below has to exist in
  // its table, since fill_rows uses the position it looks up without testing for a miss.
  auto create = [](const std::string& name, const std::vector<vd::column>& extra) {
    vemo::bench::create_catalogue_table(year(), name, extra);
  };
  create("vou_mst", {});
  create("actmst", {{"am_cldc", 'C', 2}});
  create("vou_trn", {{"vou_sr", 'C', 1}});
  create("billmst", {{"im_sr", 'C', 1}, {"schg_amt", 'N', 10, 2}});
  create("billdata", {{"id_sr", 'C', 1}, {"id_tax", 'N', 5, 2}});
  create("mr_trn", {{"mrt_sr", 'C', 1}, {"mrt_rate", 'N', 11, 4}});
  create("items", {{"item_tax", 'N', 5, 2}});
  create("invsetup", {{"sur_per", 'N', 5, 2}});
  create("vatsetup", {{"sur_ac", 'C', 4}});
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))}};
  });
  // Items alternate between 4 % on even rows and 12.5 % on odd ones, the two rates that have a row
  // in vatsetup.
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{
        {"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
        {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
        {"ITEM_TAX", vt::value(i % 2 ? vt::decimal::from_units(1250, 2) : vt::decimal(4))},
        {"ITEM_OQTY", vt::value(100000)}};
  });
  fill_rows(year(), "invsetup", 1, [](uint32_t) {
    return vt::changes{
        {"SL_CODE", vt::value("CSL")}, {"SUR_PER", vt::value(10)}, {"R_CODE", vt::value("0009")}};
  });
  // One row for each item rate: row 0 is 4 % with accounts 0005 to 0007, row 1 is 12.5 % with 0002
  // to 0004. A new rate among the items needs a row here as well.
  fill_rows(year(), "vatsetup", 2, [](uint32_t i) {
    return vt::changes{
        {"GROUP_CODE", vt::value("SCT")},
        {"VAT_RATE", vt::value(i ? vt::decimal::from_units(1250, 2) : vt::decimal(4))},
        {"AC_CODE", vt::value(i ? "0002" : "0005")},
        {"VAT_CODE", vt::value(i ? "0003" : "0006")},
        {"SUR_AC", vt::value(i ? "0004" : "0007")}};
  });
  fill_rows(year(), "billmst", memos, [](uint32_t i) {
    return vt::changes{
        {"IM_VR", vt::value(kind_of(i))},         {"IM_NUM", vt::value(number_of(i))},
        {"IM_DATE", vt::value(day_of(i, memos))}, {"IM_CCODE", vt::value("0001")},
        {"IM_SLTYPE", vt::value("CSL")},          {"IM_BC", vt::value("C")},
        {"IM_GRS_AMT", vt::value(100)},           {"IM_NET_AMT", vt::value(100)}};
  });
  fill_rows(year(), "billdata", 2 * memos, [](uint32_t i) {
    return vt::changes{{"ID_VR", vt::value(kind_of(i / 2))},
                       {"ID_NUM", vt::value(number_of(i / 2))},
                       {"ID_DATE", vt::value(day_of(i / 2, memos))},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_QTY", vt::value(1)},
                       {"ID_RATE", vt::value(50)},
                       {"ID_AMT", vt::value(50)}};
  });
  // The fixed seed gives the same legs whenever the folder is built, so timings from different
  // builds can be compared.
  std::mt19937 g(2024);
  static const char* types[] = {"CV", "JV", "SL", "PV", "SR"};
  fill_rows(year(), "vou_trn", legs, [&](uint32_t i) {
    // Gives accounts 2 to 2000. Account 1 gets no random legs.
    const int acc = static_cast<int>(g() % (accounts - 1)) + 2;
    // Rows go in pairs, a debit then a credit sharing type and number: rows 10 and 11 have i / 2 =
    // 5, so both are CV number 6. Amounts are drawn separately for each leg, from 0.01 to
    // 100000.00.
    return vt::changes{{"VOU_DATE", vt::value(day_of(i, legs))},
                       {"VOU_TYPE", vt::value(types[i / 2 % 5])},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 2700 + 1))},
                       {"VOU_ACODE", vt::value(code(acc))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(g() % 10000000 + 1, 2))},
                       {"VOU_DESC", vt::value("BEING AMOUNT PAID")}};
  });
  // The tags are built after the filling, because fill_rows adds encoded records straight to the
  // table file.
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "billmst", "billdata", "mr_trn", "items"})
    vemo::bench::index_tags(program(), year(), t);
  // Must stay the last step: a folder carrying this file is taken as finished and is never
  // rebuilt.
  std::ofstream(program() / "done") << "ok";
}

vemo::runtime::context context() {
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "Y";
  ctx.user.user_name = "BENCH";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_end = vt::date(2025, 3, 31);
  return ctx;
}

void BM_save_and_print_memo_20_lines(benchmark::State& state) {
  ensure_folder();
#ifndef _WIN32
  ::sync();  // the folder just made reaches the disk before timing
#endif
  const vemo::runtime::context ctx = context();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // The memo form's line cursor and the memo print.
  vt::area& lines = s.create_cursor("counter", vd::layout({{"id_icode", 'C', 10},
                                                           {"id_iname", 'C', 60},
                                                           {"id_unit", 'C', 4},
                                                           {"id_qty", 'N', 10, 3},
                                                           {"id_rate", 'N', 10, 2},
                                                           {"id_amt", 'N', 12, 2},
                                                           {"old_code", 'C', 10},
                                                           {"id_tax", 'N', 5, 2}}));
  // Loaded once, outside the loop, so reading and parsing the layout is not part of the measured
  // time.
  const auto layout =
      vemo::platform::report_layout::load(std::string(VEMO_SOURCE_DIR) + "/layouts/ctrprn1.json");
  for (auto _ : state) {
    // Making up the memo is not timed; the clock runs from the posting to the end of the print.
    state.PauseTiming();
    ctr::memo m;
    m.kind = "A";
    m.day = vt::date(2024, 9, 1);
    m.disc = 5;
    for (int k = 0; k < 20; ++k) {
      ctr::memo_line l;
      l.icode = code(k + 1);
      l.iname = "ITEM";
      l.unit = "PCS";
      l.qty = 2;
      // The rate is 113.75, so each line of quantity 2 comes to 227.50.
      l.rate = vt::decimal::from_units(11375, 2);
      l.amt = l.qty * l.rate;
      // Line k carries item code(k + 1), which is row k of items, and the same odd and even rule
      // gives it that item's own rate.
      l.tax = k % 2 ? vt::decimal::from_units(1250, 2) : vt::decimal(4);
      m.lines.push_back(l);
    }
    state.ResumeTiming();
    // The memo goes in without a number; the posting returns the one it used, and the read below
    // needs it to find the memo again.
    const ctr::posted_memo p = ctr::ctrpost(s, ctx, ctr::ctr_mode::add, m);
    if (!p.saved) state.SkipWithError("the memo was refused");
    // The print: the memo as stored, its lines in the cursor, the layout run.
    const ctr::memo back = ctr::read_memo(s, "A", p.num);
    // The cursor outlives the iteration, so it is emptied first; otherwise the second print would
    // run over 40 lines instead of 20.
    lines.zap();
    for (const ctr::memo_line& l : back.lines)
      lines.append({{"id_icode", vt::value(l.icode)},
                    {"id_iname", vt::value(l.iname)},
                    {"id_unit", vt::value(l.unit)},
                    {"id_qty", vt::value(l.qty)},
                    {"id_rate", vt::value(l.rate)},
                    {"id_amt", vt::value(l.amt)},
                    {"id_tax", vt::value(l.tax)}});
    vemo::platform::report_input in;
    // The report input holds a pointer to the session's cursor, not a copy of its rows, so the
    // cursor must stay open until run_report returns.
    in.cursor = &lines;
    in.variables = {{"ORG_NAME", vt::value("BENCH TRADERS")},
                    {"CVR", vt::value("A")},
                    {"CNUM", vt::value(static_cast<long long>(back.num))},
                    {"CDATE", vt::value(back.day)},
                    {"CDISCAMT", vt::value(back.discamt)},
                    {"CNETAMT", vt::value(back.net)},
                    {"RUPEES", vt::value("")}};
    lines.go_top();
    benchmark::DoNotOptimize(vemo::platform::run_report(layout, in));
  }
  state.counters["legs"] = legs;
}

void BM_show_next_memo(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vt::area& bm = ctr::memo_table(s);
  // Starts in the middle of counter A, whose filled memos run from 1 to 50000. Each number found
  // is the start of the next search, so 200 steps stay well inside that range.
  long num = 25000;
  for (auto _ : state) {
    num = ctr::next_memo(bm, "A", num);
    benchmark::DoNotOptimize(ctr::read_memo(s, "A", num));
  }
  state.counters["memos"] = memos;
}

// The iteration count is fixed because each pass adds a memo to the tables. Real time is used so
// that waiting for the disk counts.
BENCHMARK(BM_save_and_print_memo_20_lines)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_show_next_memo)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
