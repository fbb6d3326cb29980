// The milling register of a year of 50,000 milling entries for 500 parties,
// every party's rows of the year numbered and named into the register's cursor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/ladder.h"
#include "data/schema/newfile.h"
#include "data/schema/schema.h"
#include "fill_rows.h"
#include "runtime/context.h"
#include "table/session.h"
#include "trades/mill/lists.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace mill = vemo::trades::mill;

namespace {

constexpr uint32_t entries = 50000;
constexpr int parties = 500;
constexpr int items = 200;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_millreg_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vd::create_tables(year(), vd::year_tables(), vt::table_format::older);
  {
    vt::session s(program().string());
    s.set_path("ABC/2024");
    vd::add_column(s, "setup", {"sheller", 'C', 1}, vt::value("Y"));
    s.close_all();
    vemo::runtime::context c;
    c.year.org_path = "ABC\\2024\\";
    vd::upgrade u{s, c, {}};
    vd::newfile(u);
    s.close_all();
  }
  fill_rows(year(), "job_mst", parties, [](uint32_t i) {
    return vt::changes{{"JOB_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"JOB_NAME", vt::value("PARTY " + std::to_string(i))}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("PADDY " + std::to_string(i))}};
  });
  fill_rows(year(), "jobsetup", 5, [](uint32_t i) {
    return vt::changes{{"JOB_TYPE", vt::value("T" + std::to_string(i))},
                       {"JOB_DESC", vt::value("MILLING TYPE " + std::to_string(i))}};
  });
  fill_rows(year(), "milling", entries, [](uint32_t i) {
    return vt::changes{
        {"M_NO", vt::value(static_cast<int>(i) + 1)},
        {"M_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / entries))},
        {"M_PCODE", vt::value(code(static_cast<int>(i % parties) + 1))},
        {"M_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
        {"M_TYPE", vt::value("T" + std::to_string(i % 5))},
        {"M_CQTY", vt::value(100)}};
  });
  {
    vt::session s(program().string());
    s.set_path("ABC/2024");
    for (const char* t : {"job_mst", "items", "milling"}) s.use(t, t, true).reindex();
    s.close_all();
  }
  std::ofstream(program() / "done") << "1";
}

void BM_millreg_year(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  for (auto _ : state) {
    vt::area& l = mill::build_list(s, mill::member::millreg,
                                   {vt::date(2024, 4, 1), vt::date(2025, 3, 31), ""});
    if (l.reccount() != entries) state.SkipWithError("rows lost");
    benchmark::DoNotOptimize(l.reccount());
  }
}
BENCHMARK(BM_millreg_year)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
