// The TDS detail list of a year of 1,000,000 voucher legs holding 50,000 TDS
// lines, written through the text report frame (target: under 1 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "table/session.h"
#include "vat/taxes/tds.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace tx = vemo::vat::taxes;
using vemo::base::date;
using vemo::base::decimal;
using vemo::bench::code;

namespace {

using row = std::vector<std::pair<std::string, vt::value>>;
// The voucher formula below counts on 2,000 parties with every fourth one marked for TDS; changing
// this number means rechecking that formula.
constexpr int parties = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_tds_bench";
}
fs::path year() { return program() / "ABC/2024"; }

void make_year() {
  static bool made = false;
  if (made) return;
  made = true;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_table(
      year(), "actmst",
      {C{"am_code", 'C', 4}, C{"am_name", 'C', 60}, C{"am_pan", 'C', 10}, C{"am_tds", 'C', 1}});
  // No columns are listed here, unlike for actmst, yet the filling below needs the resulting table
  // to have the vou_ fields it names.
  vemo::bench::create_catalogue_table(year(), "vou_trn", {});
  // The marked parties have codes 1, 5, 9 up to 1997, 500 of them.
  fill_rows(year(), "actmst", parties, [](uint32_t i) {
    return row{{"am_code", vt::value(code(i + 1))},
               {"am_name", vt::value("PARTY " + std::to_string(i))},
               {"am_tds", vt::value(i % 4 ? "" : "Y")}};
  });
  // 1,000,000 legs, 20 a voucher; every 20th leg a TDS line on the voucher's
  // deductee leg.
  fill_rows(year(), "vou_trn", 1000000, [](uint32_t i) {
    // Twenty legs make a voucher, 50,000 vouchers in all. Leg 0 takes code (v % 500) * 4 + 1,
    // which always hits a party marked Y: v = 2 gives 9, v = 499 gives 1997. Numbers restart after
    // 9,000 vouchers, but the date has then moved on: vouchers 0 and 9000 are both number 1, 240
    // days apart, so date and number together stay unique.
    const uint32_t v = i / 20;
    const bool tds = i % 20 == 1;
    row r{{"vou_date", vt::value(date(2024, 4, 1) + static_cast<long>(v % 365))},
          {"vou_type", vt::value("JV")},
          {"vou_no", vt::value(decimal(static_cast<long long>(v % 9000 + 1)))},
          {"vou_acode", vt::value(code(i % 20 == 0 ? (v % 500) * 4 + 1 : i % parties + 1))},
          {"vou_dc", vt::value(i % 2 ? "C" : "D")},
          {"vou_amt", vt::value(decimal(1000))}};
    // One leg a voucher, the one right after the deductee's, carries the tax: 100 on 10,000, and 3
    // on top of that. Legs alternate debit and credit at 1,000, so a voucher has 10,000 on each
    // side.
    if (tds) {
      r.push_back({"vou_tdson", vt::value(decimal(10000))});
      r.push_back({"vou_tdsamt", vt::value(decimal(100))});
      r.push_back({"vou_eduamt", vt::value(decimal(3))});
    }
    return r;
  });
  // Here the tags are named one by one, one for each table, instead of being left to the default.
  vemo::bench::index_tags(program(), year(), "actmst", {"act_code"});
  vemo::bench::index_tags(program(), year(), "vou_trn", {"vtdtypno"});
}

std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  return s;
}

// The report comes back as one string, so a timed iteration covers reading the legs and building
// the full text. Table building and opening the session stay outside the loop.
void BM_tds_detail_year_1000000_legs_50000_tds_lines(benchmark::State& st) {
  make_year();
  auto s = session();
  vemo::runtime::context ctx;
  ctx.company.org_name = "BENCH";
  for (auto _ : st) {
    const std::string text = tx::tds_text(*s, ctx, {date(2024, 4, 1), date(2025, 3, 31), 2, 1});
    benchmark::DoNotOptimize(text.size());
  }
}
BENCHMARK(BM_tds_detail_year_1000000_legs_50000_tds_lines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
