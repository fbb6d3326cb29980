// The sale-side note list over a year: srmst holds 30,000 notes, of which 10,000
// credit notes (kind "C") among 20,000 debit notes, over 365 days, with 1,000
// accounts. One step fills salelst with every credit note of the year, as "All"
// does when the list opens. It should take under 0.3 s.
//
// The folder is written once to $TMPDIR/vemo_notelist_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/open.h"
#include "fill_rows.h"
#include "gst/notes/note_lists.h"
#include "runtime/context.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vn = vemo::gst::notes;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t notes = 30000;
constexpr int accounts = 1000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_notelist_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_table(year(), "actmst",
                            {{"am_code", 'C', 4}, {"am_name", 'C', 60}, {"am_town", 'C', 30}});
  vemo::bench::create_table(year(), "srmst",
                            {{"im_vr", 'C', 1},
                             {"im_num", 'N', 5},
                             {"im_date", 'D'},
                             {"im_ccode", 'C', 4},
                             {"im_pty", 'C', 40},
                             {"im_ptytown", 'C', 30},
                             {"im_sltype", 'C', 3},
                             {"im_bc", 'C', 1},
                             {"im_refno", 'C', 16},
                             {"im_txb_amt", 'N', 12, 2},
                             {"im_taxamt", 'N', 12, 2},
                             {"im_dis1amt", 'N', 10, 2},
                             {"im_net_amt", 'N', 12, 2},
                             {"im_grs_amt", 'N', 12, 2},
                             {"im_cancel", 'C', 1}});
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))},
                       {"AM_TOWN", vt::value("AGRA")}};
  });
  // One credit note in three, in entry order, numbered on within each kind.
  fill_rows(year(), "srmst", notes, [](uint32_t i) {
    const bool credit = i % 3 == 0;
    const int num = static_cast<int>(credit ? i / 3 : i - i / 3 - 1) + 1;
    return vt::changes{{"IM_VR", vt::value(credit ? "C" : "D")},
                       {"IM_NUM", vt::value(num)},
                       {"IM_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / notes))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % accounts) + 1))},
                       {"IM_SLTYPE", vt::value("GTR")},
                       {"IM_BC", vt::value("B")},
                       {"IM_REFNO", vt::value("G" + std::to_string(i) + "/2024-2025")},
                       {"IM_TXB_AMT", vt::value(vt::decimal(1000))},
                       {"IM_TAXAMT", vt::value(vt::decimal(180))},
                       {"IM_NET_AMT", vt::value(vt::decimal(1180))},
                       {"IM_GRS_AMT", vt::value(vt::decimal(1000))}};
  });
  vemo::bench::index_tags(program(), year(), "actmst", {"act_code"});
  vemo::bench::index_tags(program(), year(), "srmst", {"imvrnum"},
                          {{"imvrnum", "im_vr+STR(im_num,5)"}});
  std::ofstream(program() / "done") << "ok";
}

void BM_credit_note_list(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // The tables are open when the list is asked for (the entry form has them).
  for (const char* t : {"srmst", "actmst"}) vd::open(s, t);
  vn::note_list_request r;
  r.vr = "C";
  r.from = vt::date(2024, 4, 1);
  r.to = vt::date(2025, 3, 31);
  int listed = 0;
  for (auto _ : state) {
    const vn::note_list_totals t = vn::build_note_list(s, ctx, r);
    listed = t.count;
    benchmark::DoNotOptimize(t.netamt);
  }
  state.counters["notes"] = listed;
}
BENCHMARK(BM_credit_note_list)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
