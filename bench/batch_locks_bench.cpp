// A batch of scattered rows (update_batch) written on a shared table while three
// other users post: each holds a record lock of its own, outside the batch, 20 ms
// in every 21 ms. Argument: the rows of the batch, each a run of its own (64 as many
// runs as take record locks, 65 one more: the table's lock is then asked for). Real
// time from asking for the locks to giving them back, per batch; `refused` counts
// the batches refused ("... is in use by another user") after the area's retry.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "table/area.h"
#include "table/format/dbf.h"
#include "table/index.h"

namespace vt = vemo::table;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t rows = 2000;

std::string table_path() {
  const char* tmp = std::getenv("TMPDIR");
  return (fs::path(tmp ? tmp : "/tmp") / "vemo_batch_locks" / "t.dbf").string();
}

void make_table() {
  fs::remove_all(fs::path(table_path()).parent_path());
  fs::create_directories(fs::path(table_path()).parent_path());
  vt::structure s;
  s.add("CODE", 'C', 8);
  s.add("AMT", 'N', 10, 2);
  vt::area a("t", vt::dbf_store::create(vt::disk(), table_path(), s, vt::table_format::vfp));
  for (uint32_t r = 1; r <= rows; ++r)
    a.append({{"CODE", vt::value("C" + std::to_string(r))}, {"AMT", vt::value(vt::decimal(0))}});
  vt::index_on(a, vt::disk(), {.name = "amt", .key = "STR(AMT,10,2)+CODE"});
}

// Another user posting: its own handle on the table, a record lock held 20 ms, given
// back for 1 ms, until stopped.
void other_user(uint32_t row, const std::atomic<bool>& stop) {
  auto t = vt::dbf_store::open(vt::disk(), table_path(), false);
  while (!stop.load()) {
    if (t->try_lock_record(row)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      t->unlock_record(row);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void BM_scattered_batch_beside_three_users(benchmark::State& state) {
  make_table();
  vt::area a("t", vt::dbf_store::open(vt::disk(), table_path(), false));
  vt::open_cdx_orders(a, vt::disk());
  std::vector<uint32_t> batch;
  for (uint32_t r = 2; batch.size() < static_cast<size_t>(state.range(0)); r += 3) batch.push_back(r);
  std::atomic<bool> stop{false};
  std::vector<std::thread> users;
  for (uint32_t row : {1000u, 1500u, 1999u}) users.emplace_back(other_user, row, std::cref(stop));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // every user posting
  int refused = 0, pass = 0;
  for (auto _ : state) {
    ++pass;
    const auto t0 = std::chrono::steady_clock::now();
    try {
      const vt::update_batch together(a, batch);
      for (uint32_t r : batch) {
        a.go(r);
        a.replace({{"AMT", vt::value(vt::decimal(pass))}});
      }
    } catch (const vt::table_error&) {
      ++refused;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  stop.store(true);
  for (std::thread& u : users) u.join();
  state.counters["refused"] = refused;
}
BENCHMARK(BM_scattered_batch_beside_three_users)
    ->Arg(64)
    ->Arg(65)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
