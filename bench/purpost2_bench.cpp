// A 50-line VAT-era purchase posted into a year of a million voucher legs: the
// header, lines, stock rows, item totals and the "PV" voucher through the one
// posting. It should take under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/purchases/line_calc.h"
#include "vat/purchases/purpost2.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace vp = vemo::vat::purchases;

namespace {

// Times purpost2 on a generated year that is built once and then kept. For each iteration a new
// purchase is prepared while the clock is stopped: a cursor of 50 lines in the session, and a
// purchase_save with the header and the totals. Only the header and totals are set in that
// request; the lines are put in the session's cursor, so it has to be filled before the call. The
// tables are not restored, so the purchases of earlier iterations and runs stay in them.
constexpr uint32_t legs = 1000000;
constexpr int accounts = 2000;
constexpr int items = 50;

fs::path program() { return vemo::bench::program_folder("vemo_purpost2_bench"); }
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void create(const std::string& name, const std::vector<vd::column>& extra) {
  vemo::bench::create_catalogue_table(year(), name, extra);
}
void index(const std::string& name, std::vector<vt::tag_def> more = {}) {
  vemo::bench::index_tags(program(), year(), name, {}, std::move(more));
}
// A settings table of one blank row.
void settings(const std::string& name, const std::vector<vd::column>& cols) {
  // One record made of spaces is a live row with blank fields, since a space in the DBF deletion
  // mark means "not deleted".
  const vt::structure l = vd::layout(cols);
  vt::dbf_store::create(vt::disk(), (year() / (name + ".dbf")).string(), l,
                        vt::table_format::older)
      ->add(std::string(static_cast<size_t>(l.record_length()), ' '));
}

void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  // Without the marker, whatever an interrupted build left is dropped first, so the tables are
  // made in an empty folder.
  fs::remove_all(program());
  fs::create_directories(year());
  create("vou_mst", {});
  create("actmst", {{"am_cldc", 'C', 2}});
  create("items", {{"item_rate4", 'N', 10, 2},
                   {"item_mrp", 'N', 10, 2},
                   {"item_fsale", 'N', 12, 3},
                   {"item_tax", 'N', 5, 2}});
  create("vou_trn", {{"vou_pno", 'N', 5}});
  create("mr_trn", {{"mrt_pno", 'N', 5}, {"mrt_rate", 'N', 11, 4}, {"mrt_idesc", 'C', 100}});
  create("agtmst", {{"agt_acpost", 'C', 4}});
  create("vatsetup", {{"vatgst1", 'C', 1}});
  std::vector<vd::column> head = {
      {"im_vr", 'C', 1},       {"im_num", 'N', 12},       {"im_pno", 'N', 5},
      {"im_date", 'D'},        {"im_ccode", 'C', 4},      {"im_pty", 'C', 40},
      {"im_ptyad1", 'C', 40},  {"im_ptyad2", 'C', 40},    {"im_ptytown", 'C', 30},
      {"im_ptytin", 'C', 15},  {"im_sltype", 'C', 3},     {"im_bc", 'C', 1},
      {"im_form", 'C', 20},    {"im_pbdt", 'D'},          {"im_disc1", 'N', 5, 2},
      {"im_disc2", 'N', 5, 2}, {"im_schgper", 'N', 5, 2}, {"im_ro", 'N', 6, 2},
      {"im_agcode", 'C', 4},   {"im_agtcom", 'N', 5, 2},  {"im_note", 'C', 60},
      {"im_tpt", 'C', 25},     {"im_grno", 'C', 20},      {"im_grdt", 'D'},
      {"im_bno", 'C', 16},     {"im_ok", 'C', 1}};
  // The eleven money columns share one shape, so they are added in a loop. Width 12 with 2
  // decimals counts the point, which leaves room for 999999999.99.
  for (const char* n : {"im_grs_amt", "im_txb_amt", "im_taxamt", "schg_amt", "im_dis1amt",
                        "im_dis2amt", "im_discnet", "im_packing", "im_postage", "im_frtamt",
                        "im_net_amt"})
    head.push_back({n, 'N', 12, 2});
  vemo::bench::create_table(year(), "purmst", head);
  // The stored lines start from the same layout, with the same argument 3, as the cursor the
  // benchmark fills, so the cursor's columns are in the table too. The columns added after it tie
  // a line to its purchase: kind, number, date and party.
  vt::structure pd = vemo::gst::vat_cursor_layout(vemo::gst::vat_layout::purchase, 3);
  for (auto [n, t, w] : std::initializer_list<std::tuple<const char*, char, int>>{
           {"id_vr", 'C', 1}, {"id_num", 'N', 12}, {"id_date", 'D', 8}, {"id_ccode", 'C', 4},
           {"id_pno", 'N', 5}})
    pd.add(n, t, w);
  vt::dbf_store::create(vt::disk(), (year() / "purdata.dbf").string(), pd,
                        vt::table_format::older);
  // The settings rows of pursetup and printset stay blank; vatsetup is the one settings table that
  // gets values, further down.
  settings("pursetup", {{"pur_schg", 'N', 5, 2},
                        {"purschac", 'C', 4},
                        {"focac", 'C', 4},
                        {"pckac", 'C', 4},
                        {"postac", 'C', 4},
                        {"roac", 'C', 4},
                        {"rebac", 'C', 4},
                        {"taxpaidcd", 'C', 4},
                        {"comm_ac", 'C', 4}});
  settings("printset", {{"kostel", 'C', 1}, {"barbill", 'C', 1}});
  // Row i has code i + 1 and name "ACCOUNT i", so the header's party "0002" with the name "ACCOUNT
  // 1" is row i = 1.
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))}};
  });
  // There are as many items as the purchase has lines: codes 1 to 50 are each used once in a
  // posting. With fewer items, some lines would name a code that is not in the table.
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
                       {"ITEM_OQTY", vt::value(100000)}};
  });
  // The row the purchase's tax refers to: group "PST" is the sale type set in the header, the line
  // terms and the totals terms, and the rate 4 is the ptax of each line. A change here has to be
  // made in those places as well.
  fill_rows(year(), "vatsetup", 1, [](uint32_t) {
    return vt::changes{{"TYPE", vt::value("Purc")},      {"VATGST1", vt::value("V")},
                       {"GROUP_CODE", vt::value("PST")}, {"VAT_RATE", vt::value(4)},
                       {"AC_CODE", vt::value("0003")},   {"VAT_CODE", vt::value("0004")}};
  });
  vemo::bench::fill_posting_legs(year(), legs, accounts);
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "mr_trn", "items", "agtmst"}) index(t);
  // The tags of purdata are spelled out because its layout is put together above. STR pads the
  // number to 12 characters, so 5 becomes eleven spaces and "5", and the joined text keys sort in
  // number order; DTOS gives 20240901 for 1 September 2024, which sorts by date.
  index("purdata", {{"idacnum", "id_ccode+id_vr+STR(id_num,12)"},
                    {"idicdt", "id_icode+DTOS(id_date)"}});
  std::ofstream(program() / "done") << "ok";
}

void BM_post_purchase_50_lines(benchmark::State& state) {
  ensure_folder();
#ifndef _WIN32
  ::sync();  // the folder just made reaches the disk before timing
#endif
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "Y";
  ctx.user.user_name = "BENCH";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_end = vt::date(2025, 3, 31);
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // The folder outlives the run, so a fixed first number would meet the purchases of the run
  // before. The random start lies between 1000000 and 1999999, which makes a clash unlikely, and
  // each iteration takes the next number.
  long long number = 1000000 + static_cast<long long>(std::random_device{}() % 1000000);
  for (auto _ : state) {
    state.PauseTiming();
    // Made again in each iteration, so a posting starts with its own 50 lines and none from the
    // pass before.
    auto& c = vemo::gst::create_vat_cursor(s, vemo::gst::vat_layout::purchase, 3);
    vp::line_terms lt;
    lt.sltype = "PST";
    std::vector<vp::line> lines;
    for (int i = 0; i < 50; ++i) {
      vp::line l;
      l.qty = vt::decimal(1);
      l.basic = vt::decimal(100);
      l.ptax = vt::decimal(4);
      // calc fills rate, amt and ptaxamt from the quantity, basic price and tax rate, so it has to
      // run before the line is copied to the vector and the cursor. Both copies must agree: the
      // totals come from the vector, while the session holds the cursor.
      vp::calc(l, lt);
      lines.push_back(l);
      c.append({{"id_icode", vt::value(code(i + 1))},
                {"tmpicode", vt::value(code(i + 1))},
                {"id_iname", vt::value("ITEM " + std::to_string(i))},
                {"id_qty", vt::value(l.qty)},
                {"id_basic", vt::value(l.basic)},
                {"id_rate", vt::value(l.rate)},
                {"id_amt", vt::value(l.amt)},
                {"id_ptax", vt::value(l.ptax)},
                {"id_ptaxamt", vt::value(l.ptaxamt)}});
    }
    vp::purchase_save p;
    p.header = {{"IM_VR", vt::value("P")},
                {"IM_DATE", vt::value(vt::date(2024, 9, 1))},
                {"IM_PBDT", vt::value(vt::date(2024, 9, 1))},
                {"IM_NUM", vt::value(vt::decimal(++number))},
                {"IM_CCODE", vt::value("0002")},
                {"IM_PTY", vt::value("ACCOUNT 1")},
                {"IM_SLTYPE", vt::value("PST")},
                {"IM_BC", vt::value("B")}};
    vp::totals_terms tt;
    tt.sltype = "PST";
    p.totals = vp::open_totals(lines, {}, tt);
    state.ResumeTiming();
    // The one call inside the timed part of the loop.
    vp::purpost2(s, ctx, p);
  }
  state.counters["legs"] = legs;
}

// The fixed count also limits how much a run adds to the kept year: 20 purchases of 50 lines.
BENCHMARK(BM_post_purchase_50_lines)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
