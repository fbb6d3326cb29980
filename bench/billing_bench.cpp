// Showing the next VAT sale bill in a full year: billmst holds 100,000 bills, 90,000
// of kind V and 10,000 of kind R (three lines each in billdata) and vou_trn 1,000,000 legs, with
// the tags the display seeks on. One step is what Next does without the window: move one bill on in
// the restricted billmst, fill the header record and the display values (party, agent, sale type,
// summary), read the lines into tmpbill, lay out the grid's columns from printset and run the
// book-closing check. It should take under 20 ms.
//
// The folder is written once to $TMPDIR/vemo_billing_bench and reused.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "fill_rows.h"
#include "year_tables.h"
#include "gst/sales/bills.h"
#include "vat/bills/bill.h"
#include "vat/bills/columns.h"
#include "runtime/context.h"
#include "table/expr.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vg = vemo::gst;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t bills = 100000;
constexpr uint32_t g_bills = 90000;  // numbers are five digits: the rest are kind R
// Row i of billdata belongs to bill i / 3, so the table gets 300,000 rows: rows 0 to 2 are the
// lines of the first bill, rows 3 to 5 those of the second.
constexpr uint32_t lines_per_bill = 3;
constexpr uint32_t legs = 1000000;
constexpr int accounts = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_billing_bench";
}
// The session in BM_next_bill names the same "ABC/2024" below the program folder in its set_path,
// so the two have to change together.
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void create(const std::string& name, const std::vector<vd::column>& cols) {
  vemo::bench::create_table(year(), name, cols);
}

// The re-indexing's tags `wanted` of the table (the ones the display seeks on).
void index(const std::string& name, std::initializer_list<std::string_view> wanted) {
  vemo::bench::index_tags(program(), year(), name, wanted);
}

// Builds the year unless the marker `done` is there. The marker is written last, so a build that
// was interrupted leaves none and the next call wipes the folder and starts again. While the
// marker exists nothing here runs: after a change to the row counts, columns, values or tags the
// folder has to be deleted for the change to take effect.
void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  create("actmst", {{"am_code", 'C', 4},
                    {"am_name", 'C', 60},
                    {"am_add1", 'C', 60},
                    {"am_add2", 'C', 60},
                    {"am_town", 'C', 30},
                    {"am_state", 'C', 35},
                    {"am_tin", 'C', 15},
                    {"am_bank", 'C', 20},
                    {"am_type", 'C', 4}});
  create("billmst", {{"im_vr", 'C', 1},
                     {"im_sr", 'C', 1},
                     {"im_num", 'N', 5},
                     {"im_date", 'D'},
                     {"im_ccode", 'C', 4},
                     {"im_agcode", 'C', 4},
                     {"im_sltype", 'C', 3},
                     {"im_bc", 'C', 1},
                     {"im_pty", 'C', 60},
                     {"im_grs_amt", 'N', 12, 2},
                     {"im_dis1amt", 'N', 12, 2},
                     {"im_sgstamt", 'N', 12, 2},
                     {"im_cgstamt", 'N', 12, 2},
                     {"im_igstamt", 'N', 12, 2},
                     {"im_net_amt", 'N', 12, 2},
                     {"im_cancel", 'C', 1},
                     {"im_incl", 'C', 1},
                     {"im_pos", 'C', 45}});
  create("billdata", {{"id_vr", 'C', 1},
                      {"id_sr", 'C', 1},
                      {"id_num", 'N', 5},
                      {"id_date", 'D'},
                      {"id_ccode", 'C', 4},
                      {"id_icode", 'C', 4},
                      {"id_qty", 'N', 12, 3},
                      {"id_rate", 'N', 11, 4},
                      {"id_amt", 'N', 12, 2},
                      {"id_taxable", 'N', 12, 2},
                      {"id_sgstamt", 'N', 11, 2},
                      {"id_cgstamt", 'N', 11, 2}});
  create("vou_trn", {{"vou_date", 'D'},
                     {"vou_type", 'C', 2},
                     {"vou_no", 'N', 6},
                     {"vou_acode", 'C', 4},
                     {"vou_dc", 'C', 1},
                     {"vou_amt", 'N', 14, 2},
                     {"vou_desc", 'C', 10},
                     {"vou_sptag", 'C', 2},
                     {"vou_bno", 'C', 10},
                     {"vou_rno", 'N', 5}});
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))},
                       {"AM_TOWN", vt::value("LUDHIANA")},
                       {"AM_TYPE", vt::value("1004")}};
  });
  fill_rows(year(), "billmst", bills, [](uint32_t i) {
    // Dates rise with the row over the 365 days from 1 April 2024: row 50,000 gives 182 days, 30
    // September, and the last row 364 days, 31 March 2025. As the V bills come first, they end on
    // 23 February and the R bills fill the rest of the year.
    const vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / bills);
    const bool g = i < g_bills;
    // Numbers start again at 1 for kind R: row 89,999 is V 90000 and row 90,000 is R 1. The party
    // is i % 1999 + 2, so codes 2 to 2,000 are used and the first account, the one the benchmark
    // sets as org_cc, is never a bill's party.
    return vt::changes{{"IM_VR", vt::value(g ? "V" : "R")},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(static_cast<int>(g ? i : i - g_bills) + 1)},
                       {"IM_DATE", vt::value(day)},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % (accounts - 1)) + 2))},
                       {"IM_SLTYPE", vt::value("VT")},
                       {"IM_BC", vt::value("B")},
                       {"IM_GRS_AMT", vt::value(vt::decimal(1000))},
                       {"IM_NET_AMT", vt::value(vt::decimal(1180))}};
  });
  fill_rows(year(), "billdata", bills * lines_per_bill, [](uint32_t i) {
    // Kind and number are worked out from the bill's row just as in billmst, or the lines would
    // belong to no header: line row 270,000 gives bill row 90,000, which is R 1 in both tables.
    const uint32_t b = i / lines_per_bill;
    const bool g = b < g_bills;
    return vt::changes{{"ID_VR", vt::value(g ? "V" : "R")},
                       {"ID_SR", vt::value(" ")},
                       {"ID_NUM", vt::value(static_cast<int>(g ? b : b - g_bills) + 1)},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % 500) + 1))},
                       {"ID_QTY", vt::value(vt::decimal(2))},
                       {"ID_AMT", vt::value(vt::decimal(333))}};
  });
  fill_rows(year(), "vou_trn", legs, [](uint32_t i) {
    const vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    // Two rows running share a voucher number, a debit and then a credit of 100, and numbers
    // return to 1 after 99,999 (row 199,998). Two legs in three are SL. With an even number of
    // accounts each gets 500 legs, all on one side: an even row is a debit and lands on an odd
    // code. VOU_RNO stays below 99,999 to fit its five digits.
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(i % 3 ? "SL" : "JV")},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 99999 + 1))},
                       {"VOU_ACODE", vt::value(code(static_cast<int>(i % accounts) + 1))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal(100))},
                       {"VOU_SPTAG", vt::value(i % 3 ? "SL" : "  ")},
                       {"VOU_RNO", vt::value(static_cast<int>(i % 99999))}};
  });
  index("actmst", {"act_code", "short"});
  index("billmst", {"imvrnum", "imccode", "imagt"});
  index("billdata", {"idvrnum"});
  index("vou_trn", {"vtsprno", "acdtn"});
  // The stream is a temporary, so the marker is written and closed by the end of this statement,
  // after the rows and the tags.
  std::ofstream(program() / "done") << "ok";
}

// All the set-up stands before the loop and so outside the measured time, including the building
// of the folder on a first run. The loop then moves one area through the bills and reuses the same
// `bill` and `grid` at each step.
void BM_next_bill(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  s.set_exact(true);
  // The cursor has to exist before the loop, since read_lines puts the lines of each bill shown
  // into it.
  s.create_cursor("tmpbill", vd::layout({{"id_icode", 'C', 15},
                                         {"id_iname", 'C', 200},
                                         {"id_qty", 'N', 12, 3},
                                         {"id_amt", 'N', 12, 2},
                                         {"tmpicode", 'C', 4}}));
  const vg::doc_tables docs = vemo::vat::vat_docs(false);
  vt::area& bm = vg::restrict_bills(s, "V", " ", docs);
  // Starts in the middle of the V bills. The 200 steps cover only a small part of the 45,000 bills
  // that follow, so the return to the top in the loop is not reached unless the iterations are
  // raised a great deal.
  bm.go(g_bills / 2);
  vg::sale_bill bill;
  // The kind has to be the one billmst was restricted to above; the other fields of `bill` are
  // left at their defaults before the first step.
  bill.kind = "V";
  vemo::vat::bill_grid grid = vemo::vat::default_bill_grid();
  // The row is made by hand with two settings instead of being read from a table, so no reading of
  // printset is part of the measured step.
  const vt::row printset{{"BAGS", vt::value("Y")}, {"COL_MRP", vt::value("Y")}};
  for (auto _ : state) {
    if (bm.eof()) bm.go_top();
    bm.skip(1);
    // show_bill goes before read_lines because both work on `bill`, and the header of the bill
    // just reached has to be in place when its lines are read.
    const vg::bill_view v = vg::show_bill(s, ctx, bill, docs);
    vg::read_lines(s, bill, docs);
    vemo::vat::show_columns(grid, printset, {"V", ""});
    // The results are used for nothing else; DoNotOptimize keeps the compiler from treating them
    // as unneeded.
    benchmark::DoNotOptimize(vg::book_closed(s));
    benchmark::DoNotOptimize(v.num);
  }
  state.counters["bills"] = bills;
  state.counters["legs"] = legs;
}
// Wall-clock time is what counts here, so waiting for the disk is included and not only the
// processor's work.
BENCHMARK(BM_next_bill)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
