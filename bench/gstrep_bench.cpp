// The GST item report over a year: 5,000 items in 50 groups, 500,000 sale lines
// (100 an item, one in fifty cancelled), 2,000 credit and debit notes with two
// lines each. One step is the whole year's report with the notes, every group
// taken. It should take under two seconds.
//
// The folder is written once to $TMPDIR/vemo_gstrep_bench and reused.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/open.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "fill_rows.h"
#include "year_tables.h"
#include "gst/reports/itemgst.h"
#include "table/expr.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vg = vemo::gst;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t items = 5000;
constexpr uint32_t groups = 50;
constexpr uint32_t lines = 500000;
constexpr uint32_t notes = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_gstrep_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void create(const std::string& name, const std::vector<vd::column>& cols) {
  vemo::bench::create_table(year(), name, cols);
}

// The re-indexing's tags `wanted` of the table.
void index(const std::string& name, std::initializer_list<std::string_view> wanted) {
  vemo::bench::index_tags(program(), year(), name, wanted);
}

// Spreads n rows evenly over the year. With i below n the result is at most 364 days on, 31 March
// 2025, the last day the report asks for; i equal to n would fall outside it. Note 1,000 of 2,000
// gives 182 days, 30 September.
vt::date day_of(uint32_t i, uint32_t n) {
  return vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / n);
}

void ensure_folder() {
  // The marker is written after the last table and its tags, so a folder without it counts as half
  // built and is made anew. Changed sizes or columns take effect once the folder is deleted.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  create("grp_mst", {{"group_code", 'C', 4}, {"group_name", 'C', 30}, {"grp_yn", 'C', 1}});
  create("items", {{"item_code", 'C', 4},
                   {"item_desc", 'C', 60},
                   {"item_grpcd", 'C', 4},
                   {"adl_tax", 'N', 5, 2}});
  create("billdata", {{"id_vr", 'C', 1},
                      {"id_num", 'N', 5},
                      {"id_date", 'D'},
                      {"id_icode", 'C', 4},
                      {"id_cancel", 'C', 1},
                      {"id_qty", 'N', 10, 3},
                      {"id_rate", 'N', 11, 4},
                      {"id_free", 'N', 10, 3},
                      {"id_taxable", 'N', 12, 2},
                      {"id_sgstamt", 'N', 11, 2},
                      {"id_cgstamt", 'N', 11, 2},
                      {"id_igstamt", 'N', 11, 2},
                      {"id_agstamt", 'N', 11, 2},
                      {"id_extcess", 'N', 12, 2}});
  create("srmst", {{"im_vr", 'C', 1},
                   {"im_num", 'N', 5},
                   {"im_date", 'D'},
                   {"im_sltype", 'C', 3},
                   {"schg_amt", 'N', 10, 2}});
  create("srdata", {{"id_vr", 'C', 1},
                    {"id_num", 'N', 5},
                    {"id_date", 'D'},
                    {"id_cancel", 'C', 1},
                    {"id_icode", 'C', 4},
                    {"id_amt", 'N', 12, 2},
                    {"id_taxamt", 'N', 12, 2},
                    {"id_qty", 'N', 10, 3},
                    {"id_rate", 'N', 11, 4}});
  create("invsetup", {{"sl_code", 'C', 3}, {"sc", 'C', 1}});
  fill_rows(year(), "invsetup", 1, [](uint32_t) {
    return vt::changes{{"SL_CODE", vt::value("GTX")}, {"SC", vt::value("S")}};
  });
  fill_rows(year(), "grp_mst", groups, [](uint32_t i) {
    // Names run against the codes: the first group is named with 50, the last with 1. A report in
    // name order therefore cannot simply follow the records.
    return vt::changes{{"GROUP_CODE", vt::value(code(i + 1))},
                       {"GROUP_NAME", vt::value("GROUP " + code(groups - i))}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    // 7919 shares no factor with 5,000, so the descriptions are a shuffle of 0 to 4,999 with none
    // repeated: row 1 gets 2919, row 2 gets 838. A number of items divisible by 7919 would bring
    // repeats.
    return vt::changes{{"ITEM_CODE", vt::value(code(i + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + code((i * 7919) % items))},
                       {"ITEM_GRPCD", vt::value(code(i % groups + 1))},
                       {"ADL_TAX", vt::value(vt::decimal(1))}};
  });
  // Cancelling goes by item, since 50 divides 5,000: items 1, 51, 101 and so on, the 100 items of
  // the first group, have all their lines cancelled and the other items none. Likewise the rate is
  // 0 on all lines of every tenth item, while their taxable amount stays 100.
  fill_rows(year(), "billdata", lines, [](uint32_t i) {
    // Five lines in a row share a bill number, which wraps after 99,999, so the last five lines
    // are number 1 again, on 31 March. An item returns every 5,000 lines, which spreads its lines
    // over the year.
    return vt::changes{{"ID_VR", vt::value("G")},
                       {"ID_NUM", vt::value(static_cast<int>(i / 5 % 99999) + 1)},
                       {"ID_DATE", vt::value(day_of(i, lines))},
                       {"ID_ICODE", vt::value(code(i % items + 1))},
                       {"ID_CANCEL", vt::value(i % 50 == 0 ? "Y" : "")},
                       {"ID_QTY", vt::value(vt::decimal(2))},
                       {"ID_RATE", vt::value(vt::decimal(i % 10 ? 50 : 0))},
                       {"ID_FREE", vt::value(vt::decimal::parse("0.5"))},
                       {"ID_TAXABLE", vt::value(vt::decimal(100))},
                       {"ID_SGSTAMT", vt::value(vt::decimal::parse("2.50"))},
                       {"ID_CGSTAMT", vt::value(vt::decimal::parse("2.50"))},
                       {"ID_AGSTAMT", vt::value(vt::decimal(1))},
                       {"ID_EXTCESS", vt::value(vt::decimal::parse("0.25"))}};
  });
  fill_rows(year(), "srmst", notes, [](uint32_t i) {
    // Credit and debit notes alternate and are numbered apart, 1 to 1,000: rows 0 to 3 are C 1, D
    // 1, C 2, D 2. A number therefore means one note only together with its kind.
    return vt::changes{{"IM_VR", vt::value(i % 2 ? "D" : "C")},
                       {"IM_NUM", vt::value(static_cast<int>(i / 2) + 1)},
                       {"IM_DATE", vt::value(day_of(i, notes))},
                       {"IM_SLTYPE", vt::value("GTX")},
                       {"SCHG_AMT", vt::value(vt::decimal(i % 3 ? 1 : 0))}};
  });
  fill_rows(year(), "srdata", notes * 2, [](uint32_t i) {
    // Rows 2n and 2n+1 are the lines of note n, with kind, number and date formed as in srmst so
    // that they match. Row 5 is note 2: C, number 2, 1 April, item 5 * 13 + 1 = 66. The factor 13
    // puts the 4,000 lines on 4,000 different items.
    const uint32_t n = i / 2;
    return vt::changes{{"ID_VR", vt::value(n % 2 ? "D" : "C")},
                       {"ID_NUM", vt::value(static_cast<int>(n / 2) + 1)},
                       {"ID_DATE", vt::value(day_of(n, notes))},
                       {"ID_ICODE", vt::value(code((i * 13) % items + 1))},
                       {"ID_AMT", vt::value(vt::decimal(40))},
                       {"ID_TAXAMT", vt::value(vt::decimal::parse("2.05"))},
                       {"ID_QTY", vt::value(vt::decimal(1))},
                       {"ID_RATE", vt::value(vt::decimal(40))}};
  });
  index("grp_mst", {"group_name", "group_code"});
  index("items", {"item_code", "item_desc"});
  index("billdata", {"idicd", "idvrnum"});
  index("srdata", {"idvrnum"});
  std::ofstream(program() / "done") << "ok";
}

void BM_item_report(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // Opened once, before the loop, so that this opening is not timed.
  for (const char* t : {"grp_mst", "items", "billdata", "srmst", "srdata", "invsetup"})
    vd::open(s, t);
  vg::itemgst_request r;
  // The range covers the first and last day that day_of gives, so no line or note falls out by
  // date.
  r.from = vt::date(2024, 4, 1);
  r.to = vt::date(2025, 3, 31);
  uint32_t rows = 0;
  for (auto _ : state) {
    vt::area& top = vg::itemgst(s, r);
    // Set afresh on each run, not added up: the counter shows the rows of the last report.
    rows = top.reccount();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_item_report)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
