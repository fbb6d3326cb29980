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

#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "ledger/voucher.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "table/format/codec.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vl = vemo::ledger;
namespace fs = std::filesystem;

namespace {

using namespace vemo::bench::full_year;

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
