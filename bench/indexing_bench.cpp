// Re-indexing a year folder whose vou_trn holds 1,000,000 voucher legs (1% of them
// with a zero amount, removed by the packing), with 400 accounts, 200,000 stock rows
// and 5,000 receipts: the whole run (packing, every tag of every table, the balance
// recompute, the cash and receipt markers). Reports time and peak resident memory.
//
// The folder is written once to $TMPDIR/vemo_indexing_bench and its tables restored
// from pristine copies before each run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "data/upkeep/indexing.h"
#include "data/schema/schema.h"
#include "peak.h"
#include "table/format/codec.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t legs = 1000000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_indexing_bench";
}
fs::path year() { return program() / "ABC/2024"; }
// Kept beside the year folder, not in it, so that restore() can delete the whole year without
// touching the copies.
fs::path pristine() { return program() / "pristine"; }

// Four of these tables are filled below (actmst, vou_trn, mr_trn, rec_mst); the other seven are
// created and stay empty. The list is built on the first call and lives until the program ends, so
// the reference stays valid.
const std::vector<std::pair<std::string, std::vector<vd::column>>>& tables() {
  static const std::vector<std::pair<std::string, std::vector<vd::column>>> t = {
      {"vat20", {{"quarter", 'C', 10}}},
      {"vatsetup", {{"ac_code", 'C', 4}, {"vat_code", 'C', 4}}},
      {"vat15", {{"quarter", 'C', 10}}},
      {"actmst",
       {{"am_code", 'C', 4},
        {"am_name", 'C', 40},
        {"am_bank", 'C', 20},
        {"am_type", 'C', 4},
        {"am_town", 'C', 20},
        {"am_tin", 'C', 15},
        {"am_obal", 'N', 14, 2},
        {"am_dc", 'C', 1},
        {"am_tdr", 'N', 14, 2},
        {"am_tcr", 'N', 14, 2},
        {"am_clbal", 'N', 14, 2}}},
      {"vou_mst", {{"vm_date", 'D'}, {"vm_type", 'C', 2}, {"vm_no", 'N', 6}}},
      {"items",
       {{"item_code", 'C', 4},
        {"item_desc", 'C', 40},
        {"item_short", 'C', 10},
        {"item_grpnm", 'C', 30}}},
      {"vou_trn",
       {{"vou_date", 'D'},
        {"vou_type", 'C', 2},
        {"vou_no", 'N', 6},
        {"vou_acode", 'C', 4},
        {"vou_dc", 'C', 1},
        {"vou_amt", 'N', 14, 2},
        {"vou_desc", 'C', 50},
        {"vou_tct", 'C', 1},
        {"vou_sptag", 'C', 2},
        {"vou_abc", 'C', 1},
        {"vou_bno", 'C', 10},
        {"vou_sr", 'C', 1},
        {"vou_scode", 'C', 4},
        {"vou_supp", 'C', 4},
        {"vou_rno", 'N', 5},
        {"vou_cdtype", 'C', 1},
        {"vou_cdnum", 'N', 5},
        {"vou_cleaon", 'D'},
        {"vou_tax", 'C', 4}}},
      {"lockvat",
       {{"vou_date", 'D'},
        {"vou_type", 'C', 2},
        {"vou_no", 'N', 6},
        {"vou_acode", 'C', 4},
        {"vou_dc", 'C', 1},
        {"vou_amt", 'N', 14, 2},
        {"vou_desc", 'C', 50},
        {"vou_tct", 'C', 1},
        {"vou_sptag", 'C', 2},
        {"vou_abc", 'C', 1},
        {"vou_bno", 'C', 10},
        {"vou_scode", 'C', 4},
        {"vou_cdtype", 'C', 1},
        {"vou_cdnum", 'N', 5},
        {"vou_tax", 'C', 4}}},
      {"tpt_mast", {{"tpt_name", 'C', 30}}},
      {"mr_trn",
       {{"mrt_num", 'N', 6},
        {"mrt_date", 'D'},
        {"mrt_type", 'C', 2},
        {"mrt_vr", 'C', 1},
        {"mrt_sr", 'C', 1},
        {"mrt_io", 'C', 1},
        {"mrt_acode", 'C', 4},
        {"mrt_icode", 'C', 4},
        {"mrt_qty", 'N', 12, 3},
        {"mrt_ref", 'C', 10},
        {"mrt_stkdt", 'D'},
        {"mrt_nart", 'C', 40}}},
      {"rec_mst",
       {{"rec_no", 'N', 6}, {"rec_num", 'N', 6}, {"rec_pay", 'C', 1}, {"rec_date", 'D'}}},
  };
  return t;
}

// Draws a code from 0001 to n; with n = 400 it hits an account that actmst has. n must be above 0,
// as it is a divisor, and at most 9999 to stay four characters wide.
std::string code(std::mt19937& g, int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%04d", static_cast<int>(g() % static_cast<unsigned>(n)) + 1);
  return b;
}

template <class F>
void fill(const std::string& name, uint32_t n, F make) {
  fill_rows(year(), name, n, make);
}

void ensure_folder() {
  // The marker lies with the copies, as the year folder is replaced before each run. Without it
  // everything is deleted and rebuilt, so nothing of a broken-off build is kept.
  if (fs::exists(pristine() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  for (const auto& [name, cols] : tables())
    vt::dbf_store::create(vt::disk(), (year() / (name + ".dbf")).string(), vd::layout(cols),
                          vt::table_format::older);
  // The fixed seed gives the same draws on each build. vou_trn and mr_trn share this one
  // generator, so adding, dropping or moving a draw changes the values that come after it, in both
  // tables.
  std::mt19937 g(2024);
  static const char* types[] = {"SA", "PU", "CR", "CP", "BR", "BP", "JV", "CN", "DN"};
  fill("actmst", 400, [](uint32_t i) {
    char c[8];
    std::snprintf(c, sizeof c, "%04u", i + 1);
    return vt::changes{{"AM_CODE", vt::value(c)},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))},
                       {"AM_OBAL", vt::value(static_cast<int>(i))},
                       {"AM_DC", vt::value("D")}};
  });
  fill("vou_trn", legs, [&](uint32_t i) {
    vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    std::string bno = std::to_string(g() % 100000);
    // Amounts are counted in hundredths: 123456 becomes 1234.56, and the largest draw is
    // 99,999.99. Every hundredth leg, 10,000 in all, gets 0 for the packing to remove; as these
    // have an even i, they are debit legs.
    long long amt = i % 100 == 0 ? 0 : static_cast<long long>(g() % 10000000);
    // Legs 2k and 2k+1 form a voucher: same type and number, debit then credit. Legs 6 and 7 are
    // CP number 4. Their amounts are drawn separately, so the two sides of a voucher cannot be
    // expected to balance.
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(types[i / 2 % 9])},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 999999 + 1))},
                       {"VOU_ACODE", vt::value(code(g, 400))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(amt, 2))},
                       {"VOU_DESC", vt::value("BEING AMOUNT AGAINST BILL NO " + bno)},
                       {"VOU_TCT", vt::value(g() % 3 ? "T" : "C")},
                       {"VOU_ABC", vt::value(std::string(1, "GUB "[g() % 4]))},
                       {"VOU_BNO", vt::value(bno)},
                       {"VOU_SCODE", vt::value(code(g, 400))},
                       {"VOU_RNO", vt::value(static_cast<int>(g() % 5000 + 1))},
                       {"VOU_TAX", vt::value(code(g, 20))}};
  });
  fill("mr_trn", 200000, [&](uint32_t i) {
    // Unlike the legs, stock rows run through the year again every 365 rows, so record order is
    // not date order. Numbers wrap after 99,999. The reference counts from 1000000000 to have ten
    // digits, the width of MRT_REF, and comes back every 50,000 rows, giving four rows to a
    // reference.
    vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i % 365);
    return vt::changes{
        {"MRT_NUM", vt::value(static_cast<int>(i % 99999 + 1))},
        {"MRT_DATE", vt::value(day)},
        {"MRT_TYPE", vt::value("SL")},
        {"MRT_VR", vt::value("G")},
        {"MRT_IO", vt::value(i % 3 ? "O" : "I")},
        {"MRT_ICODE", vt::value(code(g, 2000))},
        {"MRT_ACODE", vt::value(code(g, 400))},
        {"MRT_QTY", vt::value(static_cast<int>(g() % 100))},
        {"MRT_REF", vt::value(std::to_string(1000000000 + i % 50000).substr(0, 10))}};
  });
  // REC_NO runs from 1 to 5,000, the range VOU_RNO is drawn from, so a leg's VOU_RNO has a receipt
  // with that number.
  fill("rec_mst", 5000, [](uint32_t i) {
    return vt::changes{{"REC_NO", vt::value(static_cast<int>(i + 1))},
                       {"REC_NUM", vt::value(static_cast<int>(i + 1))},
                       {"REC_PAY", vt::value(i % 2 ? "R" : "P")},
                       {"REC_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 365))}};
  });
  // Copied before any re-indexing has run, so the copies hold the tables unpacked and without its
  // tags.
  fs::create_directories(pristine());
  for (const auto& e : fs::directory_iterator(year()))
    fs::copy_file(e.path(), pristine() / e.path().filename());
  std::ofstream(pristine() / "done") << "ok";
}

// Re-indexing removes the zero amounts, so a second run on the same files would find none left to
// pack. Deleting the folder also drops whatever files the last run added.
void restore() {
  fs::remove_all(year());
  fs::create_directories(year());
  for (const auto& e : fs::directory_iterator(pristine()))
    if (e.path().filename() != "done") fs::copy_file(e.path(), year() / e.path().filename());
}

using vemo::bench::peak_mb;
using vemo::bench::reset_peak;

void BM_reindex_year_folder(benchmark::State& state) {
  ensure_folder();
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    restore();
    // Comes after the restore, so that memory used in copying does not count in the peak.
    reset_peak();
    state.ResumeTiming();
    // Made inside the loop body so that it is destroyed before the next restore() deletes the
    // files; its set-up and end are part of the measured time.
    vt::session s(program().string());
    s.set_path("ABC/2024");
    vd::indexing(s);
    // Keeps the highest peak of the runs, read while the session still exists.
    peak = std::max(peak, peak_mb());
  }
  state.counters["peak_MB"] = peak;
  state.counters["legs"] = legs;
}
BENCHMARK(BM_reindex_year_folder)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
