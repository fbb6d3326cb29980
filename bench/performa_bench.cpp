// The VAT proforma store in a year of 100,000 documents in saleret: 99,000
// proformas of kind R (numbers are five digits) and 1,000 of another kind; the
// first 2,000 proformas have 50 lines each in saletrn, the others one. One step of
// BM_store_modify stores a 50-line proforma again through perpost (its rows
// replaced in one posting, on a copy of the folder); one step of BM_store_add
// adds a new 50-line proforma under the number Add proposed. Each should take
// under 20 ms.
//
// The folder is written once to $TMPDIR/vemo_performa_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "orders/store/docstore.h"
#include "runtime/context.h"
#include "table/session.h"
#include "vat/proforma/perpost.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace fs = std::filesystem;

namespace {

// Rows written to saleret. The first 99,000 are of kind R and the last 1,000 of kind F, so the
// second kind's count is the difference of these two constants.
constexpr uint32_t documents = 100000;
// R numbers run from 1 to this value without gaps, so the first free number is 99,001. The number
// columns have five digits, which leaves room for 999 more.
constexpr uint32_t proformas = 99000;
// Proformas 1 to 2,000 get long_lines rows each in saletrn. The document the benchmarks load,
// number 7, has to stay among them to have 50 lines.
constexpr uint32_t long_ones = 2000;
constexpr uint32_t long_lines = 50;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_performa_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Builds the data once. The file "done" is written last, so a folder left by a run that stopped
// half way lacks it and is removed and built again. A folder that has it is taken as it is: after
// a change to the constants or columns, it must be deleted by hand to take effect.
void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_table(year(), "saleret",
                            {{"im_vr", 'C', 1},
                             {"im_num", 'N', 5},
                             {"im_date", 'D'},
                             {"im_ccode", 'C', 4},
                             {"im_pty", 'C', 60},
                             {"im_sltype", 'C', 3},
                             {"im_bc", 'C', 1},
                             {"im_grs_amt", 'N', 12, 2},
                             {"im_txb_amt", 'N', 12, 2},
                             {"im_tax", 'N', 6, 2},
                             {"im_taxamt", 'N', 12, 2},
                             {"im_net_amt", 'N', 12, 2},
                             {"im_tpt", 'C', 40},
                             {"im_ok", 'C', 1}});
  vemo::bench::create_table(year(), "saletrn",
                            {{"id_vr", 'C', 1},
                             {"id_num", 'N', 5},
                             {"id_date", 'D'},
                             {"id_ccode", 'C', 4},
                             {"id_icode", 'C', 15},
                             {"id_qty", 'N', 12, 3},
                             {"id_rate", 'N', 12, 3},
                             {"id_amt", 'N', 12, 2},
                             {"id_tax", 'N', 5, 2},
                             {"id_taxamt", 'N', 10, 2}});
  // Created with no rows; nothing here fills it.
  vemo::bench::create_table(
      year(), "vou_trn",
      {{"vou_date", 'D'}, {"vou_no", 'N', 6}, {"vou_sptag", 'C', 2}, {"vou_rno", 'N', 5}});
  // Numbers start at 1 again for the second kind: row 98,999 is R 99,000 and row 99,000 is F 1.
  // The dates cycle through 365 days, from 1 April 2024 to 31 March 2025, and the account codes
  // through 2 to 2,000, so code 1 has no document.
  fill_rows(year(), "saleret", documents, [](uint32_t i) {
    const bool ours = i < proformas;
    return vt::changes{{"IM_VR", vt::value(ours ? "R" : "F")},
                       {"IM_NUM", vt::value(static_cast<int>(ours ? i : i - proformas) + 1)},
                       {"IM_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 365))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % 1999) + 2))},
                       {"IM_SLTYPE", vt::value("VT")},
                       {"IM_BC", vt::value("B")},
                       {"IM_NET_AMT", vt::value(vt::decimal(1050))},
                       {"IM_OK", vt::value("Y")}};
  });
  // 2,000 x 50 + 98,000 = 198,000 rows.
  const uint32_t lines = long_ones * long_lines + (documents - long_ones);
  fill_rows(year(), "saletrn", lines, [](uint32_t i) {
    const uint32_t d =
        i < long_ones * long_lines ? i / long_lines : long_ones + (i - long_ones * long_lines);
    const bool ours = d < proformas;
    return vt::changes{{"ID_VR", vt::value(ours ? "R" : "F")},
                       {"ID_NUM", vt::value(static_cast<int>(ours ? d : d - proformas) + 1)},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % 500) + 1))},
                       {"ID_QTY", vt::value(vt::decimal(2))},
                       {"ID_AMT", vt::value(vt::decimal(20))}};
  });
  vemo::bench::index_tags(program(), year(), "saleret", {"imvrnum"});
  vemo::bench::index_tags(program(), year(), "saletrn", {"idvrnum"});
  std::ofstream(program() / "done") << "ok";
}

// A private copy of the folder with a session on it and the lines to post. The members are
// initialised in the order declared, and the session's initialiser needs the path in copy, so copy
// must stay above s.
struct store_run {
  fs::path copy;
  vemo::runtime::context ctx;
  vt::session s;
  vt::area* tmp = nullptr;
  // The comma expression makes the folder before the session gets its path. An old copy goes
  // first, because fs::copy with these options fails on a file that is already there. All this
  // happens before the timed loop.
  explicit store_run(const char* suffix)
      : copy(program().string() + suffix),
        s((fs::remove_all(copy), fs::copy(program(), copy, fs::copy_options::recursive),
           copy.string())) {
    s.set_path("ABC/2024");
    s.set_exact(true);
    tmp = &vemo::gst::create_vat_cursor(s, vemo::gst::vat_layout::proforma, 3);
    vemo::orders::store::load_document(s, "saletrn", "R", 7, *tmp);
  }
  // The tables are closed before their files are deleted; s itself is destroyed after this body.
  ~store_run() {
    s.close_all();
    fs::remove_all(copy);
  }
  // The header and totals of a document numbered num, with a net of 1,050 on 1,000. The lines are
  // not in it: perpost gets them separately, through tmp. The callers pass addmod 2 to store a
  // proforma again and 1 to add one.
  vemo::vat::vat_proforma doc(long num, int addmod) const {
    vemo::vat::vat_proforma p;
    p.addmod = addmod;
    p.header = {{"IM_VR", vt::value("R")},
                {"IM_NUM", vt::value(vt::decimal(static_cast<long long>(num)))},
                {"IM_DATE", vt::value(vt::date(2024, 6, 10))},
                {"IM_CCODE", vt::value("0002")},
                {"IM_SLTYPE", vt::value("VT")},
                {"IM_BC", vt::value("B")}};
    p.calc.grsamt = p.calc.txbamt = vt::decimal(1000);
    p.calc.netamt = vt::decimal(1050);
    return p;
  }
};

void BM_store_modify(benchmark::State& state) {
  ensure_folder();
  store_run r("_modify");
  for (auto _ : state) {
    vemo::vat::vat_proforma p = r.doc(7, 2);
    benchmark::DoNotOptimize(vemo::vat::perpost(r.s, r.ctx, p, r.tmp));
  }
  state.counters["lines"] = static_cast<double>(r.tmp->reccount());
}
// Wall-clock time is what counts here, so that waiting for the disk is included.
BENCHMARK(BM_store_modify)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_store_add(benchmark::State& state) {
  ensure_folder();
  store_run r("_add");
  // Raised before use: the first step stores 99,001 and the hundredth 99,100.
  long next = proformas;  // the number Add proposed
  for (auto _ : state) {
    vemo::vat::vat_proforma p = r.doc(++next, 1);
    benchmark::DoNotOptimize(vemo::vat::perpost(r.s, r.ctx, p, r.tmp));
  }
  state.counters["lines"] = static_cast<double>(r.tmp->reccount());
}
// The fixed count also keeps the numbers within five digits; more than 999 steps would pass
// 99,999.
BENCHMARK(BM_store_add)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
