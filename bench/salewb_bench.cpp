// The sale workbooks and the profit and AIR-4 reports over a year of 200,000
// bill lines (50,000 bills) of 5,000 items, 50,000 note lines and 100,000
// purchase lines: the item-by-party matrix of 80 parties and 1,000 items, the
// tracking workbooks of 5,000 bills, the profit per item and agent, the profit
// at the purchase rate, and the AIR-4 list over 2,000 parties.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "runtime/context.h"
#include "salesreports/analysis/air4.h"
#include "salesreports/analysis/profit.h"
#include "salesreports/sale/itmpty.h"
#include "salesreports/sale/tracking.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace sa = vemo::salesreports::analysis;
namespace ss = vemo::salesreports::sale;
using vemo::base::date;
using vemo::base::decimal;
using vemo::bench::code;
using vemo::bench::item_code;
using row = std::vector<std::pair<std::string, vt::value>>;

namespace {

// Bills are derived from the line count, so lines must stay a multiple of per_bill: 200,000 / 4
// gives 50,000 bills, and a remainder would leave lines whose bill number has no billmst row.
constexpr uint32_t lines = 200000, per_bill = 4, bills = lines / per_bill;
constexpr uint32_t notes = 50000, purchases = 100000;
constexpr int items = 5000;

// A year whose bills go to `parties` parties and whose lines hold `sold` of
// the 5,000 items.
fs::path make_year(const char* name, int parties, int sold) {
  // The name picks the folder, so years of different sizes lie side by side on disk and each needs
  // a name of its own.
  const fs::path prog = vemo::bench::program_folder(name);
  const fs::path year = prog / "ABC" / "2024";
  // A finished year is reused by later runs. The marker says nothing about parties, sold or the
  // fill below, so after a change to any of them the folder must be deleted by hand to take
  // effect.
  if (fs::exists(prog / "done")) return prog;
  fs::remove_all(prog);
  fs::create_directories(year);
  using C = vd::column;
  // Sale, note and purchase lines share one layout. The fills below leave some columns out, such
  // as id_sr and id_taxable, and only billdata's fill names id_cancel.
  std::vector<C> line_cols = {
      C{"id_vr", 'C', 1},       C{"id_sr", 'C', 1},          C{"id_num", 'N', 6},
      C{"id_date", 'D'},        C{"id_ccode", 'C', 4},       C{"id_icode", 'C', 4},
      C{"id_qty", 'N', 12, 3},  C{"id_rate", 'N', 10, 2},    C{"id_amt", 'N', 12, 2},
      C{"id_pack", 'N', 10, 3}, C{"id_taxable", 'N', 12, 2}, C{"id_cancel", 'C', 1}};
  for (const char* t : {"billdata", "srdata", "purdata"})
    vemo::bench::create_table(year, t, line_cols);
  vemo::bench::create_table(
      year, "billmst",
      {C{"im_vr", 'C', 1}, C{"im_sr", 'C', 1}, C{"im_num", 'N', 6}, C{"im_date", 'D'},
       C{"im_ccode", 'C', 4}, C{"im_agcode", 'C', 4}, C{"im_cancel", 'C', 1}, C{"im_bc", 'C', 1},
       C{"im_disc1", 'N', 5, 2}, C{"im_tax", 'N', 5, 2}, C{"schg_per", 'N', 5, 2},
       C{"im_net_amt", 'N', 12, 2}, C{"im_txb_amt", 'N', 12, 2}});
  vemo::bench::create_table(year, "actmst",
                            {C{"am_code", 'C', 4}, C{"am_name", 'C', 50}, C{"am_town", 'C', 20}});
  vemo::bench::create_table(
      year, "items",
      {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}, C{"item_grpcd", 'C', 4},
       C{"item_disyn", 'C', 1}, C{"item_rate4", 'N', 10, 2}, C{"item_oqty", 'N', 10, 3},
       C{"item_opval", 'N', 12, 2}, C{"exl_col", 'C', 2}});
  vemo::bench::create_table(year, "agtmst", {C{"agt_code", 'C', 4}, C{"agt_name", 'C', 35}});
  fill_rows(year, "agtmst", 20, [](uint32_t i) {
    return row{{"agt_code", vt::value(code(i + 1))},
               {"agt_name", vt::value("AGENT " + std::to_string(i + 1))}};
  });
  // Party codes start at code(2). The bill, note and purchase fills add the same 2 to i % parties,
  // so each of their party codes has a row here.
  fill_rows(year, "actmst", parties, [](uint32_t i) {
    return row{{"am_code", vt::value(code(i + 2))},
               {"am_name", vt::value("PARTY " + std::to_string(i + 1))},
               {"am_town", vt::value("LUDHIANA")}};
  });
  // The column letter comes from i % 20: i = 1 gives G, i = 11 gives Q and i = 19 gives Y, while i
  // = 10 and i = 20 leave it blank. Items twenty apart therefore share a letter.
  fill_rows(year, "items", items, [](uint32_t i) {
    // Bill columns F to Y; every tenth item has none.
    return row{
        {"item_code", vt::value(item_code(i + 1))},
        {"item_desc", vt::value("ITEM " + std::to_string(i + 1))},
        {"item_grpcd", vt::value(code(i % 50 + 1))},
        {"item_rate4", vt::value(decimal(7))},
        {"item_oqty", vt::value(decimal(10))},
        {"item_opval", vt::value(decimal(80))},
        {"exl_col", vt::value(i % 10 ? std::string(1, static_cast<char>('F' + i % 20)) : "")}};
  });
  const date start(2024, 4, 1);
  // Bills are spread evenly in number order over 365 days: bill 1 falls on 1 April 2024, and i =
  // 49,999 gives day 364, which is 31 March 2025. Every fiftieth bill is cancelled, 1,000 in all,
  // and since those have an even i they are all of kind B with a discount of 2.
  fill_rows(year, "billmst", bills, [&](uint32_t i) {
    return row{{"im_vr", vt::value("S")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(start + static_cast<long>(i * 365ull / bills))},
               {"im_ccode", vt::value(code(i % parties + 2))},
               {"im_agcode", vt::value(code(1))},
               {"im_bc", vt::value(i % 2 ? "C" : "B")},
               {"im_cancel", vt::value(i % 50 ? "" : "Y")},
               {"im_disc1", vt::value(decimal(i % 2 ? 0 : 2))},
               {"im_tax", vt::value(decimal(4))},
               {"im_net_amt", vt::value(decimal(94))},
               {"im_txb_amt", vt::value(decimal(80))}};
  });
  fill_rows(year, "billdata", lines, [&](uint32_t i) {
    const uint32_t b = i / per_bill;
    // The step of 7 shares no factor with 1,000 or 5,000, so the lines pass through every sold
    // item before one repeats: with 1,000 sold, each item gets 200 lines. Every ninth line has a
    // zero amount, and the first line of each bill has a pack of 6.
    return row{{"id_vr", vt::value("S")},
               {"id_num", vt::value(decimal(static_cast<long long>(b + 1)))},
               {"id_date", vt::value(start + static_cast<long>(b * 365ull / bills))},
               {"id_ccode", vt::value(code(b % parties + 2))},
               {"id_icode", vt::value(item_code(i * 7 % sold + 1))},
               {"id_qty", vt::value(decimal(2))},
               {"id_rate", vt::value(decimal(10))},
               {"id_amt", vt::value(decimal(i % 9 ? 20 : 0))},
               {"id_pack", vt::value(decimal(i % 4 ? 0 : 6))},
               {"id_cancel", vt::value(b % 50 ? "" : "Y")}};
  });
  // Every fifth note is a D and the others are C, which makes 10,000 and 40,000. The step of 3
  // gives each of the 5,000 items ten notes.
  fill_rows(year, "srdata", notes, [&](uint32_t i) {
    return row{{"id_vr", vt::value(i % 5 ? "C" : "D")},
               {"id_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"id_date", vt::value(start + static_cast<long>(i * 365ull / notes))},
               {"id_ccode", vt::value(code(i % parties + 2))},
               {"id_icode", vt::value(item_code(i * 3 % items + 1))},
               {"id_qty", vt::value(decimal(1))},
               {"id_amt", vt::value(decimal(10))}};
  });
  fill_rows(year, "purdata", purchases, [&](uint32_t i) {
    // Four lines share a purchase number, but party and date go by the line: the four lines of
    // number 1 are of parties code(2) to code(5). The step of 11 gives each item 20 lines.
    return row{{"id_vr", vt::value("P")},
               {"id_num", vt::value(decimal(static_cast<long long>(i / 4 + 1)))},
               {"id_date", vt::value(start + static_cast<long>(i * 365ull / purchases))},
               {"id_ccode", vt::value(code(i % parties + 2))},
               {"id_icode", vt::value(item_code(i * 11 % items + 1))},
               {"id_qty", vt::value(decimal(5))},
               {"id_rate", vt::value(decimal(8))},
               {"id_amt", vt::value(decimal(40))}};
  });
  // The tags are made after the fills, when the tables hold all their rows.
  for (const char* t : {"actmst", "items", "agtmst", "billdata", "billmst", "srdata", "purdata"})
    vemo::bench::index_tags(prog, year, t);
  // Written last, so a run stopped halfway leaves no marker and the next one starts again from an
  // empty folder.
  std::ofstream(prog / "done") << "ok";
  return prog;
}

// 80 parties and 1,000 items (the workbooks); 2,000 parties and 5,000 items.
const fs::path& narrow() {
  // Built on the first call and kept for the process. The benchmarks call this before their timed
  // loop, so the fill is not measured.
  static const fs::path p = make_year("vemo_salewb_bench_80", 80, 1000);
  return p;
}
const fs::path& wide() {
  static const fs::path p = make_year("vemo_salewb_bench_2000", 2000, items);
  return p;
}

// The session is opened on the program folder and then pointed at the year by a path relative to
// it, which must match the ABC/2024 folder that make_year creates.
std::unique_ptr<vt::session> session(const fs::path& prog) {
  auto s = std::make_unique<vt::session>(prog.string());
  s->set_path("ABC/2024");
  return s;
}

// The macro has to be a string literal, as it is joined to the next one at compile time. The
// closing slash is needed because template names are appended directly.
const std::string tpl_dir = VEMO_SOURCE_DIR "/layouts/";

void BM_itmpty(benchmark::State& st) {
  auto s = session(narrow());
  vemo::runtime::context ctx;
  const std::string out = (narrow() / "Stocklist.xlsx").string();
  const date from(2024, 4, 1), to(2025, 3, 31);
  for (auto _ : st) {
    // Reading the matrix and writing its workbook are timed together. Each pass writes to the same
    // output path.
    const ss::itmpty_matrix m = ss::itmpty_report(*s, from, to);
    ss::itmpty_workbook(m, ctx, from, to, tpl_dir + "myxls.xlsx", out);
    st.counters["parties"] = static_cast<double>(m.parties.size());
    st.counters["items"] = static_cast<double>(m.items.size());
  }
}
BENCHMARK(BM_itmpty)->Unit(benchmark::kMillisecond)->Iterations(3);

// 5,000 bills of the first five weeks, both workbooks.
void BM_tracking(benchmark::State& st) {
  auto s = session(narrow());
  vemo::runtime::context ctx;
  // Adding 36 days gives 7 May 2024. With both end days counted that is 37 days, or 5,069 bills
  // including the cancelled ones (i up to 5,068); the counter shows how many the report took.
  const date from(2024, 4, 1), to = from + 36;
  for (auto _ : st) {
    // The report is read once per pass and both workbooks are written from the same book, so the
    // time covers one read and two writes.
    const ss::tracking_book b = ss::tracking_report(*s, from, to, true);
    ss::tracking_bill_workbook(b, ctx, from, tpl_dir + "tracking.xlsx",
                               (narrow() / "Saletrack.xlsx").string());
    ss::tracking_party_workbook(b, tpl_dir + "monreport.xlsx",
                                (narrow() / "monreport.xlsx").string());
    st.counters["bills"] = static_cast<double>(b.bills.size());
  }
}
BENCHMARK(BM_tracking)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_pfrep(benchmark::State& st) {
  auto s = session(wide());
  // The record count is handed to DoNotOptimize so that the compiler can't drop the report as
  // unused work.
  for (auto _ : st)
    benchmark::DoNotOptimize(
        sa::pfrep_report(*s, {date(2024, 4, 1), date(2025, 3, 31), ""}).reccount());
}
BENCHMARK(BM_pfrep)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_itmpf(benchmark::State& st) {
  auto s = session(wide());
  for (auto _ : st)
    benchmark::DoNotOptimize(
        sa::itmpf_report(*s, {date(2024, 4, 1), date(2025, 3, 31), "", st.range(0) == 1})
            .reccount());
}
// DenseRange runs the benchmark once with 0 and once with 1, which turns the report's last option
// off and then on; the two appear as separate results.
BENCHMARK(BM_itmpf)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_airbill(benchmark::State& st) {
  auto s = session(wide());
  // This report takes no dates, only the amount of 1,000 and a flag, and runs over the year of
  // 2,000 parties.
  for (auto _ : st)
    benchmark::DoNotOptimize(sa::airbill_report(*s, decimal(1000), false).reccount());
}
BENCHMARK(BM_airbill)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
