// Opening a year after a killed posting: the recovery of its journal (2 legs, a
// stock row, an account and an item to recompute), alone and while another session
// holds every table of the journal open. Each should take under 0.5 s: a table held
// by another user is asked for once, then rolled back through a shared opening.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/upkeep/indexing.h"
#include "ledger/journal.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vl = vemo::ledger;
namespace fs = std::filesystem;

namespace {

const char* const tables[] = {"vou_trn", "actmst", "items", "mr_trn"};

fs::path program() { return vemo::bench::program_folder("vemo_recover_bench"); }
fs::path year() { return program() / "ABC/2024"; }

std::unique_ptr<vt::session> year_session() {
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  return s;
}

void make_year() {
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_catalogue_table(year(), "vou_trn", {});
  vemo::bench::create_catalogue_table(year(), "actmst", {{"am_cldc", 'C', 2}});
  vemo::bench::create_catalogue_table(year(), "items", {{"item_fsale", 'N', 12, 3}});
  vemo::bench::create_catalogue_table(year(), "mr_trn", {{"mrt_free", 'N', 5, 2}});
  for (const char* t : tables) vemo::bench::index_tags(program(), year(), t);
  auto s = year_session();
  vd::use_indexed(*s, "actmst").append({{"am_code", vt::value("0001")}});
  vd::use_indexed(*s, "items").append({{"item_code", vt::value("0001")}});
}

// A posting that wrote its rows and died before its journal went.
void kill_a_posting() {
  auto s = year_session();
  vl::journal j(vt::disk(), vl::year_folder(*s));
  auto& vou = vd::use_indexed(*s, "vou_trn");
  auto& mr = vd::use_indexed(*s, "mr_trn");
  vou.lock_header();
  j.appends(vou, "vou_trn", 2);
  j.appends(mr, "mr_trn", 1);
  j.plan().accounts.insert("0001");
  j.plan().items.insert("0001");
  j.begin();
  for (const char* dc : {"D", "C"})
    vou.append({{"vou_date", vt::value(vt::date(2024, 6, 5))},
                {"vou_type", vt::value("JV")},
                {"vou_no", vt::value(1)},
                {"vou_acode", vt::value("0001")},
                {"vou_dc", vt::value(dc)},
                {"vou_amt", vt::value(10)}});
  mr.append({{"mrt_icode", vt::value("0001")}, {"mrt_io", vt::value("I")}});
  vou.data().unlock_header();
}

void recover(benchmark::State& state, bool others_in) {
  make_year();
  std::unique_ptr<vt::session> other;
  if (others_in) {
    other = year_session();
    for (const char* t : tables) vd::use_indexed(*other, t);
  }
  for (auto _ : state) {
    state.PauseTiming();
    kill_a_posting();
    auto s = year_session();
    state.ResumeTiming();
    if (vl::recover(*s) != 1) state.SkipWithError("the journal was not rolled back");
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}

void BM_recover_alone(benchmark::State& state) { recover(state, false); }
void BM_recover_with_every_table_held(benchmark::State& state) { recover(state, true); }
BENCHMARK(BM_recover_alone)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_recover_with_every_table_held)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
