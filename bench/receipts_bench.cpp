// Receipts on the benches' year of 1,000,000 legs (ledger_year.h), with a party of
// 20,000 bill legs and 20,000 settlement rows: a receipt with 20 allocations saved
// in under 20 ms; the allocation dialog's bills of that party read in under 0.3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "ledger/receipts/allocation.h"
#include "ledger/receipts/save.h"
#include "ledger_year.h"
#include "year_tables.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vr = vemo::ledger::receipts;
namespace vt = vemo::table;
namespace fs = std::filesystem;
using vemo::base::decimal;

// Times two operations on a private copy of the shared year: saving a receipt with its
// allocations, and opening the list of a party's bills. ensure builds a pristine folder once and
// copies it over the working year, and books calls it before opening tables, so each benchmark
// starts from the same rows while its own saves add up. save_one picks its bills from a running
// counter and reads the payment mode from a variable that the cheque benchmark switches and sets
// back.
constexpr uint32_t party_legs = 20000;
const char* const party = "9001";

// A folder beside the shared year's, not inside it, so the saves made here do not touch the tables
// other benches use.
fs::path program() { return fs::path(fy::program().string() + "_receipts"); }
fs::path year() { return program() / "ABC/2024"; }
fs::path pristine() { return program() / "pristine"; }

// The year with the party's bills and settlements, made once, then restored.
void ensure() {
  if (!fs::exists(pristine() / "done")) {
    fy::ensure_folder();
    fs::remove_all(program());
    fs::create_directories(year());
    // The shared marker is left out. Otherwise it would travel through the year into the pristine
    // folder, and a copy that broke off there could pass for a complete one.
    for (const auto& e : fs::directory_iterator(fy::pristine()))
      if (e.path().filename() != "done") fs::copy_file(e.path(), year() / e.path().filename());
    vemo::bench::create_catalogue_table(year(), "rec_mst", {{"rec_sr", 'C', 1}});
    vemo::bench::create_catalogue_table(year(), "rec_det", {{"r_sr", 'C', 1}, {"r_lot", 'N', 5}});
    vemo::bench::create_table(year(), "audit",
                              {{"user_nm", 'C', 18},
                               {"ent_doc", 'C', 16},
                               {"doc_dt", 'D'},
                               {"ent_dt", 'D'},
                               {"ent_time", 'C', 16},
                               {"ent_typ", 'C', 20},
                               {"ent_mod", 'C', 10},
                               {"ent_rem", 'C', 60},
                               {"old_amt", 'N', 12, 2},
                               {"new_amt", 'N', 12, 2}});
    fill_rows(year(), "actmst", 1, [](uint32_t) {
      return vt::changes{{"AM_CODE", vt::value(party)},
                         {"AM_NAME", vt::value("BENCH PARTY")},
                         {"AM_TYPE", vt::value("1004")}};
    });
    // Each row is a bill of its own: the bill number is i + 1, while voucher numbers start again
    // after 2700. The dates run over 300 days, from 1 April 2024 to 25 January 2025.
    fill_rows(year(), "vou_trn", party_legs, [](uint32_t i) {
      return vt::changes{{"VOU_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 300))},
                         {"VOU_TYPE", vt::value("SL")},
                         {"VOU_NO", vt::value(static_cast<int>(i % 2700 + 1))},
                         {"VOU_ACODE", vt::value(party)},
                         {"VOU_DC", vt::value("D")},
                         {"VOU_AMT", vt::value(decimal(1000))},
                         {"VOU_TCT", vt::value("T")},
                         {"VOU_ABC", vt::value("G")},
                         {"VOU_BNO", vt::value(std::to_string(i + 1))}};
    });
    // One settlement of 10 for each bill of 1000, matched by "G" and the bill number, so each bill
    // still has 990 open. The receipt number i + 1 is also that of the rec_mst row below, which
    // carries the same amount.
    fill_rows(year(), "rec_det", party_legs, [](uint32_t i) {
      return vt::changes{{"R_NO", vt::value(static_cast<int>(i + 1))},
                         {"R_RP", vt::value("R")},
                         {"R_PCODE", vt::value(party)},
                         {"R_ABC", vt::value("G")},
                         {"R_BNO", vt::value(std::to_string(i + 1))},
                         {"R_AMT", vt::value(decimal(10))},
                         {"R_DATE", vt::value(vt::date(2024, 5, 1))},
                         {"R_PBDT", vt::value(vt::date(2024, 4, 1))}};
    });
    fill_rows(year(), "rec_mst", party_legs, [](uint32_t i) {
      return vt::changes{{"REC_PAY", vt::value("R")},
                         {"REC_NO", vt::value(static_cast<int>(i + 1))},
                         {"REC_CCODE", vt::value(party)},
                         {"REC_AMT", vt::value(decimal(10))}};
    });
    // actmst and vou_trn came with the copy but have new rows since, so their tags are made again
    // along with those of the two receipt tables.
    for (const char* t : {"actmst", "vou_trn", "rec_mst", "rec_det"})
      vemo::bench::index_tags(program(), year(), t);
    fs::create_directories(pristine());
    for (const auto& e : fs::directory_iterator(year()))
      fs::copy_file(e.path(), pristine() / e.path().filename());
    // Last step of the build: with the marker missing, the next call starts from an empty folder.
    std::ofstream(pristine() / "done") << "ok";
  }
  // Done on each call, so receipts saved by an earlier benchmark are gone. The folder has to be
  // emptied first because copy_file fails on a file that exists.
  fs::remove_all(year());
  fs::create_directories(year());
  for (const auto& e : fs::directory_iterator(pristine()))
    if (e.path().filename() != "done") fs::copy_file(e.path(), year() / e.path().filename());
}

struct books {
  vemo::runtime::context ctx;
  // Members are set up before the constructor's body, so the session object exists before ensure
  // replaces the year. Tables may be opened only after ensure and set_path.
  vt::session s{program().string()};
  books() {
    ensure();
    ctx.company.org_cc = "0001";
    ctx.user.user_name = "BENCH";
    ctx.year.org_fdt = vt::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
    s.set_path("ABC/2024");
    // The tables and their tags opened, as the form has them open.
    vr::allocation_list warm;
    warm.open(s, ctx.year.org_fdt, {party, "R", 0, vt::date(2024, 6, 10), decimal(100)});
    vr::rec_mst(s);
    vr::rec_det(s);
  }
};

// Read by save_one at each save. A benchmark that changes it has to put "C" back, or the ones
// after it would save in the wrong mode.
const char* state_mode = "C";

void save_one(books& b, long long k) {
  vr::save_request q;
  q.r.kind = "R";
  q.r.day = vt::date(2024, 6, 10);
  q.r.mode = state_mode;
  q.r.party = party;
  q.r.nart = "BENCH";
  if (std::string(state_mode) == "Q") q.r.bank = "0002";
  // The amount is the sum of the 20 allocations of 10 below.
  q.r.amt = decimal(200);
  q.allocated_party = party;
  std::vector<vr::allocation> list;
  for (int i = 0; i < 20; ++i) {
    // Each save takes the next 20 bills: k = 0 gives 1 to 20, k = 1 gives 21 to 40, k = 999 gives
    // 19981 to 20000, and k = 1000 starts again at 1. This stays in range because the number of
    // bills is a multiple of 20.
    const std::string bno = std::to_string(k * 20 % party_legs + static_cast<long long>(i) + 1);
    list.push_back({{}, "G", bno, decimal(10), vt::date(2024, 4, 1), {}, 0});
  }
  q.allocations = list;
  vr::save(b.s, b.ctx, q);
}

void BM_receipt_with_20_allocations_saved(benchmark::State& state) {
  books b;
  long long k = 1;
  // One save before the timing takes the first-use costs; the loop therefore starts at k = 1.
  save_one(b, 0);
  for (auto _ : state) save_one(b, k++);
}
// No iteration count is set, so the library may call the function several times to find one. Each
// call builds new books and so restores the year, outside the timed loop.
BENCHMARK(BM_receipt_with_20_allocations_saved)->Unit(benchmark::kMillisecond);

// The same by cheque on a bank of about 500 legs: the cash account's balance update
// over its 100,000 legs left out.
void BM_cheque_receipt_with_20_allocations_saved(benchmark::State& state) {
  state_mode = "Q";
  books b;
  long long k = 1;
  save_one(b, 0);
  for (auto _ : state) save_one(b, k++);
  state_mode = "C";
}
BENCHMARK(BM_cheque_receipt_with_20_allocations_saved)->Unit(benchmark::kMillisecond);

void BM_pendpay_of_20000_bills_opened(benchmark::State& state) {
  books b;
  for (auto _ : state) {
    // A new list in each pass, so nothing read by the pass before is reused, while the tables stay
    // open in the session.
    vr::allocation_list list;
    list.open(b.s, b.ctx.year.org_fdt, {party, "R", 0, vt::date(2024, 6, 10), decimal(100)});
    benchmark::DoNotOptimize(list.bills().size());
  }
}
BENCHMARK(BM_pendpay_of_20000_bills_opened)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
