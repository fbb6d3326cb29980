// A 50-line sale-side credit note posted into a year of a million voucher legs.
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
#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "gst/notes/crpost2.h"
#include "runtime/context.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace gn = vemo::gst::notes;

namespace {

// Times crpost2 alone, with the year's tables already on disk and the note prepared while the
// clock is stopped. ensure_folder builds the tables on the first run and leaves a marker so that
// later runs use them again. The benchmark then makes a fresh line cursor and a note header with
// ready totals for each iteration, and hands both to the posting. Account codes, the sale type and
// the totals are constants that have to agree between the filled tables and the note.
constexpr uint32_t legs = 1000000;
constexpr int accounts = 2000;
// One item for each line of the note: line i uses code(i + 1), so a longer note needs more items
// here.
constexpr int items = 50;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_crpost2_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void create(const std::string& name, const std::vector<vd::column>& extra) {
  vemo::bench::create_catalogue_table(year(), name, extra);
}
void index(const std::string& name, std::vector<vt::tag_def> more = {}) {
  vemo::bench::index_tags(program(), year(), name, {}, std::move(more));
}

// The note tables have the layout of the sale bill tables.
void create_like(const std::string& name, const std::string& like,
                 const std::vector<vd::column>& extra) {
  // A copy of the catalogue's layout, so adding columns below leaves the table it is modelled on
  // unchanged.
  vt::structure l = vd::find_table(like)->layout;
  // A column the model table already has keeps its own type and width; the entry in extra is then
  // ignored.
  for (const auto& c : extra)
    if (l.find(c.name) < 0) l.add(c.name, c.type, c.len, c.dec);
  vt::dbf_store::create(vt::disk(), (year() / (name + ".dbf")).string(), l,
                        vt::table_format::older);
}

void ensure_folder() {
  // Only a folder whose build ran to its end holds the done file; any other is wiped and built
  // again.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  create("vou_mst", {});
  create("actmst", {{"am_cldc", 'C', 2}});
  create("items", {{"item_fsale", 'N', 12, 3}, {"showstk", 'C', 1}});
  create("vou_trn",
         {{"vou_sr", 'C', 1}, {"vou_pos", 'C', 30}, {"vou_drcrno", 'C', 10}, {"vou_drcrdt", 'D'}});
  create("mr_trn", {{"mrt_sr", 'C', 1},
                    {"mrt_rate", 'N', 11, 4},
                    {"mrt_hsn", 'C', 12},
                    {"mrt_sgrt", 'N', 6, 3},
                    {"mrt_sgamt", 'N', 12, 2},
                    {"mrt_cgrt", 'N', 6, 3},
                    {"mrt_cgamt", 'N', 12, 2},
                    {"mrt_agrt", 'N', 6, 2},
                    {"mrt_agamt", 'N', 12, 2},
                    {"mrt_idesc", 'C', 100}});
  create("invsetup", {{"sc", 'C', 1},
                      {"gs", 'C', 1},
                      {"inv_vr", 'C', 1},
                      {"igst_yn", 'C', 1},
                      {"g_sgstcd", 'C', 4},
                      {"g_cgstcd", 'C', 4},
                      {"g_igstcd", 'C', 4},
                      {"g_agstcd", 'C', 4},
                      {"tcs_code", 'C', 4}});
  // srmst and srdata get no rows here, so the first note is posted into empty note tables while
  // vou_trn is already full.
  create_like("srmst", "billmst",
              {{"im_pos", 'C', 45},
               {"im_refno", 'C', 16},
               {"im_refdt", 'D'},
               {"im_gs", 'C', 1},
               {"im_user", 'C', 20},
               {"im_cancel", 'C', 1},
               {"im_reason", 'C', 30},
               {"im_tcsrt", 'N', 6, 3},
               {"im_tcsamt", 'N', 10, 2}});
  create_like(
      "srdata", "billdata",
      {{"id_hsn", 'C', 12}, {"id_gs", 'C', 1}, {"id_cancel", 'C', 1}, {"id_disc2", 'N', 5, 2}});
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
                       {"ITEM_OQTY", vt::value(100000)}};
  });
  // The single sale type, NTX, is the one the note names in IM_SLTYPE. Its account codes lie
  // within the 2,000 accounts filled above.
  fill_rows(year(), "invsetup", 1, [](uint32_t) {
    return vt::changes{{"SL_CODE", vt::value("NTX")},  {"SC", vt::value("S")},
                       {"GS", vt::value("G")},         {"INV_VR", vt::value("G")},
                       {"SALE_AC", vt::value("0003")}, {"G_SGSTCD", vt::value("0004")},
                       {"G_CGSTCD", vt::value("0005")}};
  });
  std::mt19937 g(2024);
  static const char* types[] = {"CV", "JV", "SL", "PV", "SR"};
  fill_rows(year(), "vou_trn", legs, [&](uint32_t i) {
    vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    // Every tenth leg goes to account 1, 100,000 in all, and the rest are spread at random over
    // accounts 2 to 2000. Those tenth rows are even and have i / 2 divisible by 5, so account 1
    // holds only CV debits.
    const int acc = i % 10 == 0 ? 1 : static_cast<int>(g() % (accounts - 1)) + 2;
    // Drawn once and kept, so that the description and VOU_BNO name the same bill.
    std::string bno = std::to_string(g() % 100000);
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(types[i / 2 % 5])},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 2700 + 1))},
                       {"VOU_ACODE", vt::value(code(acc))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(g() % 10000000 + 1, 2))},
                       {"VOU_DESC", vt::value("BEING AMOUNT AGAINST BILL NO " + bno)},
                       {"VOU_BNO", vt::value(bno)}};
  });
  // Indexed once the rows are in; the two note tables are indexed while still empty, so that their
  // tags exist before the first posting.
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "mr_trn", "items", "srmst", "srdata"})
    index(t);
  // Written last, after the indexes, since its presence alone makes later runs skip the whole
  // build.
  std::ofstream(program() / "done") << "ok";
}

void BM_post_note_50_lines(benchmark::State& state) {
  ensure_folder();
#ifndef _WIN32
  ::sync();  // the folder just made reaches the disk before timing
#endif
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "Y";
  ctx.user.user_name = "BENCH";
  // The year set here has to cover both the filled legs and the note's date, 1 September 2024.
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_end = vt::date(2025, 3, 31);
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // Static, so the numbers run on if the library calls this function again in the same process,
  // rather than starting over at 1.
  static long long number = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Made anew in each iteration, so the 50 lines are appended to a cursor without the previous
    // note's lines.
    auto& c = vemo::gst::create_tmpbill(s, vemo::gst::sale_layout::note, 2);
    // Each line is 1 at 100 with 18 % tax, giving an amount of 100 and a tax of 18. The totals
    // below are worked out from these figures.
    for (int i = 0; i < 50; ++i)
      c.append({{"id_icode", vt::value(code(i + 1))},
                {"id_iname", vt::value("ITEM " + std::to_string(i))},
                {"id_qty", vt::value(1)},
                {"id_rate", vt::value(100)},
                {"id_amt", vt::value(100)},
                {"id_tax", vt::value(18)},
                {"id_taxamt", vt::value(18)}});
    gn::sale_note n;
    n.kind = "C";
    n.addmod = 1;
    // The party is the second account filled, and row 1 of actmst carries the name ACCOUNT 1, so
    // code and name agree.
    n.header = {{"IM_VR", vt::value("C")},
                {"IM_NUM", vt::value(++number)},
                {"IM_DATE", vt::value(vt::date(2024, 9, 1))},
                {"IM_CCODE", vt::value("0002")},
                {"IM_PTY", vt::value("ACCOUNT 1")},
                {"IM_SLTYPE", vt::value("NTX")},
                {"IM_BC", vt::value("B")}};
    // Totals are given, not summed from the cursor: 50 lines of 100 make 5000, 50 taxes of 18 make
    // 900, and together they make 5900. A change to the lines above must be carried into these
    // figures by hand.
    n.totals.rates = {{vt::decimal(5000), vt::decimal(18), vt::decimal(900)}};
    n.totals.grsamt = n.totals.txbamt = vt::decimal(5000);
    n.totals.taxamt = vt::decimal(900);
    n.totals.netamt = vt::decimal(5900);
    // From here only the posting is measured; the cursor, header and totals were made with the
    // clock stopped.
    state.ResumeTiming();
    gn::crpost2(s, ctx, n, &c);
  }
  state.counters["legs"] = legs;
}

BENCHMARK(BM_post_note_50_lines)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
