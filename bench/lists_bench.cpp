// The stock lists and the sales reports over a big year: the month-wise and
// minimum-level stock lists, the item-wise amounts and the MRP-wise sale list
// over 20,000 items, a million stock rows and 500,000 lines; the item-wise
// sale list (each grouping, one year and two) and the month-wise sale reports
// over 200,000 bill lines of 5,000 items and 2,000 parties.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "runtime/context.h"
#include "salesreports/sale/billitem.h"
#include "salesreports/sale/discrep.h"
#include "salesreports/sale/itmlist.h"
#include "salesreports/sale/monthly.h"
#include "salesreports/sale/pitlist.h"
#include "stock/lists/group_lists.h"
#include "stock/lists/item_amounts.h"
#include "stock/lists/level_lists.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace sl = vemo::stock::lists;
namespace ss = vemo::salesreports::sale;
using vemo::base::date;
using vemo::base::decimal;
using vemo::bench::code;
using vemo::bench::item_code;
using row = std::vector<std::pair<std::string, vt::value>>;

namespace {

// Each year gets its own folder name, because make_year() deletes the whole program folder it is
// given.
fs::path program(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / name;
}

std::vector<vd::column> line_columns(bool sale) {
  using C = vd::column;
  // Only the last column's name depends on the table: id_pcs in billdata, id_bags in the return
  // and purchase tables. The fill below leaves it unset in all four.
  return {C{"id_vr", 'C', 1},      C{"id_sr", 'C', 1},        C{"id_num", 'N', 6},
          C{"id_date", 'D'},       C{"id_ccode", 'C', 4},     C{"id_icode", 'C', 4},
          C{"id_qty", 'N', 12, 3}, C{"id_amt", 'N', 12, 2},   C{"id_taxable", 'N', 12, 2},
          C{"id_mrp", 'N', 10, 2}, C{"id_cancel", 'C', 1},    C{sale ? "id_pcs" : "id_bags", 'N', 5}};
}

// A year of `n_items` items in 20 groups, `n_rows` stock rows, `n_lines` lines
// spread over the line tables (sales mostly) and `n_parties` parties; with
// `numbers`, the lines' document numbers run 1 to `numbers` and again.
void make_year(const fs::path& prog, int n_items, uint32_t n_rows, uint32_t n_lines,
               int n_parties, uint32_t numbers = 0) {
  const fs::path year = prog / "ABC/2024";
  // Nothing is kept from an earlier run: the year is written afresh in each process that needs it.
  fs::remove_all(prog);
  fs::create_directories(year);
  using C = vd::column;
  vemo::bench::create_table(year, "actmst",
                            {C{"am_code", 'C', 4}, C{"am_name", 'C', 50}, C{"am_town", 'C', 20}});
  vemo::bench::create_table(year, "grp_mst", {C{"group_code", 'C', 4}, C{"group_name", 'C', 30},
                                              C{"disc_per", 'N', 5, 2}, C{"grp_yn", 'C', 1},
                                              C{"sel", 'C', 1}});
  vemo::bench::create_table(year, "printset", {C{"mul_tax", 'C', 1}});
  vemo::bench::create_table(year, "mr_trn",
                            {C{"mrt_num", 'N', 6}, C{"mrt_date", 'D'}, C{"mrt_io", 'C', 1},
                             C{"mrt_icode", 'C', 4}, C{"mrt_qty", 'N', 12, 3},
                             C{"mrt_rate", 'N', 11, 4}, C{"mrt_nart", 'C', 150}});
  vemo::bench::create_table(
      year, "items",
      {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}, C{"item_grpcd", 'C', 4},
       C{"item_grpnm", 'C', 30}, C{"item_oqty", 'N', 10, 3}, C{"item_min", 'N', 10, 3},
       C{"item_rate", 'N', 10, 2}, C{"item_pack", 'N', 10, 3}, C{"showstk", 'C', 1}});
  vemo::bench::create_table(year, "billdata", line_columns(true));
  for (const char* t : {"srdata", "purdata", "prdata"})
    vemo::bench::create_table(year, t, line_columns(false));
  for (const char* t : {"billmst", "srmst"})
    vemo::bench::create_table(year, t, {C{"im_vr", 'C', 1}, C{"im_sr", 'C', 1}, C{"im_num", 'N', 6},
                                        C{"im_date", 'D'}, C{"im_ccode", 'C', 4},
                                        C{"im_net_amt", 'N', 12, 2}, C{"im_disc1", 'N', 6, 2}});
  fill_rows(year, "printset", 1, [](uint32_t) { return row{{"mul_tax", vt::value("N")}}; });
  fill_rows(year, "grp_mst", 20, [](uint32_t i) {
    return row{{"group_code", vt::value(code(i + 1))},
               {"group_name", vt::value("GROUP " + std::to_string(i + 1))}};
  });
  fill_rows(year, "actmst", static_cast<uint32_t>(n_parties), [](uint32_t i) {
    return row{{"am_code", vt::value(code(i + 1))},
               {"am_name", vt::value("PARTY " + std::to_string(i + 1))}};
  });
  // Items are dealt to the 20 groups in turn, 1,000 a group with 20,000 items and 250 with 5,000.
  // Every third item, starting with the first, has a minimum of 50 against an opening quantity of
  // 10; the others have a minimum of 0.
  fill_rows(year, "items", static_cast<uint32_t>(n_items), [](uint32_t i) {
    return row{{"item_code", vt::value(item_code(i + 1))},
               {"item_desc", vt::value("ITEM " + std::to_string(i + 1))},
               {"item_grpcd", vt::value(code(i % 20 + 1))},
               {"item_oqty", vt::value(decimal(10))},
               {"item_min", vt::value(decimal(i % 3 ? 0 : 50))},
               {"item_pack", vt::value(decimal(12))}};
  });
  // Rows go round the items in turn. With 20,000 items and a million rows each item gets 50, and
  // as the item count is even, they all carry the same mrt_io: item 1 has only "I" rows, item 2
  // only "O" rows. With 1,000 rows over 5,000 items, the first 1,000 items get one row each and
  // the rest none.
  fill_rows(year, "mr_trn", n_rows, [n_items](uint32_t i) {
    return row{{"mrt_num", vt::value(decimal(static_cast<long long>(i % 90000 + 1)))},
               {"mrt_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 360))},
               {"mrt_io", vt::value(i % 2 ? "O" : "I")},
               {"mrt_icode", vt::value(item_code(i % n_items + 1))},
               {"mrt_qty", vt::value(decimal(static_cast<long long>(i % 7 + 1)))},
               {"mrt_rate", vt::value(decimal(9))}};
  });
  // Seven tenths of the lines are sales, and the remainder is split over three tables. 500,000
  // lines give 350,000 and 50,000 each; 285,715 give 200,000 and 28,571 each, with two lines
  // dropped by the division. Multiplying before dividing keeps the precision and fits 32 bits up
  // to about 613 million lines.
  const uint32_t sales = n_lines * 7 / 10, other = (n_lines - sales) / 3;
  auto line = [n_items, n_parties, numbers](uint32_t i) {
    return row{{"id_vr", vt::value("S")},
               {"id_num", vt::value(decimal(static_cast<long long>(numbers ? i % numbers + 1 : i + 1)))},
               {"id_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 360))},
               {"id_ccode", vt::value(code(i % n_parties + 1))},
               {"id_icode", vt::value(item_code(i % n_items + 1))},
               {"id_qty", vt::value(decimal(2))},
               {"id_amt", vt::value(decimal(20))},
               {"id_mrp", vt::value(decimal(static_cast<long long>(10 + i % 2)))}};
  };
  fill_rows(year, "billdata", sales, line);
  // Header i takes the number, date and party of line i, so the two agree for the first quarter of
  // the sales lines: 50,000 of 200,000. The net amount of 80 equals four lines of 20.
  fill_rows(year, "billmst", sales / 4, [n_parties](uint32_t i) {
    return row{{"im_vr", vt::value("S")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 360))},
               {"im_ccode", vt::value(code(i % n_parties + 1))},
               {"im_net_amt", vt::value(decimal(80))},
               {"im_disc1", vt::value(decimal(i % 2 ? 0 : 2))}};  // every other bill
  });
  // srmst receives no rows; it stays an empty table, though it is indexed below with the others.
  for (const char* t : {"srdata", "purdata", "prdata"}) fill_rows(year, t, other, line);
  // Indexing comes after the fills, so each tag is built from the finished table.
  for (const char* t : {"actmst", "grp_mst", "mr_trn", "items", "billdata", "srdata", "purdata",
                        "prdata", "billmst", "srmst"})
    vemo::bench::index_tags(prog, year, t);
}

// The session starts at the program folder and is then pointed at the year inside it. Each
// benchmark run holds its own and closes it on return.
std::unique_ptr<vt::session> session(const fs::path& prog) {
  auto s = std::make_unique<vt::session>(prog.string());
  s->set_path("ABC/2024");
  return s;
}

const fs::path& stock_year() {
  // Built on the first call and remembered for the process. The benchmarks call this before their
  // timing loop, so the long build is not part of any measured time, and a run filtered to other
  // benchmarks does not build this year.
  static const fs::path p = [] {
    const fs::path prog = program("vemo_lists_bench");
    make_year(prog, 20000, 1000000, 500000, 2000);
    return prog;
  }();
  return p;
}
const fs::path& sales_year() {
  static const fs::path p = [] {
    const fs::path prog = program("vemo_sales_bench");
    // 285,715 is the smallest count that yields 200,000 sales lines: 285,714 * 7 / 10 rounds down
    // to 199,999. Few stock rows are written, as the weight here is on the bill lines.
    make_year(prog, 5000, 1000, 285715, 2000);  // 200,000 bill lines
    return prog;
  }();
  return p;
}

// The full financial year, which takes in every date make_year() writes, so no row falls outside
// the period.
const date from(2024, 4, 1), to(2025, 3, 31);

void BM_stkmon(benchmark::State& st) {
  auto s = session(stock_year());
  for (auto _ : st) sl::stkmon(*s, "");
}
BENCHMARK(BM_stkmon)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_minstk(benchmark::State& st) {
  auto s = session(stock_year());
  for (auto _ : st) sl::minstk(*s, to, "");
}
BENCHMARK(BM_minstk)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_itmpf1(benchmark::State& st) {
  auto s = session(stock_year());
  for (auto _ : st) sl::itmpf1(*s, {from, to, ""});
}
BENCHMARK(BM_itmpf1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_stkgpit1(benchmark::State& st) {
  auto s = session(stock_year());
  for (auto _ : st) sl::stkgpit1(*s, {from, to, ""});
}
BENCHMARK(BM_stkgpit1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_itmlist(benchmark::State& st) {
  auto s = session(sales_year());
  ss::itmlist_request r;
  r.dt = from;
  r.dt1 = to;
  r.by = static_cast<ss::grouping>(st.range(0));
  // The two-year case runs the pass twice over this same year into the same rows, then writes
  // once. It stands for twice the reading, while the items and parties met stay those of one year.
  const bool two = st.range(1) != 0;
  for (auto _ : st) {
    // Declared inside the loop so that each iteration starts with no rows from the one before.
    ss::itmlist_rows rows;
    ss::itmlist_pass(*s, r, rows);
    if (two) ss::itmlist_pass(*s, r, rows);
    ss::write_itemlst(*s, r, rows);
  }
}
// The first argument is the grouping, the second turns the second pass on; two years are timed for
// grouping 1 alone.
BENCHMARK(BM_itmlist)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_monthly(benchmark::State& st) {
  auto s = session(sales_year());
  ss::monthly_request r;
  // The argument is cast straight to the enumeration, so the range registered below has to follow
  // its values.
  r.kind = static_cast<ss::monthly>(st.range(0));
  r.dt = from;
  r.dt1 = to;
  for (auto _ : st) ss::monthly_sale(*s, r);
}
// DenseRange includes both ends, giving four runs, one for each kind from 1 to 4.
BENCHMARK(BM_monthly)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sales year with bill numbers of five digits, as bills have them.
const fs::path& bills_year() {
  static const fs::path p = [] {
    const fs::path prog = program("vemo_billwise_bench");
    // The same sizes as sales_year(), but numbers wrap after 99,999, so a number comes back on
    // other dates and does not identify a line by itself.
    make_year(prog, 5000, 1000, 285715, 2000, 99999);  // 200,000 bill lines
    return prog;
  }();
  return p;
}

// The bill-wise listings: every sale line of the year, one pass along idvrnumdt.
void BM_billwise(benchmark::State& st) {
  auto s = session(bills_year());
  const auto k = st.range(0) ? ss::billwise::salewgt : ss::billwise::billitem;
  // Made once before the loop, for the listing chosen, so its creation is not timed and every
  // iteration reports into the same table.
  ss::create_billitem(*s, k);
  ss::billwise_request r;
  r.dt = from;
  r.dt1 = to;
  for (auto _ : st) ss::billwise_report(*s, k, r);
}
BENCHMARK(BM_billwise)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The party-wise item-wise text report and the discount report over the year.
void BM_sale_text(benchmark::State& st) {
  auto s = session(bills_year());
  vemo::runtime::context ctx;
  ctx.company.org_prn = "TXT";
  for (auto _ : st) {
    // Argument 0 times the party-wise item-wise report and 1 the discount report. The test and the
    // filling of the request sit inside the timed loop, but are tiny beside a pass over the year.
    if (st.range(0) == 0) {
      ss::pitlist_request r;
      r.dt = from;
      r.dt1 = to;
      // Handing the result over keeps the compiler from treating the report as unused.
      benchmark::DoNotOptimize(ss::pitlist_report(*s, ctx, r));
    } else {
      ss::discrep_request r;
      r.dt = from;
      r.dt1 = to;
      benchmark::DoNotOptimize(ss::discrep_report(*s, ctx, r));
    }
  }
}
BENCHMARK(BM_sale_text)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
