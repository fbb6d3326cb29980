// The transport screens and report over a year of 1,000,000 voucher legs, ten
// a voucher: four vouchers in five credit an inter-state sale account ("SIS"),
// about 20,000 in the first quarter; every other voucher's debtor leg carries a
// transporter (200 of them) and a freight, 50,000 freight lines in the year.
// Targets: collecting the quarter's vouchers for `tptsale` under 0.5 s; the
// transport report and the transport list of the year each under 1 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "runtime/context.h"
#include "table/session.h"
#include "vat/registers/tptrep.h"
#include "vat/registers/transport.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace vv = vemo::vat;
using vemo::base::date;
using vemo::base::decimal;
using vemo::bench::code;

namespace {

using row = std::vector<std::pair<std::string, vt::value>>;
// Leg i is leg i % 10 of voucher i / 10, so legs must stay a multiple of ten for the last voucher
// to be whole.
constexpr uint32_t legs = 1000000, vouchers = legs / 10;

fs::path program() { return vemo::bench::program_folder("vemo_transport_bench"); }
fs::path year() { return program() / "ABC/2024"; }

// The first call in a process deletes the folder and builds the year; later calls return at once
// and share it. Tables are filled before they are indexed, so the tags are built over all the
// rows.
void make_year() {
  static bool made = false;
  if (made) return;
  made = true;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_catalogue_table(year(), "actmst", {});
  vemo::bench::create_catalogue_table(year(), "vatsetup", {});
  vemo::bench::create_catalogue_table(year(), "tpt_mast",
                                      {C{"tpt_pan", 'C', 12}, C{"tpt_prop", 'C', 35}});
  vemo::bench::create_catalogue_table(year(), "vou_trn", {});
  // 0001-0010 inter-state sales, 0020 local sales, 0101-0600 debtors, the rest other.
  fill_rows(year(), "actmst", 2000, [](uint32_t i) {
    // Row 0 is account 0001. Type 1004 goes to 0101 to 0600, the same 500 codes the debtor legs
    // below draw from.
    const int n = static_cast<int>(i) + 1;
    return row{{"am_code", vt::value(code(n))},
               {"am_name", vt::value("ACCOUNT " + std::to_string(n))},
               {"am_town", vt::value("TOWN")},
               {"am_type", vt::value(n > 100 && n <= 600 ? "1004" : "1600")}};
  });
  fill_rows(year(), "vatsetup", 10, [](uint32_t i) {
    return row{{"type", vt::value("Sale")},
               {"group_code", vt::value("SIS")},
               {"ac_code", vt::value(code(i + 1))},
               {"vat_rate", vt::value(decimal(2))}};
  });
  fill_rows(year(), "tpt_mast", 200, [](uint32_t i) {
    return row{{"tpt_name", vt::value("TRANSPORT " + std::to_string(i))}};
  });
  fill_rows(year(), "vou_trn", legs, [](uint32_t i) {
    const uint32_t v = i / 10, k = i % 10;
    // Dates rise with v, about 274 vouchers a day: voucher 0 falls on 1 April 2024 and voucher
    // 99,999 on 31 March 2025. Vouchers 0 to 24,931 make the first quarter, and 19,945 of them are
    // not divisible by five and so credit an SIS account. Voucher numbers restart after 9,000,
    // over 32 days later, so date and number together stay distinct.
    row r{{"vou_date", vt::value(date(2024, 4, 1) + static_cast<long>(v * 365ull / vouchers))},
          {"vou_type", vt::value("SL")},
          {"vou_no", vt::value(decimal(static_cast<long long>(v % 9000 + 1)))},
          {"vou_desc", vt::value("BILL NO " + std::to_string(v % 100000))},
          {"vou_amt", vt::value(decimal(1000))}};
    if (k == 0) {
      r.push_back({"vou_acode", vt::value(code(101 + v % 500))});
      r.push_back({"vou_dc", vt::value("D")});
      if (v % 2 == 0) {
        // v is even here, so v / 2 is needed to reach all 200 names of tpt_mast, 250 lines each; v
        // % 200 would reach only half of them.
        r.push_back({"vou_tpt", vt::value("TRANSPORT " + std::to_string(v / 2 % 200))});
        r.push_back({"vou_frtamt", vt::value(decimal::from_units(10025, 2))});
        // The flag goes with the transporter: v % 4 == 0 makes v / 2 even, so TRANSPORT 2 has Y on
        // all its lines and TRANSPORT 3 on none.
        r.push_back({"vou_sertax", vt::value(v % 4 == 0 ? "Y" : "")});
        r.push_back({"vou_grno", vt::value("GR " + std::to_string(v))});
      }
    } else if (k == 1) {
      // Voucher 7 credits 0008 and voucher 10 credits 0020. Multiples of five never reach 1 + v %
      // 10, so 0001 and 0006 get no credit here.
      r.push_back({"vou_acode", vt::value(code(v % 5 ? 1 + v % 10 : 20))});
      r.push_back({"vou_dc", vt::value("C")});
    } else {
      // i and k have the same parity, so legs 2 to 9 are four debits and four credits, and each
      // voucher balances at 5,000 a side.
      r.push_back({"vou_acode", vt::value(code(1000 + i % 900))});
      r.push_back({"vou_dc", vt::value(i % 2 ? "C" : "D")});
    }
    return r;
  });
  // index_tags passes over tags not named here, and over a named one whose key does not compile,
  // without an error.
  vemo::bench::index_tags(program(), year(), "actmst", {"act_code"});
  vemo::bench::index_tags(program(), year(), "vou_trn", {"vtdtypno", "acdtn"});
}

std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(program().string());
  // The path is relative to the program folder and must match year().
  s->set_path("ABC/2024");
  return s;
}

void BM_tptsale_quarter_20000_vouchers(benchmark::State& st) {
  make_year();
  auto s = session();
  size_t n = 0;
  for (auto _ : st) {
    // A new vector for each pass keeps rows from piling up and counts its growth in the time.
    std::vector<vv::transport_row> rows;
    n = vv::collect_transport(*s, vv::transport_side::sale, date(2024, 4, 1), date(2024, 6, 30),
                              rows);
    benchmark::DoNotOptimize(rows.data());
  }
  st.counters["vouchers"] = static_cast<double>(n);
}
BENCHMARK(BM_tptsale_quarter_20000_vouchers)->Unit(benchmark::kMillisecond)->Iterations(3);

// cho picks the output: 2 for the report, 1 for the list. The dates take in every voucher of the
// year.
void transport_year(benchmark::State& st, int cho) {
  make_year();
  auto s = session();
  vemo::runtime::context ctx;
  ctx.company.org_name = "BENCH";
  ctx.year.org_ptr = "D";
  size_t size = 0;
  for (auto _ : st) {
    const std::string text =
        vv::tptrep_text(*s, ctx, {cho, 1, date(2024, 4, 1), date(2025, 3, 31), decimal(1)});
    size = text.size();
    benchmark::DoNotOptimize(size);
  }
  st.counters["bytes"] = static_cast<double>(size);
}
void BM_transport_report_year_50000_freight_lines(benchmark::State& st) { transport_year(st, 2); }
void BM_transport_list_year_50000_freight_lines(benchmark::State& st) { transport_year(st, 1); }
BENCHMARK(BM_transport_report_year_50000_freight_lines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_transport_list_year_50000_freight_lines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
