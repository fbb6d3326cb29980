// A 50-line VAT-era debit note (purchase return) posted into a year of a million
// voucher legs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "vat/purchases/prpost2.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace vp = vemo::vat::purchases;

namespace {

// The legs vou_trn starts with, spread over the accounts below.
constexpr uint32_t legs = 1000000;
constexpr int accounts = 2000;
// One item for each line of the note: the lines use codes 1 to 50, so there must be at least as
// many items as lines.
constexpr int items = 50;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_prpost2_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Makes a table of the year from the catalogue's columns, with extra ones added where the
// catalogue's are not enough for this posting.
void create(const std::string& name, const std::vector<vd::column>& extra) {
  vemo::bench::create_catalogue_table(year(), name, extra);
}
void index(const std::string& name, std::vector<vt::tag_def> more = {}) {
  vemo::bench::index_tags(program(), year(), name, {}, std::move(more));
}

// The file "done" is written after all else, so a half-made folder is removed and built again,
// which spares a finished one the million legs. Delete the folder after changing the layouts or
// rows.
void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  create("vou_mst", {});
  create("actmst", {{"am_cldc", 'C', 2}, {"pltype", 'C', 3}});
  create("items", {{"item_fsale", 'N', 12, 3}, {"showstk", 'C', 1}});
  create("vou_trn", {{"vou_sr", 'C', 1}, {"vou_pno", 'N', 5}, {"vou_pos", 'C', 30}});
  create("mr_trn", {{"mrt_sr", 'C', 1},
                    {"mrt_pno", 'N', 5},
                    {"mrt_rate", 'N', 11, 4},
                    {"mrt_sgrt", 'N', 6, 3},
                    {"mrt_sgamt", 'N', 12, 2},
                    {"mrt_cgrt", 'N', 6, 3},
                    {"mrt_cgamt", 'N', 12, 2}});
  create("vatsetup", {{"vatgst1", 'C', 1}});
  // The header table's columns are written out here instead of being taken from the catalogue.
  vt::structure pm = vd::layout({{"im_vr", 'C', 1},
                                 {"im_num", 'N', 12},
                                 {"im_date", 'D'},
                                 {"im_ccode", 'C', 4},
                                 {"im_pty", 'C', 40},
                                 {"im_sltype", 'C', 3},
                                 {"im_bc", 'C', 1},
                                 {"im_pbdt", 'D'},
                                 {"im_grs_amt", 'N', 12, 2},
                                 {"im_txb_amt", 'N', 12, 2},
                                 {"im_taxamt", 'N', 12, 2},
                                 {"schg_amt", 'N', 10, 2},
                                 {"im_schgper", 'N', 5, 2},
                                 {"im_ro", 'N', 6, 2},
                                 {"im_net_amt", 'N', 12, 2},
                                 {"im_cancel", 'C', 1},
                                 {"im_ok", 'C', 1},
                                 {"im_user", 'C', 20}});
  vt::dbf_store::create(vt::disk(), (year() / "prmst.dbf").string(), pm, vt::table_format::older);
  // The lines' table starts from the layout of the cursor they are entered in, so the two share
  // their columns. The loop after it adds the four that tie a line to its note: kind, number, date
  // and account.
  vt::structure pd = vemo::gst::vat_cursor_layout(vemo::gst::vat_layout::purchase_return, 3);
  for (auto [n, t, w] :
       std::initializer_list<std::tuple<const char*, char, int>>{{"id_vr", 'C', 1},
                                                                 {"id_num", 'N', 12},
                                                                 {"id_date", 'D', 8},
                                                                 {"id_ccode", 'C', 4}})
    pd.add(n, t, w);
  vt::dbf_store::create(vt::disk(), (year() / "prdata.dbf").string(), pd, vt::table_format::older);
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
                       {"ITEM_OQTY", vt::value(100000)}};
  });
  // The one tax group: GROUP_CODE matches the note's IM_SLTYPE, PST, and the rate of 4 matches the
  // lines' id_ptax. Its accounts, 0003 and 0004, are among the 2,000 made above.
  fill_rows(year(), "vatsetup", 1, [](uint32_t) {
    return vt::changes{{"TYPE", vt::value("Purc")},      {"VATGST1", vt::value("V")},
                       {"GROUP_CODE", vt::value("PST")}, {"VAT_RATE", vt::value(4)},
                       {"AC_CODE", vt::value("0003")},   {"VAT_CODE", vt::value("0004")}};
  });
  vemo::bench::fill_posting_legs(year(), legs, accounts);
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "mr_trn", "items", "prmst", "prdata"})
    index(t);
  std::ofstream(program() / "done") << "ok";
}

// Posts into the folder itself, not a copy. The notes stay there, so each run begins with those of
// earlier runs, and the tables grow until the folder is deleted.
void BM_post_return_50_lines(benchmark::State& state) {
  ensure_folder();
#ifndef _WIN32
  ::sync();  // the folder just made reaches the disk before timing
#endif
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "Y";
  ctx.user.user_name = "BENCH";
  // The note's date, 1 September 2024, lies within these bounds.
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_end = vt::date(2025, 3, 31);
  vt::session s(program().string());
  s.set_path("ABC/2024");
  for (auto _ : state) {
    // The cursor and the header are prepared with the clock stopped, so that the posting is what
    // gets measured.
    state.PauseTiming();
    // Made anew for each step, so that a note has exactly its own 50 lines. prpost2 is not handed
    // the cursor; it can reach it only through the session.
    auto& c = vemo::gst::create_vat_cursor(s, vemo::gst::vat_layout::purchase_return, 3);
    for (int i = 0; i < 50; ++i)
      c.append({{"id_icode", vt::value(code(i + 1))},
                {"id_iname", vt::value("ITEM " + std::to_string(i))},
                {"id_qty", vt::value(1)},
                {"id_rate", vt::value(100)},
                {"id_amt", vt::value(100)},
                {"id_ptax", vt::value(4)},
                {"id_ptaxamt", vt::value(4)}});
    vp::return_save r;
    r.addmod = 1;
    r.proposed = true;  // the number is drawn under prmst's lock
    r.header = {{"IM_VR", vt::value("D")},
                {"IM_NUM", vt::value(0)},
                {"IM_DATE", vt::value(vt::date(2024, 9, 1))},
                {"IM_CCODE", vt::value("0002")},
                {"IM_PTY", vt::value("ACCOUNT 1")},
                {"IM_SLTYPE", vt::value("PST")},
                {"IM_BC", vt::value("B")}};
    // The totals are written by hand and must agree with the lines: 50 x 100 = 5,000 taxable, 50 x
    // 4 = 200 of tax at 4 per cent, and 5,200 net. A change to the number of lines or their
    // amounts has to be carried over here.
    r.totals.rates = {{vt::decimal(5000), vt::decimal(4), vt::decimal(200)}};
    r.totals.grsamt = r.totals.txbamt = vt::decimal(5000);
    r.totals.taxamt = vt::decimal(200);
    r.totals.netamt = vt::decimal(5200);
    state.ResumeTiming();
    vp::prpost2(s, ctx, r);
  }
  // The number of legs the folder was built with, not the present count, which grows with the
  // notes posted.
  state.counters["legs"] = legs;
}

// Twenty notes are added per run. The count is fixed because each step enlarges the tables, and a
// count chosen by the library would vary that growth. Real time is measured, to include waiting
// for the disk.
BENCHMARK(BM_post_return_50_lines)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
