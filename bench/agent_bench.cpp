// The agent commission report with item detail and the agent bag commission
// text report over a year of 200,000 bills, 600,000 lines, 300 agents and
// 20,000 bag returns.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/paths.h"
#include "fill_rows.h"
#include "runtime/context.h"
#include "salesreports/agent/agentrep.h"
#include "salesreports/agent/text_reports.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace ag = vemo::salesreports::agent;
using vemo::base::date;
using vemo::base::decimal;
using vemo::bench::code;

namespace {

using row = std::vector<std::pair<std::string, vt::value>>;
// Writes a year of bills, bill lines, bag returns and masters to a temporary folder, then times
// the agent commission report with and without item detail and the bag commission text report.
// Each benchmark first calls make_year, which does its work once per process, then opens its own
// session on the folder. The row formulas depend on these constants and on each other: lines must
// repeat their bill's key, and codes must stay within the masters. Changing one count changes how
// rows are shared out among agents, parties and items.
constexpr uint32_t bills = 200000, lines_per_bill = 3, agents = 300, returns = 20000, items = 500;

// Three kinds of bills, each numbered from 1.
const char* kind(uint32_t bill) { return bill % 3 == 0 ? "S" : bill % 3 == 1 ? "G" : "B"; }

// Falls back to /tmp when TMPDIR is not set. make_year deletes this folder with all its content,
// so nothing else may be kept in it.
fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_agent_bench";
}
// The same relative path is given to set_path in session(); the two must change together.
fs::path year() { return program() / "ABC/2024"; }

// The tables are rebuilt in every process, so edits to the data take effect on the next run. The
// flag is set before the work starts, so a build that throws is not tried again by the next
// benchmark.
void make_year() {
  static bool made = false;
  if (made) return;
  made = true;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_table(
      year(), "agtmst", {C{"agt_code", 'C', 4}, C{"agt_name", 'C', 35}, C{"agt_intt", 'N', 6, 3}});
  vemo::bench::create_table(year(), "actmst",
                            {C{"am_code", 'C', 4}, C{"am_name", 'C', 60}, C{"am_town", 'C', 35}});
  vemo::bench::create_table(year(), "items", {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}});
  vemo::bench::create_table(
      year(), "billmst",
      {C{"im_vr", 'C', 1}, C{"im_sr", 'C', 1}, C{"im_num", 'N', 6}, C{"im_date", 'D'},
       C{"im_ccode", 'C', 4}, C{"im_agcode", 'C', 4}, C{"im_cancel", 'C', 1},
       C{"im_agtcom", 'N', 6, 3}, C{"im_net_amt", 'N', 12, 2}, C{"im_txb_amt", 'N', 12, 2}});
  vemo::bench::create_table(year(), "billdata",
                            {C{"id_vr", 'C', 1}, C{"id_sr", 'C', 1}, C{"id_num", 'N', 6},
                             C{"id_date", 'D'}, C{"id_icode", 'C', 4}, C{"id_qty", 'N', 12, 3},
                             C{"id_rate", 'N', 10, 2}, C{"id_amt", 'N', 12, 2}});
  vemo::bench::create_table(year(), "bagretn",
                            {C{"r_date", 'D'}, C{"r_icode", 'C', 4}, C{"r_pcode", 'C', 4},
                             C{"r_acode", 'C', 4}, C{"r_bag", 'N', 5}});
  // This table gets no rows and is left out of the indexing loop at the end.
  vemo::bench::create_table(year(), "pt_it_rt",
                            {C{"code", 'C', 4}, C{"it_code", 'C', 4}, C{"comm", 'N', 8, 2}});
  // Codes start from code(1) here and in the other masters, which is why the rows below add 1
  // after taking the remainder.
  fill_rows(year(), "agtmst", agents, [](uint32_t i) {
    return row{{"agt_code", vt::value(code(i + 1))},
               {"agt_name", vt::value("AGENT " + std::to_string(i))},
               {"agt_intt", vt::value(decimal(1))}};
  });
  fill_rows(year(), "actmst", 2000, [](uint32_t i) {
    return row{{"am_code", vt::value(code(i + 1))},
               {"am_name", vt::value("PARTY " + std::to_string(i))},
               {"am_town", vt::value("TOWN")}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return row{{"item_code", vt::value(code(i + 1))},
               {"item_desc", vt::value("ITEM " + std::to_string(i))}};
  });
  // Three bills in a row share a number and differ in kind: rows 0, 1 and 2 are S 1, G 1 and B 1,
  // and row 3 is S 2. Dates run from 1 April 2024 to 31 March 2025 and start over, so every bill
  // lies in the period the reports ask for. Each agent gets 666 or 667 bills.
  fill_rows(year(), "billmst", bills, [](uint32_t i) {
    return row{{"im_vr", vt::value(kind(i))},
               {"im_num", vt::value(decimal(static_cast<long long>(i / 3 + 1)))},
               {"im_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 365))},
               {"im_ccode", vt::value(code(i % 2000 + 1))},
               {"im_agcode", vt::value(code(i % agents + 1))},
               {"im_net_amt", vt::value(decimal(11800))},
               {"im_txb_amt", vt::value(decimal(10000))}};
  });
  fill_rows(year(), "billdata", bills * lines_per_bill, [](uint32_t i) {
    const uint32_t b = i / lines_per_bill;
    return row{{"id_vr", vt::value(kind(b))},
               {"id_num", vt::value(decimal(static_cast<long long>(b / 3 + 1)))},
               {"id_date", vt::value(date(2024, 4, 1) + static_cast<long>(b % 365))},
               {"id_icode", vt::value(code(i % items + 1))},
               {"id_qty", vt::value(decimal(i % 7 ? 4 : -1))},
               {"id_rate", vt::value(decimal(50))},
               {"id_amt", vt::value(decimal(200))}};
  });
  // Two bags a row make 40,000 bags over the year.
  fill_rows(year(), "bagretn", returns, [](uint32_t i) {
    return row{{"r_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 365))},
               {"r_icode", vt::value(code(i % items + 1))},
               {"r_pcode", vt::value(code(i % 2000 + 1))},
               {"r_acode", vt::value(code(i % agents + 1))},
               {"r_bag", vt::value(decimal(2))}};
  });
  // Indexing comes after all the rows are in, once for each filled table.
  for (const char* t : {"agtmst", "actmst", "items", "billmst", "billdata", "bagretn"})
    vemo::bench::index_tags(program(), year(), t);
}

// Needs the folder that make_year creates, so the benchmarks call that first.
std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  return s;
}

void BM_agentrep_with_item_detail_200000_bills(benchmark::State& st) {
  make_year();
  auto s = session();
  for (auto _ : st) {
    // The agent list is made anew before each report, so its cost is part of the measured time.
    ag::agent_list(*s);
    auto& c = ag::agent_commission(
        *s, {date(2024, 4, 1), date(2025, 3, 31), false, ag::basis::sale_amount, true});
    benchmark::DoNotOptimize(c.reccount());
  }
}
BENCHMARK(BM_agentrep_with_item_detail_200000_bills)->Unit(benchmark::kMillisecond)->Iterations(3);

// Differs from the benchmark above only in the last flag, so the gap between the two figures is
// the cost of item detail.
void BM_agentrep_bills_only_200000_bills(benchmark::State& st) {
  make_year();
  auto s = session();
  for (auto _ : st) {
    ag::agent_list(*s);
    auto& c = ag::agent_commission(
        *s, {date(2024, 4, 1), date(2025, 3, 31), false, ag::basis::sale_amount, false});
    benchmark::DoNotOptimize(c.reccount());
  }
}
BENCHMARK(BM_agentrep_bills_only_200000_bills)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_agtrep3_bag_commission_200000_bills(benchmark::State& st) {
  make_year();
  auto s = session();
  vemo::runtime::context ctx;
  ctx.company.org_name = "ABC";
  ctx.company.org_prn = "TXT";
  // The report folder is a setting outside the session and the context, so it is pointed at the
  // bench's own folder before the report runs.
  vemo::base::set_report_folder(program());
  ag::agent_text_request r;
  r.fdt = date(2024, 4, 1);
  r.tdt = date(2025, 3, 31);
  r.com = true;
  for (auto _ : st) benchmark::DoNotOptimize(ag::agtrep3(*s, ctx, r));
}
// Three fixed rounds, as for the other two, keep a run over this much data short.
BENCHMARK(BM_agtrep3_bag_commission_200000_bills)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
