// The proformas' print data and list in a year of the installation's template:
// saleret holds 99,999 proformas (F) and one quotation, proforma 7 has 50 lines
// in saletrn and the others one. One step of BM_pro_list_of_a_year is the list
// of the whole year as "All" builds it, newest first; it should take under a
// second. One step of BM_pro_print_data_50_lines assembles the print data of
// proforma 7 (tmpbill, billsum, the texts and values); it should take under
// 20 ms.
//
// The folder is written once to $TMPDIR/vemo_prolist_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/open.h"
#include "data/schema/installation.h"
#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "gst/print/print_data.h"
#include "gst/proforma/list.h"
#include "runtime/context.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vg = vemo::gst;
namespace fs = std::filesystem;

namespace {

// Rows in saleret. The last one is the quotation, which leaves 99,999 proformas, the highest
// number five digits can hold.
constexpr uint32_t documents = 100000;
// Lines of proforma 7. The line numbering in ensure_folder holds a constant worked out from this
// value.
constexpr uint32_t long_lines = 50;
constexpr int accounts = 2000, items = 500;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_prolist_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Makes the installation's files under the program folder first, then a year folder from them,
// then the rows and tags. The file "done" comes last, so a build that stopped early is removed and
// repeated. An existing folder is not compared with the code; delete it after changing the data.
void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  vemo::data::install(program(), "$stored$", vemo::data::template_level::top);
  fs::create_directories(year());
  // The template's tables are in data; the year gets a copy of each. copy_file takes regular files
  // only and throws if the target exists, so data must hold no subfolder and the year must be
  // empty here.
  for (const auto& e : fs::directory_iterator(program() / "data"))
    fs::copy_file(e.path(), year() / e.path().filename());
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))},
                       {"AM_TOWN", vt::value("TOWN " + std::to_string(i % 50))}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
                       {"HSN", vt::value(std::to_string(8400 + i % 40))}};
  });
  // One row, whose SL_CODE is the IM_SLTYPE that all the documents below carry.
  fill_rows(year(), "invsetup", 1, [](uint32_t) {
    return vt::changes{{"SL_CODE", vt::value("GS")}, {"SC", vt::value("S")}};
  });
  // Proformas are numbered 1 to 99,999 by row, and the quotation is Q 1. The amounts agree with
  // each other: 1,000 + 90 + 90 = 1,180.
  fill_rows(year(), "saleret", documents, [](uint32_t i) {
    const bool quote = i + 1 == documents;
    return vt::changes{{"IM_VR", vt::value(quote ? "Q" : "F")},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(quote ? 1 : static_cast<int>(i) + 1)},
                       {"IM_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 365))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % (accounts - 1)) + 2))},
                       {"IM_SLTYPE", vt::value("GS")},
                       {"IM_BC", vt::value("B")},
                       {"IM_TXB_AMT", vt::value(vt::decimal(1000))},
                       {"IM_SGSTAMT", vt::value(vt::decimal(90))},
                       {"IM_CGSTAMT", vt::value(vt::decimal(90))},
                       {"IM_NET_AMT", vt::value(vt::decimal(1180))}};
  });
  // 50 + 99,998 = 100,048 rows; the 2 taken off are the quotation, which has no lines, and
  // proforma 7, counted in long_lines.
  const uint32_t lines = long_lines + documents - 2;  // all proformas but 7 have one
  fill_rows(year(), "saletrn", lines, [](uint32_t i) {
    // After the 50 lines of proforma 7, each row belongs to the next number, with 7 skipped. Row
    // 50 gives 1 and row 55 gives 6; from row 56 one is added, so 56 gives 8 and the last row,
    // 100,047, gives 99,999. The 56 is long_lines + 6 and has to change with it.
    const int num = i < long_lines ? 7 : static_cast<int>(i - long_lines) + 1 + (i >= 56);
    return vt::changes{{"ID_VR", vt::value("F")},
                       {"ID_SR", vt::value(" ")},
                       {"ID_NUM", vt::value(num)},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_QTY", vt::value(vt::decimal(2))},
                       {"ID_RATE", vt::value(vt::decimal(10))},
                       {"ID_AMT", vt::value(vt::decimal(20))},
                       {"ID_TAXABLE", vt::value(vt::decimal(20))},
                       {"ID_SGSTRT", vt::value(vt::decimal(9))},
                       {"ID_CGSTRT", vt::value(vt::decimal(9))},
                       {"ID_SGSTAMT", vt::value(vt::decimal::from_units(180, 2))},
                       {"ID_CGSTAMT", vt::value(vt::decimal::from_units(180, 2))}};
  });
  for (const char* t : {"actmst", "items", "saleret", "saletrn"})
    vemo::bench::index_tags(program(), year(), t);
  std::ofstream(program() / "done") << "ok";
}

// The settings both benchmarks run under; org_fy names the same year as the dates in the data.
vemo::runtime::context year_context() {
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.year.org_fy = "2024-2025";
  return ctx;
}

void BM_pro_list_of_a_year(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  const auto ctx = year_context();
  // The request is the same for each step, so it is made once, outside the timing. Its dates take
  // in the whole year.
  const auto r = vg::proforma::pro_list("F", vt::date(2024, 4, 1), vt::date(2025, 3, 31),
                                        vg::list_option::both, "", false, false);
  for (auto _ : state) {
    const auto out = vg::build_sales_list(s, ctx, r);
    // A fast but short list must not pass for a good time: any count but 99,999, the documents
    // without the quotation, marks the run as failed.
    if (out.totals.bills != static_cast<int>(documents) - 1)
      state.SkipWithError("the list is not whole");
  }
  state.counters["documents"] = documents;
}

// The tables are opened and tmpbill is created once, before the loop, so a step is the search for
// the proforma and the assembly of its print data.
void BM_pro_print_data_50_lines(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  const auto ctx = year_context();
  vemo::data::open_all(s, {"saleret", "saletrn", "actmst", "items", "grp_mst", "agtmst", "vou_trn",
                           "printset", "invsetup"});
  vg::create_tmpbill(s, vg::sale_layout::proforma, 3);
  vg::print_options opt;
  opt.rules = vg::pro_rules();
  size_t rows = 0;
  for (auto _ : state) {
    // print_data is given the kind but no number, so the proforma has to be found first, in each
    // step.
    if (!vg::go_bill(s, "F", " ", 7, vg::pro_docs)) state.SkipWithError("no proforma 7");
    const vg::invoice_print p = vg::print_data(s, ctx, "F", " ", opt);
    rows = s.select("tmpbill").reccount();
    benchmark::DoNotOptimize(p.ad2.size());
  }
  // Looks at the count of the last step. Were lines kept from one step to the next, the second
  // would already show 100.
  if (rows != long_lines) state.SkipWithError("the lines are not whole");
  state.counters["lines"] = static_cast<double>(rows);
}

BENCHMARK(BM_pro_list_of_a_year)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_pro_print_data_50_lines)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
