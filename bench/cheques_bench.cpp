// The cheque module on the benches' year of 1,000,000 legs (ledger_year.h) with
// 10,000 cheques of one posting bank: a cheque saved in under 20 ms; the register of
// 10,000 cheques in under 0.3 s; re-posting 10,000 cheques in under 3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "ledger/cheques/issue.h"
#include "ledger/cheques/prints.h"
#include "ledger_year.h"
#include "year_tables.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vc = vemo::ledger::cheques;
namespace vt = vemo::table;
namespace fs = std::filesystem;
using vemo::base::decimal;

constexpr uint32_t cheques = 10000;

// A folder beside the shared year's own, so that the cheques never touch the tables the other
// benches use.
fs::path program() { return fs::path(fy::program().string() + "_cheques"); }
fs::path year() { return program() / "ABC/2024"; }
fs::path pristine() { return program() / "pristine"; }

// Builds the pristine copy once, then replaces the working year with it on every call. Whatever a
// benchmark posted is thus gone before the next one starts.
void ensure() {
  if (!fs::exists(pristine() / "done")) {
    fy::ensure_folder();
    fs::remove_all(program());
    fs::create_directories(year());
    for (const auto& e : fs::directory_iterator(fy::pristine()))
      if (e.path().filename() != "done") fs::copy_file(e.path(), year() / e.path().filename());
    {
      // The session lives in its own block so that it is closed before fill_rows writes to chqdet
      // and the files are copied.
      vt::session s(program().string());
      s.set_path("ABC/2024");
      vc::ensure_tables(s, "ABC/2024");
      vc::bank_setup b;
      b.bcode = "SBI";
      b.bname = "STATE BANK OF INDIA";
      b.bk_acode = "0002";
      b.bk_post = "Y";
      vc::save_setup(s, b);
    }
    // Payee codes run from 3 to 1992, which keeps them clear of the bank's own account 0002. Dates
    // go from 1 April 2024 to 26 March 2025 (offset 359), so the register's date range takes in
    // all the cheques.
    fill_rows(year(), "chqdet", cheques, [](uint32_t i) {
      return vt::changes{{"CNO", vt::value(static_cast<int>(i + 1))},
                         {"DBCODE", vt::value("SBI")},
                         {"PCODE", vt::value(vemo::bench::code(static_cast<int>(i % 1990) + 3))},
                         {"PDESC", vt::value("PAYEE")},
                         {"PDATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 360))},
                         {"PCHQNO", vt::value(static_cast<int>(i + 1))},
                         {"PAMT", vt::value(decimal(100))},
                         {"PACPAY", vt::value("Y")}};
    });
    fs::create_directories(pristine());
    for (const auto& e : fs::directory_iterator(year()))
      fs::copy_file(e.path(), pristine() / e.path().filename());
    // Written after the last copy: without it the next call throws the whole folder away and
    // builds it anew.
    std::ofstream(pristine() / "done") << "ok";
  }
  fs::remove_all(year());
  fs::create_directories(year());
  for (const auto& e : fs::directory_iterator(pristine()))
    if (e.path().filename() != "done") fs::copy_file(e.path(), year() / e.path().filename());
}

struct books {
  vemo::runtime::context ctx;
  vt::session s{program().string()};
  // ensure() has to come before set_path, because it deletes and recreates the year folder that
  // the path leads to.
  books() {
    ensure();
    ctx.company.org_cc = "0001";
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.year.org_fdt = vt::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
    s.set_path("ABC/2024");
  }
};

void BM_cheque_saved(benchmark::State& state) {
  books b;
  // Seeded cheques have numbers 1 to 10,000, so the first one saved is 10,001. Starting from there
  // again is fine when the benchmark function is called anew, as books has restored the year by
  // then.
  long long no = cheques;
  for (auto _ : state) {
    vc::cheque c;
    c.dbcode = "SBI";
    c.pchqno = ++no;
    c.pcode = "0005";
    c.pdesc = "PAYEE";
    c.pdate = vt::date(2024, 6, 10);
    c.pamt = decimal(250);
    vc::save_cheque(b.s, b.ctx, c);
  }
}
BENCHMARK(BM_cheque_saved)->Unit(benchmark::kMillisecond);

void BM_register_of_10000_cheques(benchmark::State& state) {
  books b;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        vc::fill_register(b.s, "SBI", b.ctx.year.org_fdt, b.ctx.year.org_end).reccount());
}
BENCHMARK(BM_register_of_10000_cheques)->Unit(benchmark::kMillisecond);

// The year is restored once, before the loop, so the second pass re-posts over what the first one
// left.
void BM_reposting_10000_cheques(benchmark::State& state) {
  books b;
  for (auto _ : state) benchmark::DoNotOptimize(vc::repost_cheques(b.s, b.ctx));
}
BENCHMARK(BM_reposting_10000_cheques)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
