// The statement's direct entry and pass book on the benches' year of 1,000,000
// legs (ledger_year.h): one journal saved through the one posting in under
// 20 ms; the pass book of the cash account's 100,000 legs, every one cleared on
// its date, built in under 0.5 s; the summary balance of the year's 2,000
// accounts, all debtors of one agent, with its text report, in under 1 s. And,
// in a year of its own, the pending bills of a party of 20,000 bills and 20,000
// allocations in under 0.5 s.
#include <benchmark/benchmark.h>

#include "data/open.h"
#include "ledger/books/legentry.h"
#include "ledger/books/passbook.h"
#include "ledger/books/pendpay.h"
#include <fstream>
#include "ledger/books/sumbal.h"
#include "base/paths.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "table/session.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vb = vemo::ledger::books;
using vemo::table::date;

// Gives three of the benchmarks a restored year, a company context and a session in one object, so
// that each starts from the same data whatever the one before it wrote. Each benchmark makes its
// own books, adjusts the rows its subject needs, and then times one call in a loop. The pending
// bills benchmark stands apart: bills_year builds a smaller folder for it and returns the path.
// The results are read back from the session as named cursors to report their row counts.
struct books {
  vemo::runtime::context ctx;
  // Members are constructed before the constructor's body, so the session exists before the folder
  // is sure to. Nothing may be opened through it until the folder is restored and set_path has
  // run.
  vemo::table::session s{fy::program().string()};
  books() {
    fy::ensure_folder();
    fy::restore();
    ctx.company.org_cc = "0001";
    ctx.company.org_code = "ABC";
    ctx.company.org_stk = "N";
    ctx.user.user_name = "BENCH";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_end = date(2025, 3, 31);
    s.set_path("ABC/2024");
  }
};

void BM_direct_entry_save_on_1000000_legs(benchmark::State& state) {
  books b;
  vb::entry_memory m;
  int k = 0;
  for (auto _ : state) {
    // Each pass saves a different journal: the day moves through 1 to 28 September and the amount
    // is 100 + k. The remainder keeps the day valid for any k; k = 28 is back on the 1st.
    const auto r = vb::save_direct(b.s, b.ctx, m,
                                   {date(2024, 9, 1 + k % 28), 'J', "0002", "0003", "BENCH ENTRY",
                                    vemo::base::decimal(100 + k), {}});
    benchmark::DoNotOptimize(r.number);
    ++k;
  }
}
BENCHMARK(BM_direct_entry_save_on_1000000_legs)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_pass_book_of_100000_legs(benchmark::State& state) {
  books b;
  {
    auto& v = vemo::data::open(b.s, "vou_trn");
    vemo::data::set_order(v, "acdtn");
    // In acdtn order the account's legs lie together, so the walk starts at the first leg of 0001
    // and stops at the first row of another account or at the end of the table.
    for (v.seek(vemo::table::value("0001"), true);
         !v.eof() && v.get("vou_acode").text() == "0001"; v.skip())
      v.replace("vou_cleaon", v.get("vou_date"));
    // The clearing dates are written out before the loop, so that the timed part only builds the
    // pass book.
    v.flush();
  }
  for (auto _ : state) benchmark::DoNotOptimize(vb::build_passbook(b.s, "0001", date(2024, 4, 1),
                                                                   date(2025, 3, 31)));
  // The pass book's rows are left in the cursor led, which exists because the loop above has run.
  state.counters["rows"] = b.s.find("led")->reccount();
}
BENCHMARK(BM_pass_book_of_100000_legs)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_summary_balance_of_2000_parties(benchmark::State& state) {
  books b;
  // Set before the first sumbal, so the reports go into the benchmark's own folder.
  vemo::base::set_report_folder(fy::program() / "reports");
  b.ctx.company.org_prn = "PRN";
  b.ctx.company.org_name = "BENCH TRADERS";
  {
    auto& a = vemo::data::open(b.s, "actmst");
    // The agent column may be absent from the layout, in which case column gives a negative
    // position. The accounts then get no agent, and sumbal below is called with an empty one.
    const bool agent = a.column("am_agcode") >= 0;
    for (a.go_top(); !a.eof(); a.skip()) {
      // All accounts get the same type, so that the whole of actmst takes part in the balance.
      a.replace("am_type", vemo::table::value("1004"));
      if (agent) a.replace("am_agcode", vemo::table::value("A1"));
    }
    a.flush();
  }
  const bool agent = vemo::data::open(b.s, "actmst").column("am_agcode") >= 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(vb::sumbal(
        b.s, b.ctx, {date(2024, 10, 1), date(2025, 3, 31), true, 3, agent ? "A1" : ""}));
  state.counters["rows"] = b.s.find("tmp")->reccount();
}
BENCHMARK(BM_summary_balance_of_2000_parties)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A year of party 0100's 20,000 sale bills, each settled in part by an allocation.
std::filesystem::path bills_year() {
  namespace vt = vemo::table;
  const char* tmp = std::getenv("TMPDIR");
  const auto program = std::filesystem::path(tmp ? tmp : "/tmp") / "vemo_pendpay_bench";
  const auto year = program / "ABC" / "2024";
  // A finished folder is used as it stands; an unfinished one lacks the marker and is rebuilt.
  if (std::filesystem::exists(program / "done")) return program;
  std::filesystem::remove_all(program);
  std::filesystem::create_directories(year);
  using vemo::bench::create_catalogue_table;
  create_catalogue_table(year, "actmst", {});
  create_catalogue_table(year, "vou_trn", {});
  create_catalogue_table(year, "rec_det", {});
  fill_rows(year, "actmst", 1, [](uint32_t) {
    return vt::changes{{"AM_CODE", vt::value("0100")}, {"AM_NAME", vt::value("PARTY")},
                       {"AM_OBAL", vt::value(500)}};
  });
  // Sixty bills a day: bill 1 is dated 1 April 2024, and row 19,999 has i / 60 = 333, which is 28
  // February 2025. All of them fall before the 31 March date asked for in the benchmark.
  fill_rows(year, "vou_trn", 20000, [](uint32_t i) {
    return vt::changes{{"VOU_DATE", vt::value(date(2024, 4, 1) + static_cast<long>(i / 60))},
                       {"VOU_TYPE", vt::value("SL")},
                       {"VOU_NO", vt::value(static_cast<int>(i + 1))},
                       {"VOU_ACODE", vt::value("0100")},
                       {"VOU_DC", vt::value("D")},
                       {"VOU_TCT", vt::value("T")},
                       {"VOU_AMT", vt::value(1000)},
                       {"VOU_DESC", vt::value("SALE BILL " + std::to_string(i + 1))},
                       {"VOU_ABC", vt::value("G")},
                       {"VOU_BNO", vt::value(std::to_string(i + 1))}};
  });
  // Row i settles 400 of bill i + 1, dated the day after it. R_ABC and R_BNO repeat the bill's
  // VOU_ABC and VOU_BNO, so each bill of 1000 has one allocation and 600 left to pay.
  fill_rows(year, "rec_det", 20000, [](uint32_t i) {
    return vt::changes{{"R_PCODE", vt::value("0100")},
                       {"R_RP", vt::value("R")},
                       {"R_ABC", vt::value("G")},
                       {"R_BNO", vt::value(std::to_string(i + 1))},
                       {"R_AMT", vt::value(400)},
                       {"R_DATE", vt::value(date(2024, 4, 2) + static_cast<long>(i / 60))}};
  });
  // Only the named tags are built here, so a benchmark that needs another order on these tables
  // must add its tag.
  vemo::bench::index_tags(program, year, "actmst", {"act_code"});
  vemo::bench::index_tags(program, year, "vou_trn", {"acdtn"});
  vemo::bench::index_tags(program, year, "rec_det", {"rpcdt"});
  std::ofstream(program / "done") << "ok";
  return program;
}

void BM_pending_bills_of_20000_bills(benchmark::State& state) {
  vemo::table::session s(bills_year().string());
  s.set_path("ABC/2024");
  vemo::runtime::context ctx;
  ctx.year.org_fdt = date(2024, 4, 1);
  // The party code and the R must match R_PCODE and R_RP in the filled allocations, or the bills
  // would find none of them.
  for (auto _ : state)
    benchmark::DoNotOptimize(vb::build_pending(s, ctx, {'R', "0100", date(2025, 3, 31), "", ""}));
  state.counters["rows"] = s.find("pendbill")->reccount();
}
BENCHMARK(BM_pending_bills_of_20000_bills)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
