// The tax reports over large years: the TCS summary of 200,000 bills and
// 20,000 notes, the 194Q liability over 100,000 purchases, and the excise
// register of a year over 500,000 stock rows and 300,000 bill lines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fill_rows.h"
#include "table/session.h"
#include "vat/taxes/excise.h"
#include "vat/taxes/tcsrep.h"
#include "vat/taxes/tds194q.h"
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
// Both counts divide by 4, and parties by 5 and 2 as well. The fill formulas below take remainders
// of the same row number, so these divisors decide which parties and items receive which kind of
// row.
constexpr int parties = 2000;
constexpr int items = 2000;

// Needs a name of its own, because make_year removes the folder and its contents before building.
fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_taxes_bench";
}
fs::path year() { return program() / "ABC/2024"; }

// Runs once per process, ahead of the timed loops; the three benchmarks share the tables, and
// later calls return on the flag.
void make_year() {
  static bool made = false;
  if (made) return;
  made = true;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_table(year(), "actmst",
                            {C{"am_code", 'C', 4}, C{"am_name", 'C', 60}, C{"am_town", 'C', 35},
                             C{"am_gstin", 'C', 15}, C{"am_pan", 'C', 10}, C{"am_lglnm", 'C', 70}});
  // billmst and srmst share this layout. The two purchase tables below have a shorter one, with no
  // tax amounts and with im_num 12 digits wide instead of 6.
  const std::vector<C> head = {
      C{"im_vr", 'C', 1},         C{"im_sr", 'C', 1},          C{"im_num", 'N', 6},
      C{"im_date", 'D'},          C{"im_ccode", 'C', 4},       C{"im_cancel", 'C', 1},
      C{"im_tcsamt", 'N', 10, 2}, C{"im_tcsrt", 'N', 6, 3},    C{"im_net_amt", 'N', 12, 2},
      C{"im_txb_amt", 'N', 12, 2}, C{"im_sgstamt", 'N', 11, 2}, C{"im_cgstamt", 'N', 11, 2},
      C{"im_grs_amt", 'N', 12, 2}, C{"im_examt", 'N', 12, 2}};
  vemo::bench::create_table(year(), "billmst", head);
  vemo::bench::create_table(year(), "srmst", head);
  vemo::bench::create_table(year(), "purmst",
                            {C{"im_vr", 'C', 1}, C{"im_num", 'N', 12}, C{"im_date", 'D'},
                             C{"im_ccode", 'C', 4}, C{"im_txb_amt", 'N', 12, 2}});
  vemo::bench::create_table(year(), "prmst",
                            {C{"im_vr", 'C', 1}, C{"im_num", 'N', 12}, C{"im_date", 'D'},
                             C{"im_ccode", 'C', 4}, C{"im_txb_amt", 'N', 12, 2}});
  vemo::bench::create_table(year(), "items",
                            {C{"item_code", 'C', 4}, C{"item_desc", 'C', 60},
                             C{"item_grpcd", 'C', 4}, C{"item_oqty", 'N', 10, 3}});
  vemo::bench::create_table(year(), "mr_trn",
                            {C{"mrt_date", 'D'}, C{"mrt_type", 'C', 2}, C{"mrt_io", 'C', 1},
                             C{"mrt_icode", 'C', 4}, C{"mrt_qty", 'N', 12, 3},
                             C{"mrt_amt", 'N', 12, 2}, C{"mrt_nart", 'C', 150}});
  vemo::bench::create_table(year(), "billdata",
                            {C{"id_vr", 'C', 1}, C{"id_num", 'N', 6}, C{"id_date", 'D'},
                             C{"id_icode", 'C', 4}, C{"id_qty", 'N', 12, 3},
                             C{"id_amt", 'N', 12, 2}});
  // There are 2,000 codes but 1,500 names, so 500 names occur twice: rows 0 and 1500 are both
  // PARTY 0 under different codes. Code that groups by name and code that groups by party code
  // therefore see different numbers of parties.
  fill_rows(year(), "actmst", parties, [](uint32_t i) {
    return row{{"am_code", vt::value(code(i + 1))},
               {"am_name", vt::value("PARTY " + std::to_string(i % 1500))}};
  });
  // Maps a row number to a day of the financial year, wrapping after 365: 0 gives 1 April 2024,
  // 364 gives 31 March 2025 and 365 is 1 April again. No date falls outside the range the reports
  // ask for.
  auto day = [](uint32_t i) { return date(2024, 4, 1) + static_cast<long>(i % 365); };
  // A party gets 100 bills. Since 2,000 divides by 4, the zero TCS amounts always fall on the same
  // quarter of the parties: rows 0, 2000 and 4000 all belong to party 1 and carry 0, while party 2
  // has 10 on all its bills. The exempt amount of 100 likewise stays with every fifth party.
  fill_rows(year(), "billmst", 200000, [&](uint32_t i) {
    return row{{"im_vr", vt::value(i % 3 ? "G" : "S")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(day(i))},
               {"im_ccode", vt::value(code(i % parties + 1))},
               {"im_tcsamt", vt::value(decimal(i % 4 ? 10 : 0))},
               {"im_net_amt", vt::value(decimal(11800))},
               {"im_txb_amt", vt::value(decimal(10000))},
               {"im_grs_amt", vt::value(decimal(10000))},
               {"im_examt", vt::value(decimal(i % 5 ? 0 : 100))}};
  });
  // Ten notes a party. With an even number of parties the voucher letter is fixed per party too:
  // party 1 gets D notes only, party 2 C notes only.
  fill_rows(year(), "srmst", 20000, [&](uint32_t i) {
    return row{{"im_vr", vt::value(i % 2 ? "C" : "D")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(day(i))},
               {"im_ccode", vt::value(code(i % parties + 1))},
               {"im_tcsamt", vt::value(decimal(1))},
               {"im_net_amt", vt::value(decimal(1180))},
               {"im_txb_amt", vt::value(decimal(1000))}};
  });
  // Fifty purchases a party at 150,000 each come to 7,500,000 for the year, the same for each
  // party.
  fill_rows(year(), "purmst", 100000, [&](uint32_t i) {
    return row{{"im_vr", vt::value("G")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(day(i))},
               {"im_ccode", vt::value(code(i % parties + 1))},
               {"im_txb_amt", vt::value(decimal(150000))}};
  });
  // Five notes of 1,000 for each party, so 5,000 against the 7,500,000 of purchases above.
  fill_rows(year(), "prmst", 10000, [&](uint32_t i) {
    return row{{"im_vr", vt::value("D")},
               {"im_num", vt::value(decimal(static_cast<long long>(i + 1)))},
               {"im_date", vt::value(day(i))},
               {"im_ccode", vt::value(code(i % parties + 1))},
               {"im_txb_amt", vt::value(decimal(1000))}};
  });
  // Every fourth item, starting with the first, is in G1: items 1, 5, 9 and so on, 500 in total.
  // G1 is the group the excise register benchmark asks for.
  fill_rows(year(), "items", items, [](uint32_t i) {
    return row{{"item_code", vt::value(code(i + 1))},
               {"item_desc", vt::value("ITEM " + std::to_string(i + 1))},
               {"item_grpcd", vt::value(i % 4 ? "G2" : "G1")},
               {"item_oqty", vt::value(decimal(100))}};
  });
  // Seven consecutive rows share a day and have the quantities 1 to 7. Type and direction use the
  // same test and so agree: one row in three is an inward PV, the rest are outward SL. Each item
  // has 250 rows, which gives the 500 items of G1 125,000 of the 500,000.
  fill_rows(year(), "mr_trn", 500000, [&](uint32_t i) {
    return row{{"mrt_date", vt::value(day(i / 7))},
               {"mrt_type", vt::value(i % 3 ? "SL" : "PV")},
               {"mrt_io", vt::value(i % 3 ? "O" : "I")},
               {"mrt_icode", vt::value(code(i % items + 1))},
               {"mrt_qty", vt::value(decimal(static_cast<long long>(i % 7 + 1)))},
               {"mrt_amt", vt::value(decimal(90))}};
  });
  // Numbers wrap after 200,000, so bills 1 to 100,000 have two lines and the rest one: rows 0 and
  // 200000 both carry number 1. An item gets 150 lines, and G1 75,000 in all.
  fill_rows(year(), "billdata", 300000, [&](uint32_t i) {
    return row{{"id_vr", vt::value("G")},
               {"id_num", vt::value(decimal(static_cast<long long>(i % 200000 + 1)))},
               {"id_date", vt::value(day(i / 3))},
               {"id_icode", vt::value(code(i % items + 1))},
               {"id_qty", vt::value(decimal(2))},
               {"id_amt", vt::value(decimal(240))}};
  });
  // Indexing follows the filling, and covers all eight tables made above.
  for (const char* t :
       {"actmst", "billmst", "srmst", "purmst", "prmst", "items", "mr_trn", "billdata"})
    vemo::bench::index_tags(program(), year(), t);
}

// Opens the folder that year() names, so the two paths have to change together.
std::unique_ptr<vt::session> session() {
  auto s = std::make_unique<vt::session>(program().string());
  s->set_path("ABC/2024");
  return s;
}

void BM_tcs_summary_200000_bills_20000_notes(benchmark::State& st) {
  make_year();
  auto s = session();
  // The session is opened once and kept for the three iterations, so opening it is not timed and a
  // later iteration runs on whatever the earlier one left open.
  for (auto _ : st) {
    auto& c = tx::tcsrep(*s, {date(2024, 4, 1), date(2025, 3, 31), 1, 1, 2});
    // The report is held by reference; reading its record count gives the benchmark a result that
    // the optimizer cannot discard.
    benchmark::DoNotOptimize(c.reccount());
  }
}
BENCHMARK(BM_tcs_summary_200000_bills_20000_notes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_tds194q_100000_purchases(benchmark::State& st) {
  make_year();
  auto s = session();
  for (auto _ : st) {
    // The year is passed as text here, not as two dates, and has to match the year the purchases
    // are dated in.
    auto& c = tx::tds194q(*s, {1, true, "2024-2025"});
    benchmark::DoNotOptimize(c.reccount());
  }
}
BENCHMARK(BM_tds194q_100000_purchases)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_rgreg_year_500000_stock_rows_300000_lines(benchmark::State& st) {
  make_year();
  auto s = session();
  for (auto _ : st) {
    // The register is limited to G1, a quarter of the items, while the rows of both groups lie
    // mixed in the tables.
    auto& c = tx::rgreg(*s, {"G1", date(2024, 4, 1), date(2025, 3, 31)});
    benchmark::DoNotOptimize(c.reccount());
  }
}
BENCHMARK(BM_rgreg_year_500000_stock_rows_300000_lines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
