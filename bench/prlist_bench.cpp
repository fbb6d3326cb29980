// The debit note list over a year: prmst holds 50,000 VAT purchase returns over 365
// days and 5,000 GST notes of the same table (left out), actmst 1,000 parties. One
// step is the list of the whole year, newest first, with its totals. It should take
// under 0.3 s. The purchase list over purmst's 100,000 purchases of kind P, by
// the same routine, should take under 1 s.
//
// The folder is written once to $TMPDIR/vemo_prlist_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/open.h"
#include "fill_rows.h"
#include "runtime/context.h"
#include "table/session.h"
#include "vat/purchases/entry.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vp = vemo::vat::purchases;
namespace fs = std::filesystem;

namespace {

// One row in eleven of prmst is a GST note, so returns must stay ten times notes, and their sum a
// multiple of eleven, for the fill below to give exactly these counts.
constexpr uint32_t returns = 50000;
constexpr uint32_t notes = 5000;
constexpr uint32_t purchases = 100000;
constexpr int accounts = 1000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_prlist_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// The file "done" is the last thing written, so a build cut short is thrown away and started again
// by the next run. The constants and columns are not compared with an existing folder; delete it
// after changing them.
void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_table(year(), "actmst",
                            {{"am_code", 'C', 4}, {"am_name", 'C', 60}, {"am_town", 'C', 30}});
  vemo::bench::create_table(year(), "prmst",
                            {{"im_vr", 'C', 1},
                             {"im_num", 'N', 12},
                             {"im_date", 'D'},
                             {"im_ccode", 'C', 4},
                             {"im_pty", 'C', 40},
                             {"im_ptytown", 'C', 30},
                             {"im_sltype", 'C', 3},
                             {"im_bc", 'C', 1},
                             {"im_txb_amt", 'N', 12, 2},
                             {"im_taxamt", 'N', 12, 2},
                             {"schg_amt", 'N', 10, 2},
                             {"im_dis1amt", 'N', 10, 2},
                             {"im_dis2amt", 'N', 10, 2},
                             {"im_frtamt", 'N', 10, 2},
                             {"im_net_amt", 'N', 12, 2},
                             {"im_grs_amt", 'N', 12, 2}});
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("SUPPLIER " + std::to_string(i))},
                       {"AM_TOWN", vt::value("AGRA")}};
  });
  // Rows go in by date: i * 365 / 55,000 puts about 150 on each day, from day 0 (1 April 2024) to
  // day 364 (31 March 2025). Each net is the sum of its parts, 1,000 + 40 + 4 = 1,044.
  fill_rows(year(), "prmst", returns + notes, [](uint32_t i) {
    // Spreads the notes evenly through the year: rows 10, 21, 32 and so on, 5,000 of 55,000. They
    // carry the type GPR; of the others, a multiple of three is TPD and the rest PST, so row 12 is
    // TPD and row 13 PST.
    const bool note = i % 11 == 10;
    return vt::changes{
        {"IM_VR", vt::value("D")},
        {"IM_NUM", vt::value(static_cast<int>(i) + 1)},
        {"IM_DATE", vt::value(vt::date(2024, 4, 1) +
                              static_cast<long>(i * 365ull / (returns + notes)))},
        {"IM_CCODE", vt::value(code(static_cast<int>(i % (accounts - 1)) + 2))},
        {"IM_SLTYPE", vt::value(note ? "GPR" : (i % 3 ? "PST" : "TPD"))},
        {"IM_BC", vt::value("B")},
        {"IM_TXB_AMT", vt::value(vt::decimal(1000))},
        {"IM_TAXAMT", vt::value(vt::decimal(40))},
        {"SCHG_AMT", vt::value(vt::decimal(4))},
        {"IM_NET_AMT", vt::value(vt::decimal(1044))},
        {"IM_GRS_AMT", vt::value(vt::decimal(1000))}};
  });
  // purmst has the columns of prmst and four more: im_pno, im_packing, im_postage and im_ro.
  std::vector<vd::column> header = {{"im_vr", 'C', 1},          {"im_num", 'N', 12},
                                    {"im_pno", 'N', 5},          {"im_date", 'D'},
                                    {"im_ccode", 'C', 4},        {"im_pty", 'C', 40},
                                    {"im_ptytown", 'C', 30},     {"im_sltype", 'C', 3},
                                    {"im_bc", 'C', 1},           {"im_txb_amt", 'N', 12, 2},
                                    {"im_taxamt", 'N', 12, 2},   {"schg_amt", 'N', 10, 2},
                                    {"im_dis1amt", 'N', 10, 2},  {"im_dis2amt", 'N', 10, 2},
                                    {"im_frtamt", 'N', 10, 2},   {"im_packing", 'N', 12, 2},
                                    {"im_postage", 'N', 12, 2},  {"im_ro", 'N', 6, 2},
                                    {"im_net_amt", 'N', 12, 2},  {"im_grs_amt", 'N', 12, 2}};
  vemo::bench::create_table(year(), "purmst", header);
  // IM_NUM starts again after 90,000, so numbers 1 to 10,000 occur twice. IM_PNO has five digits
  // and starts again after 99,999: the last row gets 1 instead of a number too wide for the
  // column. There is no surcharge, so the net is 1,000 + 40 = 1,040.
  fill_rows(year(), "purmst", purchases, [](uint32_t i) {
    return vt::changes{
        {"IM_VR", vt::value("P")},
        {"IM_NUM", vt::value(static_cast<int>(i % 90000) + 1)},
        {"IM_PNO", vt::value(static_cast<int>(i % 99999) + 1)},
        {"IM_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / purchases))},
        {"IM_CCODE", vt::value(code(static_cast<int>(i % (accounts - 1)) + 2))},
        {"IM_SLTYPE", vt::value(i % 3 ? "PST" : "PSF")},
        {"IM_BC", vt::value("B")},
        {"IM_TXB_AMT", vt::value(vt::decimal(1000))},
        {"IM_TAXAMT", vt::value(vt::decimal(40))},
        {"IM_NET_AMT", vt::value(vt::decimal(1040))},
        {"IM_GRS_AMT", vt::value(vt::decimal(1000))}};
  });
  // The third list names the tags wanted, and the last gives the key expression of a tag. Here the
  // key is the date alone, so purchases of one day share a key.
  vemo::bench::index_tags(program(), year(), "purmst", {"imdate"}, {{"imdate", "im_date"}});
  vemo::bench::index_tags(program(), year(), "actmst", {"act_code"});
  // STR pads the number with blanks on the left to 12 places, the width of im_num, so the
  // character keys sort as the numbers do: 7 comes before 12. A wider im_num would need the same
  // width here.
  vemo::bench::index_tags(program(), year(), "prmst", {"imdate", "imvrnum"},
                          {{"imdate", "im_date"}, {"imvrnum", "im_vr+STR(im_num,12)"}});
  std::ofstream(program() / "done") << "ok";
}

// Times the list alone: the folder, the session and the opened tables are ready before the loop.
// The dates cover the whole year that ensure_folder fills, so what is left out of the 55,000 rows
// is left out by the kind of document and not by date.
void BM_return_list(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // The tables are open when the list is asked for (the entry form has them).
  for (const char* t : {"prmst", "actmst"}) vd::open(s, t);
  // Kept outside the loop because the totals live for one step only. The counter shows the last
  // step's count; it should read 50,000 and is reported, not checked.
  int count = 0;
  for (auto _ : state) {
    const vp::list_totals t = vp::build_list(s, ctx, "D", vt::date(2024, 4, 1),
                                             vt::date(2025, 3, 31), "", vp::list_doc::debit_note);
    count = t.count;
    benchmark::DoNotOptimize(t.netamt);
  }
  state.counters["rows"] = count;
}
// Three steps are run whatever they take; without a fixed count the library would search for one
// by running the benchmark repeatedly.
BENCHMARK(BM_return_list)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same routine and period as the return list, with kind P and the purchase document, which
// read purmst in place of prmst. All 100,000 rows are of kind P and within the dates.
void BM_purchase_list(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  for (const char* t : {"purmst", "actmst"}) vd::open(s, t);
  int count = 0;
  for (auto _ : state) {
    const vp::list_totals t = vp::build_list(s, ctx, "P", vt::date(2024, 4, 1),
                                             vt::date(2025, 3, 31), "", vp::list_doc::purchase);
    count = t.count;
    benchmark::DoNotOptimize(t.netamt);
  }
  state.counters["rows"] = count;
}
BENCHMARK(BM_purchase_list)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
