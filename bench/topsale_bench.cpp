// The ranked sale summaries and the month comparisons over two years of
// 200,000 bill lines each (50,000 bills), 5,000 items in 50 groups and 2,000
// parties: the group and party month comparisons (both years), the group-wise
// party-wise summary, the two-year party-wise top sale list and the two-year
// group-wise sale summary.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/open.h"
#include "fill_rows.h"
#include "runtime/context.h"
#include "salesreports/analysis/grpcomp.h"
#include "salesreports/analysis/grpptsum.h"
#include "salesreports/frame/last_year.h"
#include "salesreports/sale/grpsale.h"
#include "salesreports/sale/ptytop.h"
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

// bills is derived, so lines should stay a multiple of per_bill, or the last lines would refer to
// a bill that billmst lacks.
constexpr uint32_t lines = 200000, per_bill = 4, bills = lines / per_bill;
constexpr int items = 5000, groups = 50, parties = 2000;

// Writes one financial year, named by the calendar year it starts in, under prog/ABC. Both years
// get the same rows apart from their dates, so parties, items and groups match by code across the
// years.
void make_year(const fs::path& prog, int first) {
  const fs::path year = prog / "ABC" / std::to_string(first);
  fs::create_directories(year);
  using C = vd::column;
  vemo::bench::create_table(
      year, "actmst",
      {C{"am_code", 'C', 4}, C{"am_name", 'C', 50}, C{"am_town", 'C', 20}, C{"select", 'C', 1}});
  vemo::bench::create_table(
      year, "grp_mst", {C{"group_code", 'C', 4}, C{"group_name", 'C', 30}, C{"grp_yn", 'C', 1}});
  vemo::bench::create_table(year, "items",
                            {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60},
                             C{"item_grpcd", 'C', 4}, C{"item_disyn", 'C', 1}});
  vemo::bench::create_table(
      year, "billdata",
      {C{"id_vr", 'C', 1}, C{"id_sr", 'C', 1}, C{"id_num", 'N', 6}, C{"id_date", 'D'},
       C{"id_ccode", 'C', 4}, C{"id_icode", 'C', 4}, C{"id_qty", 'N', 12, 3},
       C{"id_free", 'N', 10, 3}, C{"id_amt", 'N', 12, 2}, C{"id_cancel", 'C', 1}});
  vemo::bench::create_table(
      year, "billmst",
      {C{"im_vr", 'C', 1}, C{"im_sr", 'C', 1}, C{"im_num", 'N', 6}, C{"im_date", 'D'},
       C{"im_ccode", 'C', 4}, C{"im_cancel", 'C', 1}, C{"im_disc1", 'N', 5, 2},
       C{"im_disc2", 'N', 5, 2}, C{"im_txb_amt", 'N', 12, 2}, C{"im_net_amt", 'N', 12, 2},
       C{"im_dis1amt", 'N', 12, 2}});
  fill_rows(year, "grp_mst", groups, [](uint32_t i) {
    return row{{"group_code", vt::value(code(i + 1))},
               {"group_name", vt::value("GROUP " + std::to_string(i + 1))},
               {"grp_yn", vt::value("Y")}};
  });
  fill_rows(year, "actmst", parties, [](uint32_t i) {
    return row{{"am_code", vt::value(code(i + 1))},
               {"am_name", vt::value("PARTY " + std::to_string(i + 1))},
               {"am_town", vt::value("LUDHIANA")}};
  });
  // A group has 100 items. As 50 divides by 10, the N marks fill whole groups instead of
  // spreading: groups 1, 11, 21, 31 and 41 have it on all their items, the others on none.
  fill_rows(year, "items", items, [](uint32_t i) {
    return row{{"item_code", vt::value(item_code(i + 1))},
               {"item_desc", vt::value("ITEM " + std::to_string(i + 1))},
               {"item_grpcd", vt::value(code(i % groups + 1))},
               {"item_disyn", vt::value(i % 10 ? "" : "N")}};
  });
  const date start(first, 4, 1);
  // Dates rise with the bill number at about 137 bills a day: bill index 136 is still day 0, 137
  // is day 1 and 49999 is day 364. Every 50th bill is cancelled, 1,000 a year, and these always
  // fall on the same 40 parties (1, 51, 101 and so on), whose 25 bills are all cancelled.
  fill_rows(year, "billmst", bills, [&](uint32_t i) {
    return row{{"im_vr", vt::value("S")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(start + static_cast<long>(i * 365ull / bills))},
               {"im_ccode", vt::value(code(i % parties + 1))},
               {"im_cancel", vt::value(i % 50 ? "" : "Y")},
               {"im_disc1", vt::value(decimal(i % 2 ? 0 : 2))},
               {"im_txb_amt", vt::value(decimal(80))},
               {"im_net_amt", vt::value(decimal(94))}};
  });
  fill_rows(year, "billdata", lines, [&](uint32_t i) {
    // Date, party and cancel mark are worked out from the bill index with the same formulas as in
    // billmst, so a line agrees with its bill; a change to one has to be made in the other. Items
    // step by 7, which shares no factor with 5,000, so all items are reached, 40 lines each: the
    // first bill has items 1, 8, 15 and 22. Every ninth line has a zero amount.
    const uint32_t b = i / per_bill;
    return row{{"id_vr", vt::value("S")},
               {"id_num", vt::value(decimal(static_cast<long long>(b + 1)))},
               {"id_date", vt::value(start + static_cast<long>(b * 365ull / bills))},
               {"id_ccode", vt::value(code(b % parties + 1))},
               {"id_icode", vt::value(item_code(i * 7 % items + 1))},
               {"id_qty", vt::value(decimal(2))},
               {"id_amt", vt::value(decimal(i % 9 ? 20 : 0))},
               {"id_cancel", vt::value(b % 50 ? "" : "Y")}};
  });
  for (const char* t : {"actmst", "grp_mst", "items", "billdata", "billmst"})
    vemo::bench::index_tags(prog, year, t);
}

// The tables outlive the process: the static avoids a second check within a run, and the done file
// lets later runs reuse the folder. After a change to make_year the folder must be deleted by
// hand, or the old rows are measured.
const fs::path& two_years() {
  static const fs::path p = [] {
    const fs::path prog = vemo::bench::program_folder("vemo_topsale_bench");
    if (!fs::exists(prog / "done")) {
      fs::remove_all(prog);
      make_year(prog, 2023);
      make_year(prog, 2024);
      // Written last, so a build that stopped halfway leaves no marker and is wiped and redone at
      // the next start.
      std::ofstream(prog / "done") << "ok";
    }
    return prog;
  }();
  return p;
}

// The first call also builds the tables if needed, through two_years. Sessions start on the later
// year; the earlier one is reached by path or by two_passes.
std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(two_years().string());
  s->set_path("ABC/2024");
  return s;
}

// Company code and year text are what BM_comparison hands to last_year to find the previous year.
vemo::runtime::context year_context() {
  vemo::runtime::context ctx;
  ctx.company.org_code = "ABC";
  ctx.year.org_fy = "2024-2025";
  return ctx;
}

// The previous year's pass, then the open year's, as a two-year run makes them.
template <class Pass>
void two_passes(vt::session& s, Pass&& pass) {
  // Tables left open from the later year, such as those of the previous iteration, are closed
  // before the path moves, so that the pass opens its tables in the earlier folder.
  s.close_all();
  s.set_path("ABC/2023");
  pass();
  // The same again for the way back. The session ends on the later year, where it started.
  s.close_all();
  s.set_path("ABC/2024");
  pass();
}

// One range over both years, handed unchanged to the two passes, so the folder a pass reads
// decides which year it sees.
const date from(2023, 4, 1), to(2025, 3, 31);

// "All" groups in both years (the group-wise sale blanks the marks it read).
void mark_all(vt::session& s) {
  // Full relative paths reach both years without moving the session's own path. The alias is
  // closed in each round so that it is free for the next folder.
  for (const char* folder : {"ABC/2023/", "ABC/2024/"}) {
    ss::mark_all_groups(s.use(std::string(folder) + "grp_mst", "all_grp"));
    s.close("all_grp");
  }
}

void BM_comparison(benchmark::State& st) {
  auto s = session();
  const auto ctx = year_context();
  // Found once before the loop, so the lookup is not part of the measured time. Argument 0
  // compares groups and 1 parties.
  const std::string last = vemo::salesreports::frame::last_year(ctx, *s);
  const auto kind = st.range(0) ? sa::comparison::party : sa::comparison::group;
  for (auto _ : st) benchmark::DoNotOptimize(sa::month_comparison(*s, {kind, 1, last}).reccount());
}
BENCHMARK(BM_comparison)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_grpptsum(benchmark::State& st) {
  auto s = session();
  // The marks live in the stored tables, which survive between runs, so an earlier group-wise sale
  // may have blanked them; they are set again before timing starts.
  mark_all(*s);
  for (auto _ : st)
    benchmark::DoNotOptimize(
        sa::grpptsum(*s, {date(2024, 4, 1), date(2025, 3, 31), false}).topitem);
}
BENCHMARK(BM_grpptsum)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ptytop_two_years(benchmark::State& st) {
  auto s = session();
  mark_all(*s);
  for (auto _ : st) {
    // Declared inside the loop so that each iteration starts empty. Both passes fill the same
    // rows, and write_topitem turns them into the result after the second.
    ss::top_rows rows;
    two_passes(*s, [&] { ss::party_sale_pass(*s, {from, to, false}, rows); });
    benchmark::DoNotOptimize(ss::write_topitem(*s, rows).reccount());
  }
}
BENCHMARK(BM_ptytop_two_years)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_grpsale_two_years(benchmark::State& st) {
  auto s = session();
  for (auto _ : st) {
    ss::top_rows rows;
    two_passes(*s, [&] { ss::grpsale_pass(*s, {from, to, false}, rows); });
    benchmark::DoNotOptimize(ss::write_topitem(*s, rows).reccount());
  }
}
BENCHMARK(BM_grpsale_two_years)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
