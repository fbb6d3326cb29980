// The proforma form without its window, in a year of 100,000 documents: saleret
// holds 60,000 proformas (F), 20,000 quotations (Q) and 20,000 sale orders (D); the
// first 2,000 proformas have 50 lines each in saletrn, the others one. One step of
// BM_next_document is what Next does: move one document on in the restricted
// saleret, fill the header record and the display values, read the lines into
// tmpbill and run the book-closing check; it should take under 20 ms. One step of
// BM_recompute_line recomputes one line of a 500-line document with the proforma's
// calculation and its totals; it should take under 1 ms. One step of
// BM_save_document stores a 50-line proforma again through propost1 (its rows
// replaced in one posting, on a copy of the folder); it should take under 20 ms.
//
// The folder is written once to $TMPDIR/vemo_gstpro_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "gst/proforma/propost1.h"
#include "gst/sales/bills.h"
#include "gst/sales/netcalc.h"
#include "runtime/context.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vg = vemo::gst;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t documents = 100000;
constexpr uint32_t proformas = 60000, quotations = 20000;
constexpr uint32_t long_ones = 2000;  // proformas 1 to 2,000 have 50 lines
constexpr uint32_t long_lines = 50;
constexpr int accounts = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_gstpro_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Kind and number of document i (0-based).
std::pair<const char*, int> kind_of(uint32_t i) {
  if (i < proformas) return {"F", static_cast<int>(i) + 1};
  if (i < proformas + quotations) return {"Q", static_cast<int>(i - proformas) + 1};
  return {"D", static_cast<int>(i - proformas - quotations) + 1};
}

void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  // A year of the installation's template, as the posting checks its tables.
  vemo::data::install(program(), "$stored$", vemo::data::template_level::top);
  fs::create_directories(year());
  for (const auto& e : fs::directory_iterator(program() / "data"))
    fs::copy_file(e.path(), year() / e.path().filename());
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))}};
  });
  fill_rows(year(), "saleret", documents, [](uint32_t i) {
    const auto [kind, num] = kind_of(i);
    return vt::changes{{"IM_VR", vt::value(kind)},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(num)},
                       {"IM_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 365))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % (accounts - 1)) + 2))},
                       {"IM_SLTYPE", vt::value("GS")},
                       {"IM_BC", vt::value("B")},
                       {"IM_NET_AMT", vt::value(vt::decimal(1180))}};
  });
  const uint32_t lines = long_ones * long_lines + (documents - long_ones);
  fill_rows(year(), "saletrn", lines, [](uint32_t i) {
    const uint32_t d =
        i < long_ones * long_lines ? i / long_lines : long_ones + (i - long_ones * long_lines);
    const auto [kind, num] = kind_of(d);
    return vt::changes{{"ID_VR", vt::value(kind)},
                       {"ID_SR", vt::value(" ")},
                       {"ID_NUM", vt::value(num)},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % 500) + 1))},
                       {"ID_QTY", vt::value(vt::decimal(2))},
                       {"ID_AMT", vt::value(vt::decimal(333))}};
  });
  vemo::bench::index_tags(program(), year(), "actmst", {"act_code"});
  vemo::bench::index_tags(program(), year(), "saleret", {"imvrnum"});
  vemo::bench::index_tags(program(), year(), "saletrn", {"idvrnum"});
  vemo::bench::index_tags(program(), year(), "vou_trn", {"vtsprno"});
  std::ofstream(program() / "done") << "ok";
}

void BM_next_document(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  s.set_exact(true);
  vg::create_tmpbill(s, vg::sale_layout::proforma, 3);
  vt::area& sr = vg::restrict_bills(s, "F", " ", vg::pro_docs);
  sr.go(long_ones / 2);
  vg::sale_bill bill;
  bill.kind = "F";
  size_t loaded = 0;
  for (auto _ : state) {
    if (sr.eof() ||
        vemo::base::round(sr.number("im_num"), 0) >= vt::decimal(static_cast<int>(long_ones) - 1))
      sr.go(1);
    sr.skip(1);
    const vg::bill_view v = vg::show_bill(s, ctx, bill, vg::pro_docs);
    vg::read_lines(s, bill, vg::pro_docs);
    loaded = s.find("tmpbill")->reccount();
    benchmark::DoNotOptimize(vg::book_closed(s));
    benchmark::DoNotOptimize(v.num);
  }
  state.counters["documents"] = documents;
  state.counters["lines"] = static_cast<double>(loaded);
}
BENCHMARK(BM_next_document)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_recompute_line(benchmark::State& state) {
  vt::session s(".");
  vt::area& lines = vg::create_tmpbill(s, vg::sale_layout::proforma, 3);
  for (int i = 0; i < 500; ++i)
    lines.append({{"id_qty", vt::decimal(i % 7 + 1)},
                  {"id_rate", vt::decimal(100 + i)},
                  {"id_disc", vt::decimal(5)},
                  {"id_sgstrt", vt::decimal(9)},
                  {"id_cgstrt", vt::decimal(9)}});
  vt::row type{{"SC", vt::value("S")}, {"IGST_YN", vt::value("Y")}};
  const vg::netcalc_settings st = vg::netcalc_settings::of_proforma(type, {});
  lines.go(250);
  for (auto _ : state) benchmark::DoNotOptimize(vg::netcalc(lines, st, {}).totals.netamt);
}
BENCHMARK(BM_recompute_line)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_save_document(benchmark::State& state) {
  ensure_folder();
  const fs::path copy = program().string() + "_save";
  fs::remove_all(copy);
  fs::copy(program(), copy, fs::copy_options::recursive);
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.user.user_name = "BENCH";
  vt::session s(copy.string());
  s.set_path("ABC/2024");
  s.set_exact(true);
  vt::area& tmp = vg::create_tmpbill(s, vg::sale_layout::proforma, 3);
  vg::restrict_bills(s, "F", " ", vg::pro_docs).go(1);
  vg::sale_bill bill;
  bill.kind = "F";
  vg::show_bill(s, ctx, bill, vg::pro_docs);
  vg::read_lines(s, bill, vg::pro_docs);
  bill.totals.netamt = vt::decimal(1180);
  for (auto _ : state) {
    vg::sale_bill b = bill;
    b.addmod = 2;
    benchmark::DoNotOptimize(vemo::gst::proforma::propost1(s, ctx, b, &tmp).num);
  }
  state.counters["lines"] = static_cast<double>(tmp.reccount());
  s.close_all();
  fs::remove_all(copy);
}
BENCHMARK(BM_save_document)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
