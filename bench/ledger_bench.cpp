// Posting in a full year: vou_trn holds 1,000,000 legs over 2,000 accounts, the cash
// account a tenth of them, with every tag of the re-indexing; the tables are open
// shared. A 50-line journal voucher and a 50-line cash voucher are posted with their
// journal and their updtbal (the cash voucher's reads the cash account's 100,000
// legs); each should take under 100 ms.
//
// Real time is the CPU time and the waits for the disk: BM_sync_one_file shows what
// one sync costs on this machine.
//
// The folder is written once to $TMPDIR/vemo_ledger_bench and restored from pristine
// copies before each benchmark.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "fill_rows.h"
#include "year_tables.h"
#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "table/format/codec.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vl = vemo::ledger;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t legs = 1000000;
constexpr int accounts = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_ledger_bench";
}
fs::path year() { return program() / "ABC/2024"; }
fs::path pristine() { return program() / "pristine"; }

using vemo::bench::code;

// Every tag the re-indexing builds on the table whose key the columns allow.
void index(const std::string& name) { vemo::bench::index_tags(program(), year(), name); }

const std::vector<vd::column>& voucher_columns() {
  static const std::vector<vd::column> c = {
      {"vou_date", 'D'},      {"vou_type", 'C', 2},    {"vou_no", 'N', 6},    {"vou_acode", 'C', 4},
      {"vou_dc", 'C', 1},     {"vou_amt", 'N', 14, 2}, {"vou_desc", 'C', 72}, {"vou_tct", 'C', 1},
      {"vou_sptag", 'C', 2},  {"vou_fdt", 'D'},        {"vou_abc", 'C', 1},   {"vou_bno", 'C', 10},
      {"vou_sr", 'C', 1},     {"vou_scode", 'C', 4},   {"vou_supp", 'C', 4},  {"vou_rno", 'N', 5},
      {"vou_cdtype", 'C', 1}, {"vou_cdnum", 'N', 5},   {"vou_cleaon", 'D'},   {"vou_tax", 'C', 4},
      {"vou_user", 'C', 20}};
  return c;
}

template <class F>
void fill(const std::string& name, uint32_t n, F make) {
  fill_rows(year(), name, n, make);
}

void ensure_folder() {
  if (fs::exists(pristine() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  for (const char* t : {"vou_mst", "mr_trn", "com_trn", "vou_inv", "items"})
    vt::dbf_store::create(vt::disk(), (year() / (std::string(t) + ".dbf")).string(),
                          vd::find_table(t)->layout, vt::table_format::older);
  vt::structure act = vd::find_table("actmst")->layout;
  act.add("am_cldc", 'C', 2);
  vt::dbf_store::create(vt::disk(), (year() / "actmst.dbf").string(), act, vt::table_format::older);
  vt::dbf_store::create(vt::disk(), (year() / "vou_trn.dbf").string(),
                        vd::layout(voucher_columns()), vt::table_format::older);
  fill("actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))},
                       {"AM_OBAL", vt::value(static_cast<int>(i))}};
  });
  std::mt19937 g(2024);
  static const char* types[] = {"CV", "JV", "SL", "PV", "SR"};
  fill("vou_trn", legs, [&](uint32_t i) {
    vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    const int acc = i % 10 == 0 ? 1 : static_cast<int>(g() % (accounts - 1)) + 2;
    std::string bno = std::to_string(g() % 100000);
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(types[i / 2 % 5])},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 2700 + 1))},
                       {"VOU_ACODE", vt::value(code(acc))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(g() % 10000000 + 1, 2))},
                       {"VOU_DESC", vt::value("BEING AMOUNT AGAINST BILL NO " + bno)},
                       {"VOU_TCT", vt::value(g() % 3 ? "T" : "C")},
                       {"VOU_BNO", vt::value(bno)}};
  });
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "mr_trn", "com_trn", "vou_inv", "items"})
    index(t);
  fs::create_directories(pristine());
  for (const auto& e : fs::directory_iterator(year()))
    fs::copy_file(e.path(), pristine() / e.path().filename());
  std::ofstream(pristine() / "done") << "ok";
}

void restore() {
  fs::remove_all(year());
  fs::create_directories(year());
  for (const auto& e : fs::directory_iterator(pristine()))
    if (e.path().filename() != "done") fs::copy_file(e.path(), year() / e.path().filename());
  // The copies reach the disk before timing: a year folder in use has no hundreds of
  // megabytes waiting to be written, which the first posting's syncs would otherwise pay.
#ifndef _WIN32
  ::sync();
#endif
}

void post(benchmark::State& state, char letter) {
  ensure_folder();
  restore();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "N";
  ctx.user.user_name = "BENCH";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vl::postings p(s, ctx);
  p.propose(vt::date(2024, 9, 1));  // tables open, as in a form that shows the number
  std::mt19937 g(7);
  for (auto _ : state) {
    std::vector<vl::entry_line> lines;
    for (int i = 0; i < 50; ++i) {
      const std::string acc = code(static_cast<int>(g() % (accounts - 1)) + 2);
      const char* dc = letter == 'C' ? (i % 3 ? "D" : "C") : (i < 25 ? "D" : "C");
      lines.push_back({acc,
                       dc,
                       vt::decimal(100 + (letter == 'C' ? i : i % 25)),
                       {{"vou_desc", vt::value("BENCH LINE " + std::to_string(i))}}});
    }
    vl::voucher v = vl::entry_voucher(letter, vt::date(2024, 9, 1), lines, "0001");
    p.add(v);
  }
  state.counters["legs"] = legs;
}

// The disk's floor under a posting's real time: a posting waits for three syncs one
// after the other (its journal, then its tables side by side, then their indexes),
// each at least what one small write and sync of a file costs here.
void BM_sync_one_file(benchmark::State& state) {
  fs::create_directories(program());
  const std::string path = (program() / "sync_probe.bin").string();
  auto f = vt::disk().create(path);
  uint64_t at = 0;
  const std::string bytes(512, 'x');
  for (auto _ : state) {
    f->write_at(at, bytes.data(), bytes.size());
    at += bytes.size();
    f->sync();
  }
  f.reset();
  fs::remove(path);
}
BENCHMARK(BM_sync_one_file)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_post_journal_voucher_50_lines(benchmark::State& state) { post(state, 'J'); }
void BM_post_cash_voucher_50_lines(benchmark::State& state) { post(state, 'C'); }
BENCHMARK(BM_post_journal_voucher_50_lines)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_post_cash_voucher_50_lines)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
