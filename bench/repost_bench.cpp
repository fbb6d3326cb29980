// The repost of a year of sale bills: 10,000 single-tax VAT bills of 5 lines
// each (50,000 lines) over 365 days and 200 parties, their "SL" vouchers and
// stock rows standing; each run takes them all out and posts every bill again
// as one posting. It should take under 30 s.
//
// The folder is written once to $TMPDIR/vemo_repost_bench and kept; each run
// leaves the year as the one before.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "runtime/context.h"
#include "table/session.h"
#include "vat/bills/repost.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;

namespace {

// These counts shape the kept folder, and ensure_folder rebuilds it only when its "done" file is
// missing. After changing a number here, remove the folder, or the runs go on measuring the year
// written with the old one.
constexpr uint32_t bills = 10000, per_bill = 5;
constexpr int parties = 200, items = 20;
using vemo::bench::code;

fs::path program() { return vemo::bench::program_folder("vemo_repost_bench"); }
fs::path year() { return program() / "ABC/2024"; }

// The first repost in ensure_folder and the timed ones take the same context, so both cover the
// same span, 1 April to 31 March, into which day_of puts every bill.
vemo::runtime::context context() {
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "Y";
  ctx.user.user_name = "BENCH";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_end = vt::date(2025, 3, 31);
  return ctx;
}

// Multiplies before dividing, since bill / bills alone would be 0 for every bill. Bill 0 falls on
// 1 April 2024, bill 5000 on day 182 (30 September) and bill 9999 on day 364, which is 31 March
// 2025, the last day of the context's year.
vt::date day_of(uint32_t bill) { return vt::date(2024, 4, 1) + static_cast<long>(bill * 365ull / bills); }

void ensure_folder() {
  // "done" is written last, so a folder left half built by a broken run lacks it and is wiped and
  // built again.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_vat_bill_tables(year());
  // Codes 1 to 210: the first ten are kept apart from the parties, and invsetup below takes 3, 4
  // and 5 of them for its accounts.
  fill_rows(year(), "actmst", parties + 10, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
                       {"ITEM_OQTY", vt::value(1000000)}};
  });
  fill_rows(year(), "invsetup", 1, [](uint32_t) {
    return vt::changes{{"SL_CODE", vt::value("VT")},
                       {"SALE_AC", vt::value("0003")},
                       {"TAX_CODE", vt::value("0004")},
                       {"SUR_AC", vt::value("0005")}};
  });
  // Each bill: 5 lines of 100.00, VAT 5 %: 500.00 + 25.00.
  auto party = [](uint32_t b) { return code(static_cast<int>(b % parties) + 11); };
  // The party's code and name come from the same actmst row: bill 0 has code 11, which is row 10,
  // "ACCOUNT 10". Each of the 200 parties gets 50 bills.
  fill_rows(year(), "billmst", bills, [&](uint32_t b) {
    return vt::changes{{"IM_VR", vt::value("V")},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(static_cast<int>(b) + 1)},
                       {"IM_DATE", vt::value(day_of(b))},
                       {"IM_BC", vt::value("B")},
                       {"IM_CCODE", vt::value(party(b))},
                       {"IM_PTY", vt::value("ACCOUNT " + std::to_string(b % parties + 10))},
                       {"IM_SLTYPE", vt::value("VT")},
                       {"IM_TXB_AMT", vt::value(500)},
                       {"IM_TAXAMT", vt::value(25)},
                       {"IM_NET_AMT", vt::value(525)},
                       {"IM_OK", vt::value("Y")}};
  });
  // Five rows in a run belong to one bill: rows 5 to 9 give b = 1, bill number 2, with items 6 to
  // 10. Number and date must be worked out as in billmst for the lines to match their bill.
  fill_rows(year(), "billdata", bills * per_bill, [](uint32_t i) {
    const uint32_t b = i / per_bill;
    return vt::changes{{"ID_VR", vt::value("V")},
                       {"ID_SR", vt::value(" ")},
                       {"ID_NUM", vt::value(static_cast<int>(b) + 1)},
                       {"ID_DATE", vt::value(day_of(b))},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_QTY", vt::value(1)},
                       {"ID_RATE", vt::value(100)},
                       {"ID_AMT", vt::value(100)},
                       {"ID_UNIT", vt::value("PCS")}};
  });
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "mr_trn", "items", "billmst", "billdata"})
    vemo::bench::index_tags(program(), year(), t);
  // The year's sale vouchers and stock rows, written by a first repost.
  {
    // The inner block ends the session before "done" is written.
    vt::session s(program().string());
    s.set_path("ABC/2024");
    vemo::runtime::context ctx = context();
    vemo::vat::repost(s, ctx, {.from = ctx.year.org_fdt, .to = ctx.year.org_end});
  }
  std::ofstream(program() / "done") << "ok";
}

void BM_repost_a_year_of_10000_bills(benchmark::State& state) {
  // Building the folder stays outside the timed loop; the sync then pushes its pending writes to
  // disk, so they don't compete with the first run.
  ensure_folder();
#ifndef _WIN32
  ::sync();
#endif
  vemo::runtime::context ctx = context();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  size_t vouchers = 0;
  for (auto _ : state) {
    vouchers = vemo::vat::repost(s, ctx, {.from = ctx.year.org_fdt, .to = ctx.year.org_end}).vouchers;
    // Closing inside the loop counts its cost in each run and makes the next run open its tables
    // anew.
    s.close_all();
  }
  state.counters["bills"] = static_cast<double>(bills);
  state.counters["vouchers"] = static_cast<double>(vouchers);
}
// Wall-clock time is reported, because CPU time would leave out the waits for the disk.
BENCHMARK(BM_repost_a_year_of_10000_bills)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
