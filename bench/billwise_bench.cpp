// The bill-wise family and the item-wise purchase list over a big year:
// claim2 over 200,000 sale lines (every other one with a discount), ratediff
// and itmplist (each grouping) over 100,000 purchase lines of 1,000 suppliers
// and 5,000 items.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "salesreports/analysis/claim2.h"
#include "salesreports/analysis/puritem.h"
#include "salesreports/sale/itmplist.h"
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

constexpr int n_items = 5000, n_suppliers = 1000;
// These give 50,000 sale bills of four lines and 25,000 purchases of four lines, 25 purchases for
// each supplier.
constexpr uint32_t sale_lines = 200000, purchase_lines = 100000, per_purchase = 4;
// Both the filling and the reports use this range. The documents are spread over 360 days from
// `from`, the last on 26 March 2025, so all of them lie inside it.
const date from(2024, 4, 1), to(2025, 3, 31);

// Builds the year on the first call and gives back the same path afterwards: the static is
// initialised once per process, so the benchmarks of one run share the folder. A new run removes
// the folder and builds it again, and changes to the data below therefore need no cleaning by
// hand.
const fs::path& big_year() {
  static const fs::path p = [] {
    const char* tmp = std::getenv("TMPDIR");
    const fs::path prog = fs::path(tmp ? tmp : "/tmp") / "vemo_billwise_family_bench";
    const fs::path year = prog / "ABC/2024";
    fs::remove_all(prog);
    fs::create_directories(year);
    using C = vd::column;
    vemo::bench::create_table(
        year, "actmst",
        {C{"am_code", 'C', 4}, C{"am_name", 'C', 50}, C{"am_town", 'C', 20}, C{"select", 'C', 1}});
    vemo::bench::create_table(
        year, "grp_mst", {C{"group_code", 'C', 4}, C{"group_name", 'C', 30}, C{"grp_yn", 'C', 1}});
    vemo::bench::create_table(
        year, "items",
        {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60}, C{"item_grpcd", 'C', 4},
         C{"item_unit", 'C', 4}, C{"item_mrp", 'N', 10, 2}, C{"it_sel", 'C', 1}});
    vemo::bench::create_table(
        year, "billdata",
        {C{"id_vr", 'C', 1}, C{"id_sr", 'C', 1}, C{"id_num", 'N', 5}, C{"id_date", 'D'},
         C{"id_ccode", 'C', 4}, C{"id_icode", 'C', 4}, C{"id_qty", 'N', 12, 3},
         C{"id_rate", 'N', 10, 2}, C{"id_amt", 'N', 12, 2}, C{"id_tdrt", 'N', 5, 2},
         C{"id_td", 'N', 10, 2}, C{"id_cdrt", 'N', 5, 2}, C{"id_cd", 'N', 10, 2},
         C{"id_cancel", 'C', 1}});
    vemo::bench::create_table(
        year, "billmst",
        {C{"im_vr", 'C', 1}, C{"im_sr", 'C', 1}, C{"im_num", 'N', 5}, C{"im_date", 'D'},
         C{"im_ccode", 'C', 4}, C{"im_net_amt", 'N', 12, 2}});
    vemo::bench::create_table(
        year, "purdata",
        {C{"id_vr", 'C', 1}, C{"id_num", 'N', 12}, C{"id_date", 'D'}, C{"id_ccode", 'C', 4},
         C{"id_icode", 'C', 4}, C{"id_qty", 'N', 12, 3}, C{"id_rate", 'N', 10, 2},
         C{"id_amt", 'N', 12, 2}, C{"id_pno", 'N', 6}, C{"id_bno", 'C', 16}});
    vemo::bench::create_table(
        year, "purmst",
        {C{"im_vr", 'C', 1}, C{"im_num", 'N', 12}, C{"im_date", 'D'}, C{"im_ccode", 'C', 4},
         C{"im_pno", 'N', 6}, C{"im_pbdt", 'D'}, C{"im_net_amt", 'N', 12, 2},
         C{"im_order", 'C', 25}, C{"im_agcode", 'C', 4}});
    // Twenty groups with codes 1 to 20. The items take theirs as i % 20 + 1, which puts 250 items
    // in each group and leaves none without a group record.
    fill_rows(year, "grp_mst", 20, [](uint32_t i) {
      return row{{"group_code", vt::value(code(i + 1))},
                 {"group_name", vt::value("GROUP " + std::to_string(i + 1))}};
    });
    fill_rows(year, "actmst", 2000, [](uint32_t i) {
      // Codes start at 2 and end at 2,001, the same span as i % 2000 + 2 in the sale bills, so
      // each bill finds its party. The suppliers are the first 1,000 of these accounts.
      return row{{"am_code", vt::value(code(i + 2))},
                 {"am_name", vt::value("PARTY " + std::to_string(i + 1))},
                 {"am_town", vt::value("LUDHIANA")}};
    });
    fill_rows(year, "items", n_items, [](uint32_t i) {
      return row{{"item_code", vt::value(item_code(i + 1))},
                 {"item_desc", vt::value("ITEM " + std::to_string(i + 1))},
                 {"item_grpcd", vt::value(code(i % 20 + 1))},
                 {"item_unit", vt::value("PCS")},
                 {"item_mrp", vt::value(decimal(25))}};
    });
    // Sale bills of four lines, numbers 1 to 50,000.
    fill_rows(year, "billmst", sale_lines / 4, [](uint32_t i) {
      // The net amount of 80 is the sum of the bill's four lines of 20 (2 pieces at 10). Bill row
      // 25,000 is dated 180 days after `from`, 28 September 2024.
      return row{{"im_vr", vt::value("S")},
                 {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
                 {"im_date", vt::value(from + static_cast<long>(i * 360ull / (sale_lines / 4)))},
                 {"im_ccode", vt::value(code(i % 2000 + 2))},
                 {"im_net_amt", vt::value(decimal(80))}};
    });
    fill_rows(year, "billdata", sale_lines, [](uint32_t i) {
      // Number, date and party of a line come from its bill's row b by the formulas used for
      // billmst, and have to stay the same in both places. Line rows 4 to 7 give b = 1, bill
      // number 2.
      const uint32_t b = i / 4;
      // Even rows carry a discount of 10 per cent, 2 on an amount of 20. Since there is an even
      // number of items, an item's 40 sales are either all with a discount or all without: row 0
      // and row 5,000 are both item 1, with discount.
      return row{{"id_vr", vt::value("S")},
                 {"id_num", vt::value(decimal(static_cast<long long>(b + 1)))},
                 {"id_date", vt::value(from + static_cast<long>(b * 360ull / (sale_lines / 4)))},
                 {"id_ccode", vt::value(code(b % 2000 + 2))},
                 {"id_icode", vt::value(item_code(i % n_items + 1))},
                 {"id_qty", vt::value(decimal(2))},
                 {"id_rate", vt::value(decimal(10))},
                 {"id_amt", vt::value(decimal(20))},
                 {"id_tdrt", vt::value(decimal(i % 2 ? 0 : 10))},
                 {"id_td", vt::value(decimal(i % 2 ? 0 : 2))}};
    });
    // Purchases of four lines from 1,000 suppliers; each supplier buys a few items again and again.
    fill_rows(year, "purmst", purchase_lines / per_purchase, [](uint32_t i) {
      const date d = from + static_cast<long>(i * 360ull / (purchase_lines / per_purchase));
      // One purchase in fifty has kind O, 500 in all. As 50 divides the 1,000 suppliers, these
      // fall on the same 20 suppliers each time, and all the purchases of those 20 are of kind O.
      return row{{"im_vr", vt::value(i % 50 ? "P" : "O")},
                 {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
                 {"im_date", vt::value(d)},
                 {"im_ccode", vt::value(code(i % n_suppliers + 2))},
                 {"im_pno", vt::value(decimal(static_cast<long long>(i + 1)))},
                 {"im_pbdt", vt::value(d)},
                 {"im_net_amt", vt::value(decimal(400))},
                 {"im_agcode", vt::value(code(i % 7 + 1))}};
    });
    fill_rows(year, "purdata", purchase_lines, [](uint32_t i) {
      const uint32_t p = i / per_purchase;
      // Derived as in purmst, where the party is i % n_suppliers + 2, so that a line and its
      // header name the same supplier.
      const uint32_t supplier = p % n_suppliers;
      // Each supplier buys the same four items in all 25 purchases, because i % 20 repeats with
      // the supplier: supplier 0 buys items 1 to 4, supplier 1 items 10 to 13. The rate changes
      // between purchases, from 100 to 112, and is 0 on every ninth line. Item 1 from supplier 0
      // stands on rows 0, 4,000 and 8,000 at rates 0, 109 and 105, which gives ratediff something
      // to compare.
      return row{{"id_vr", vt::value(p % 50 ? "P" : "O")},
                 {"id_num", vt::value(decimal(static_cast<long long>(p + 1)))},
                 {"id_date", vt::value(from + static_cast<long>(p * 360ull /
                                                                (purchase_lines / per_purchase)))},
                 {"id_ccode", vt::value(code(supplier + 2))},
                 {"id_icode", vt::value(item_code((supplier * 5 + i % 20) % n_items + 1))},
                 {"id_qty", vt::value(decimal(static_cast<long long>(i % 9 + 1)))},
                 {"id_rate", vt::value(decimal(static_cast<long long>(i % 9 ? 100 + i % 13 : 0)))},
                 {"id_amt", vt::value(decimal(static_cast<long long>(100 * (i % 9 + 1))))},
                 {"id_pno", vt::value(decimal(static_cast<long long>(p + 1)))}};
    });
    // The tags are made once all the tables are filled. A table added above needs its name in this
    // list too if the reports are to find tags for it.
    for (const char* t : {"actmst", "grp_mst", "items", "billdata", "billmst", "purdata", "purmst"})
      vemo::bench::index_tags(prog, year, t);
    return prog;
  }();
  return p;
}

// Opens a session of its own for each benchmark, so the cursors one report works in are not
// carried into the next. The caller owns it and keeps it for the whole loop. The first call also
// builds the year, before the timing begins.
std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(big_year().string());
  s->set_path("ABC/2024");
  return s;
}

void BM_claim2(benchmark::State& st) {
  auto s = session();
  // The report's work table is created once, outside the measured loop, and the three passes share
  // it.
  sa::create_claim2(*s);
  for (auto _ : st) sa::claim2_report(*s, {from, to});
}
BENCHMARK(BM_claim2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ratediff(benchmark::State& st) {
  auto s = session();
  sa::create_ratediff(*s);
  for (auto _ : st) sa::ratediff_report(*s, {from, to});
}
BENCHMARK(BM_ratediff)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_itmplist(benchmark::State& st) {
  auto s = session();
  // The benchmark's argument becomes the grouping by a plain cast, without a check. The arguments
  // registered below, 1 to 3, therefore have to stay values of purchase_grouping.
  ss::itmplist_request r{from, to, static_cast<ss::purchase_grouping>(st.range(0))};
  for (auto _ : st) ss::itmplist_report(*s, r);
}
BENCHMARK(BM_itmplist)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
