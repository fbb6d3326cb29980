// Showing the next GST sale bill in a full year: billmst holds 100,000 bills, 90,000
// of kind G and 10,000 of kind U (three lines each in billdata) and vou_trn 1,000,000 legs, with
// the tags the display seeks on. One step is what Next does without the window: move one bill on in
// the restricted billmst, fill the header record and the display values (party, agent, sale type,
// summary), read the lines into tmpbill and run the book-closing check. It should take under 20 ms.
//
// The folder is written once to $TMPDIR/vemo_gstinv_bench and reused.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "gst/sales/bills.h"
#include "runtime/context.h"
#include "sale_year.h"
#include "table/expr.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vg = vemo::gst;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t bills = 100000;
constexpr uint32_t g_bills = 90000;  // numbers are five digits: the rest are kind U
constexpr uint32_t lines_per_bill = 3;
constexpr uint32_t legs = 1000000;
constexpr int accounts = 2000;

fs::path program() { return vemo::bench::program_folder("vemo_gstinv_bench"); }

void ensure_folder() {
  vemo::bench::ensure_sale_year(program(), {.bills = bills,
                                            .main_bills = g_bills,
                                            .lines_per_bill = lines_per_bill,
                                            .legs = legs,
                                            .accounts = accounts,
                                            .main_kind = "G",
                                            .other_kind = "U",
                                            .sltype = "GTX",
                                            .tin_column = "am_gstin"});
}

void BM_next_bill(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  s.set_exact(true);
  s.create_cursor("tmpbill", vd::layout({{"id_icode", 'C', 15},
                                         {"id_iname", 'C', 200},
                                         {"id_qty", 'N', 12, 3},
                                         {"id_amt", 'N', 12, 2},
                                         {"tmpicode", 'C', 4}}));
  vt::area& bm = vg::restrict_bills(s, "G", " ");
  bm.go(g_bills / 2);
  vg::sale_bill bill;
  bill.kind = "G";
  for (auto _ : state) {
    if (bm.eof()) bm.go_top();
    bm.skip(1);
    const vg::bill_view v = vg::show_bill(s, ctx, bill);
    vg::read_lines(s, bill);
    benchmark::DoNotOptimize(vg::book_closed(s));
    benchmark::DoNotOptimize(v.num);
  }
  state.counters["bills"] = bills;
  state.counters["legs"] = legs;
}
BENCHMARK(BM_next_bill)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
