// The stock ledger of all items written and loaded into cb, the packing-wise
// stock summary, the party-wise sale and purchase and the transfer of an item of
// 100,000 rows and lines, over 20,000 items, 2,000 parties and a year of a
// million stock rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "fill_rows.h"
#include "platform/report_text.h"
#include "runtime/context.h"
#include "stock/entry/itemtrf.h"
#include "stock/reports/stkrep2.h"
#include "stock/reports/stkrep3.h"
#include "stock/reports/stksum2.h"
#include "table/session.h"
#include "year_tables.h"
#ifdef VEMO_BENCH_CB
#include "stock/reports/forms/stkrep2.h"
#endif

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace sr = vemo::stock::reports;
using vemo::base::date;
using vemo::base::decimal;

namespace {

// The counts tie the fills together: groups and parties are used as remainders when items and
// stock rows are given their codes, so a code picked that way always has its master row.
constexpr uint32_t rows = 1000000;
constexpr int items = 20000;
constexpr int groups = 20;
constexpr int parties = 2000;
using row = std::vector<std::pair<std::string, vt::value>>;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_stkrep2_bench";
}
fs::path year() { return program() / "ABC/2024"; }
using vemo::bench::code;
using vemo::bench::item_code;

void make_year() {
  static bool made = false;
  // One year serves all the benchmarks in the process, so what one of them changes, the later ones
  // see. The folder is deleted at the start of each process.
  if (made) return;
  made = true;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_table(
      year(), "actmst",
      {C{"am_code", 'C', 4}, C{"am_name", 'C', 50}, C{"am_type", 'C', 4}, C{"am_town", 'C', 20}});
  // Created and indexed but never filled.
  vemo::bench::create_table(
      year(), "vou_trn",
      {C{"vou_date", 'D'}, C{"vou_type", 'C', 2}, C{"vou_no", 'N', 6}, C{"vou_tct", 'C', 1},
       C{"vou_acode", 'C', 4}, C{"vou_scode", 'C', 4}, C{"vou_supp", 'C', 4}});
  vemo::bench::create_table(year(), "billdata",
                            {C{"id_vr", 'C', 1}, C{"id_num", 'N', 6}, C{"id_date", 'D'},
                             C{"id_icode", 'C', 4}, C{"id_qty", 'N', 12, 3}});
  vemo::bench::create_table(year(), "grp_mst", {C{"group_code", 'C', 4}, C{"group_name", 'C', 30}});
  vemo::bench::create_table(
      year(), "mr_trn",
      {C{"mrt_num", 'N', 6}, C{"mrt_date", 'D'}, C{"mrt_type", 'C', 2}, C{"mrt_vr", 'C', 1},
       C{"mrt_io", 'C', 1}, C{"mrt_acode", 'C', 4}, C{"mrt_icode", 'C', 4},
       C{"mrt_qty", 'N', 12, 3}, C{"mrt_free", 'N', 5, 2}, C{"mrt_rate", 'N', 11, 4},
       C{"mrt_amt", 'N', 12, 2}, C{"mrt_idesc", 'C', 100}, C{"mrt_nart", 'C', 150},
       C{"mrt_stkdt", 'D'}, C{"mrt_sptag", 'C', 2}, C{"mrt_stktag", 'C', 2}});
  vemo::bench::create_table(
      year(), "items",
      {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}, C{"item_short", 'C', 10},
       C{"item_grpcd", 'C', 4}, C{"item_size", 'C', 10}, C{"item_rate", 'N', 10, 2},
       C{"item_rate4", 'N', 10, 2}, C{"item_mrp", 'N', 10, 2}, C{"item_oqty", 'N', 10, 3},
       C{"item_opval", 'N', 12, 2}, C{"item_pack", 'N', 10, 3}, C{"showstk", 'C', 1},
       C{"item_add", 'N', 12, 3}, C{"item_sale", 'N', 12, 3}, C{"item_fsale", 'N', 10, 2},
       C{"item_cls", 'N', 12, 3}});
  fill_rows(year(), "actmst", parties, [](uint32_t i) {
    // Party types alternate: odd codes, from an even i, are 0602 and even codes are 1004.
    return row{{"am_code", vt::value(code(i + 1))},
               {"am_name", vt::value("PARTY " + std::to_string(i + 1))},
               {"am_type", vt::value(i % 2 ? "1004" : "0602")}};
  });
  // The sale lines of item 1: 50,000.
  fill_rows(year(), "billdata", 50000, [](uint32_t i) {
    // Every line is of item 1, which gives the transfer its 50,000 sale lines. The dates stay
    // within the first 300 days, inside the range the transfer is given.
    return row{{"id_vr", vt::value("G")},
               {"id_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"id_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 300))},
               {"id_icode", vt::value(item_code(1))},
               {"id_qty", vt::value(decimal(1))}};
  });
  fill_rows(year(), "grp_mst", groups, [](uint32_t i) {
    return row{{"group_code", vt::value(code(i + 1))},
               {"group_name", vt::value("GROUP " + std::to_string(i + 1))}};
  });
  // Items go round the 20 groups in turn, 1,000 to each.
  fill_rows(year(), "items", items, [](uint32_t i) {
    return row{{"item_code", vt::value(item_code(i + 1))},
               {"item_desc", vt::value("ITEM " + std::to_string(i + 1))},
               {"item_grpcd", vt::value(code(i % groups + 1))},
               {"item_oqty", vt::value(decimal(100))},
               {"item_rate4", vt::value(decimal(8))},
               {"item_pack", vt::value(decimal(12))}};
  });
  fill_rows(year(), "mr_trn", rows, [](uint32_t i) {
    // A twentieth of the rows go to item 1 (with its sale lines, 100,000 to move).
    const long long item = i % 20 == 0 ? 1 : static_cast<long long>(i % (items - 1)) + 2;
    // The remainder by 19,999 plus 2 gives items 2 to 20,000, so only the multiples of 20 reach
    // item 1. For example, i = 20 is item 1, i = 21 is item 23 and i = 19,999 is item 2.
    row r = vemo::bench::stock_row(i, item_code(item), i % 7 + 1);
    // The party is added here to the row that stock_row returns. Rows of item 1 have an i
    // divisible by 20, so they fall on only 100 of the 2,000 parties: code(1), code(21) and so on
    // to code(1981), all of type 0602.
    r.emplace_back("mrt_acode", vt::value(code(i % parties + 1)));
    return r;
  });
  for (const char* t : {"actmst", "vou_trn", "billdata", "grp_mst", "mr_trn", "items"})
    vemo::bench::index_tags(program(), year(), t);
  // Set inside the guarded part, once per process; it holds for every benchmark after that,
  // whichever of them builds the year.
  vemo::base::set_report_folder(program() / "reports");
}

std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  return s;
}

// Argument 0 times the ledger's text alone, and argument 1 times the text and its loading into cb.
// The difference between the two results is the cost of the load. Which loading code runs is
// settled at build time by VEMO_BENCH_CB.
void BM_stock_ledger_all_items(benchmark::State& st) {
  make_year();
  auto s = session();
  sr::ledger_options o;
  o.from = date(2024, 4, 1);
  o.to = date(2025, 3, 31);
  o.org_name = "ABC TRADERS";
  for (auto _ : st) {
#ifdef VEMO_BENCH_CB
    if (st.range(0) == 0) {  // the text alone
      sr::stkrep2(*s, o);
      continue;
    }
    // As the screen has it.
    vt::area& cb = sr::ledger_cb(*s, o);
    // In this build ledger_cb is timed in place of the direct stkrep2 call, not after it.
    benchmark::DoNotOptimize(cb.reccount());
#else
    // The report comes back as the path of its text file, which the load below reads line by line.
    const fs::path file = sr::stkrep2(*s, o);
    if (st.range(0) == 0) continue;  // the text alone
    // Without the forms: the lines cut into cb's columns as the viewer's load does.
    vt::structure l;
    // The widths must agree with the offsets cut below: 106 + 6 + 8 + 2 + 11 = 133 characters,
    // with columns starting at 0, 106, 112, 120 and 122. A change in the width of one moves the
    // start of those after it.
    l.add("narr", 'C', 106);
    l.add("vno", 'N', 6);
    l.add("vdt", 'D', 8);
    l.add("vtyp", 'C', 2);
    l.add("bal", 'N', 11, 3);
    vt::area& cb = s->create_cursor("cb", l);
    for (const std::string& line : vemo::platform::read_report_lines(file.string())) {
      // substr throws when the start lies past the end of the string, so a short line gives an
      // empty part instead. A line of 110 characters gives four characters for vno and nothing for
      // vdt and the columns after it.
      auto part = [&](size_t at, size_t n) {
        return at < line.size() ? line.substr(at, n) : std::string();
      };
      // The part is padded to eight characters because a short line may give fewer. Text that is
      // no date gives no value, and the row then gets an empty date.
      const auto day = date::parse_ymd(vemo::base::padr(part(112, 8), 8));
      cb.append({{"narr", vt::value(part(0, 106))},
                 {"vno", vt::value(decimal::val(part(106, 6)))},
                 {"vdt", vt::value(day ? *day : date())},
                 {"vtyp", vt::value(part(120, 2))},
                 {"bal", vt::value(decimal::val(part(122, 11)))}});
    }
    benchmark::DoNotOptimize(cb.reccount());
#endif
  }
}
// Two results, one per argument, each over three passes.
BENCHMARK(BM_stock_ledger_all_items)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_stksum2(benchmark::State& st) {
  make_year();
  auto s = session();
  vemo::runtime::context ctx;
  ctx.company.org_name = "ABC TRADERS";
  // The summary takes its dates and choices from the context and not from an options struct, so
  // they have to be set before the call.
  ctx.doc.fdt = date(2024, 4, 1);
  ctx.doc.tdt = date(2025, 3, 31);
  ctx.report.choice = 5;
  ctx.report.choice2 = 1;
  ctx.report.choice4 = 1;
  for (auto _ : st) {
    // The summary gets only the session and the context, so its cursor stk is made beforehand
    // under that name. It is made anew in each pass, and that small cost is part of the time.
    vt::structure l;
    // Each tuple is name, type, width and decimals, in the order that add takes them.
    for (auto [n, t, w, dec] :
         std::vector<std::tuple<const char*, char, int, int>>{{"sno", 'N', 4, 0},
                                                              {"iname", 'C', 60, 0},
                                                              {"rate", 'N', 10, 2},
                                                              {"stkqty", 'N', 12, 3},
                                                              {"stkval", 'N', 12, 2},
                                                              {"stkcase", 'N', 8, 2},
                                                              {"icode", 'C', 4, 0},
                                                              {"tag", 'C', 1, 0},
                                                              {"nick", 'C', 12, 0},
                                                              {"opqty", 'N', 12, 3},
                                                              {"purqty", 'N', 12, 3},
                                                              {"purval", 'N', 12, 2},
                                                              {"saleqty", 'N', 12, 3},
                                                              {"saleval", 'N', 12, 2},
                                                              {"purconv", 'N', 10, 3},
                                                              {"saleconv", 'N', 10, 3},
                                                              {"loose", 'N', 10, 2},
                                                              {"packing", 'N', 11, 4}})
      l.add(n, t, w, dec);
    // This has to come before the summary is called.
    s->create_cursor("stk", l);
    sr::stksum2(*s, ctx);
  }
}
BENCHMARK(BM_stksum2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_stkrep3(benchmark::State& st) {
  make_year();
  auto s = session();
  sr::party_options o;
  o.from = date(2024, 4, 1);
  o.to = date(2025, 3, 31);
  o.org_name = "ABC TRADERS";
  // Only the options built above go in, so each pass does the same work on the same rows.
  for (auto _ : st) benchmark::DoNotOptimize(sr::stkrep3(*s, o));
}
BENCHMARK(BM_stkrep3)->Unit(benchmark::kMillisecond)->Iterations(3);

// Item 1 to item 20,001 and back: its 50,000 stock rows and 50,000 sale lines.
void BM_itemtrf_100000(benchmark::State& st) {
  make_year();
  auto s = session();
  vemo::runtime::context ctx;
  ctx.company.org_stk = "Y";
  // The target code is one past the last item filled, so it has no row in items and no stock rows
  // or sale lines of its own that could mix with those moved.
  vemo::stock::entry::item_transfer t{item_code(1), item_code(items + 1), date(2024, 4, 1),
                                      date(2025, 3, 31)};
  for (auto _ : st) {
    benchmark::DoNotOptimize(vemo::stock::entry::transfer_item(*s, ctx, t));
    // Swapping the codes makes the next pass move the same rows back. Without it the second pass
    // would look for rows under a code that the first had emptied.
    std::swap(t.old_code, t.new_code);
  }
}
// The count must stay even, so that the last pass brings the rows back to item 1: two passes are
// one trip out and one back.
BENCHMARK(BM_itemtrf_100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
