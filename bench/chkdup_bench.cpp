// The narration duplicate check over a full year: vou_trn holds 1,000,000 legs
// with bill and cash-memo numbers in their narrations; chkdup of one number should
// take under 150 ms.
//
// The table is written once to $TMPDIR/vemo_chkdup_bench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/schema/schema.h"
#include "entry/vouqry.h"
#include "fill_rows.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t legs = 1000000;

// getenv gives null when TMPDIR is not set, and a path can't be made from null, hence the
// fallback.
fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_chkdup_bench";
}
fs::path year() { return program() / "ABC/2024"; }

void ensure_folder() {
  // The marker lies in the year folder and is written after the rows, so a partly filled table is
  // never reused.
  if (fs::exists(year() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vt::dbf_store::create(vt::disk(), (year() / "vou_trn.dbf").string(),
                        vd::layout({{"vou_date", 'D'},
                                    {"vou_type", 'C', 2},
                                    {"vou_no", 'N', 6},
                                    {"vou_acode", 'C', 4},
                                    {"vou_dc", 'C', 1},
                                    {"vou_amt", 'N', 14, 2},
                                    {"vou_desc", 'C', 72},
                                    {"vou_tct", 'C', 1}}),
                        vt::table_format::older);
  // Legs 2k and 2k + 1 share a voucher number, debit first. Numbers run from 1 to 2,700 and then
  // repeat: leg 5,400 gets number 1 again. The kind of bill follows i % 3 and its number i %
  // 50,000, so the same number also turns up under other kinds.
  fill_rows(year(), "vou_trn", legs, [](uint32_t i) {
    const char* kind = i % 3 == 0 ? "CM NO. " : i % 3 == 1 ? "BILL NO. " : "CH. NO. ";
    return vt::changes{{"VOU_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 365))},
                       {"VOU_TYPE", vt::value("CV")},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 2700 + 1))},
                       {"VOU_ACODE", vt::value("0100")},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal(100))},
                       {"VOU_DESC", vt::value(std::string("BEING PAID AGAINST ") + kind +
                                              std::to_string(i % 50000) + " DATED")}};
  });
  std::ofstream(year() / "done") << "ok";
}

void BM_chkdup_one_million_legs(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  size_t found = 0;
  // The text matches the narration up to the space before DATED. Number 12345 falls on 20 legs,
  // 50,000 apart, and 7 of them have i % 3 == 0 and so read "CM NO. " (legs 12,345, 162,345 and on
  // to 912,345). The others carry the number under BILL NO. or CH. NO. and must be told apart by
  // the search.
  for (auto _ : state) found = vemo::entry::chkdup(s, "CM NO. 12345 ").size();
  state.counters["legs"] = legs;
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_chkdup_one_million_legs)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
