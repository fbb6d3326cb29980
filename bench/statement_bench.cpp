// The statements on the benches' year of 1,000,000 legs (ledger_year.h), for the
// cash account's 100,000 legs: the statement of account built into its cursor
// in under 0.5 s; its text statement written in under 0.5 s; the account's
// ledger in another year (the same tables seen as the year before, through a
// folder link) shown in under 0.5 s. And, in a year of its own, the statement of
// a party with 10,000 sale bills of five lines each, item lines on, in under 1 s.
#include <benchmark/benchmark.h>

#include "base/paths.h"
#include "ledger/books/act_new.h"
#include "ledger/books/mulyear.h"
#include "ledger/books/statement.h"
#include "ledger_year.h"
#include "year_tables.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "table/session.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vb = vemo::ledger::books;
using vemo::table::date;

// What the benchmarks on the shared year need. The members are initialised before the constructor
// body runs, so the session is made first, from the program path alone; set_path comes last, once
// the folder has been ensured and restored.
struct books {
  vemo::runtime::context ctx;
  vemo::table::session s{fy::program().string()};
  books() {
    fy::ensure_folder();
    fy::restore();
    // This setting belongs to the process and not to the session, so it stays in force after the
    // struct is gone.
    vemo::base::set_report_folder(fy::program() / "reports");
    ctx.company.org_cc = "0001";
    ctx.company.org_code = "ABC";
    ctx.company.org_name = "BENCH TRADERS";
    ctx.company.org_prn = "PRN";
    ctx.year.org_fy = "2024-2025";
    s.set_path("ABC/2024");
  }
};

void BM_statement_of_100000_legs(benchmark::State& state) {
  books b;
  vemo::ledger::books::statement_totals t;
  for (auto _ : state)
    t = vb::build_statement(b.s, {"0001", date(2024, 4, 1), date(2025, 3, 31), true, true});
  // The cursor belongs to the session and is still there after the loop, so the count is that of
  // the last pass. It is found by name, and the pointer is used unchecked because at least one
  // pass has built it.
  state.counters["rows"] = b.s.find("ledger")->reccount();
}
// UseRealTime reports by wall clock instead of processor time, so time spent waiting for the disk
// counts towards the limit.
BENCHMARK(BM_statement_of_100000_legs)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_text_statement_of_100000_legs(benchmark::State& state) {
  books b;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        vb::write_act_new(b.s, b.ctx, {"0001", date(2024, 4, 1), date(2025, 3, 31), true}));
}
BENCHMARK(BM_text_statement_of_100000_legs)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_other_year_ledger_of_100000_legs(benchmark::State& state) {
  books b;
  const auto before = fy::program() / "ABC" / "2023";
  std::error_code ec;
  // Clears a link left by a run that was stopped, since creating one over an existing name throws.
  // Removing a symbolic link deletes the link alone, never the 2024 folder behind it, and the
  // error code form keeps a failure here from throwing.
  std::filesystem::remove(before, ec);
  // The target is relative and is resolved from the link's own folder, so ABC/2023 leads to
  // ABC/2024 beside it.
  std::filesystem::create_directory_symlink("2024", before);
  vemo::runtime::scripted_messages msg;
  for (auto _ : state) {
    // A new object is made in each pass, so the time covers its construction as well as the step.
    vb::multi_year y(b.s, b.ctx, msg, {"0001", "ACCOUNT 0", ""});
    benchmark::DoNotOptimize(y.step('P'));
  }
  // By now y has been destroyed; the cursor is looked up in the session, which outlives it.
  state.counters["rows"] = b.s.find("mulyr")->reccount();
  std::filesystem::remove(before, ec);
}
BENCHMARK(BM_other_year_ledger_of_100000_legs)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A year of 10,000 sale bills of party 0100, five lines each.
std::filesystem::path bills_year() {
  namespace vt = vemo::table;
  const char* tmp = std::getenv("TMPDIR");
  const auto program = std::filesystem::path(tmp ? tmp : "/tmp") / "vemo_statement_bench";
  const auto year = program / "ABC" / "2024";
  // The marker is written after the last index, so a folder without it is incomplete and is built
  // again from nothing.
  if (std::filesystem::exists(program / "done")) return program;
  std::filesystem::remove_all(program);
  std::filesystem::create_directories(year);
  using vemo::bench::create_catalogue_table;
  create_catalogue_table(year, "actmst", {});
  create_catalogue_table(year, "vou_trn", {{"vou_sr", 'C', 1}});
  create_catalogue_table(year, "billdata", {{"id_sr", 'C', 1}, {"id_idesc", 'C', 150}});
  create_catalogue_table(year, "items", {});
  fill_rows(year, "actmst", 1, [](uint32_t) {
    return vt::changes{{"AM_CODE", vt::value("0100")}, {"AM_NAME", vt::value("PARTY")}};
  });
  fill_rows(year, "items", 100, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(vemo::bench::code(i + 1))},
                       {"ITEM_DESC", vt::value("ITEM NUMBER " + std::to_string(i + 1))}};
  });
  fill_rows(year, "vou_trn", 10000, [](uint32_t i) {
    // Thirty bills a day: i = 9,999 gives day 333, so the last bill is dated 28 February 2025 and
    // all of them fall inside the statement's dates.
    return vt::changes{{"VOU_DATE", vt::value(date(2024, 4, 1) + static_cast<long>(i / 30))},
                       {"VOU_TYPE", vt::value("SL")},
                       {"VOU_NO", vt::value(static_cast<int>(i + 1))},
                       {"VOU_ACODE", vt::value("0100")},
                       {"VOU_DC", vt::value("D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(125000 + i, 2))},
                       {"VOU_DESC", vt::value("SALE BILL " + std::to_string(i + 1))},
                       {"VOU_ABC", vt::value("G")},
                       {"VOU_BNO", vt::value(std::to_string(i + 1))}};
  });
  fill_rows(year, "billdata", 50000, [](uint32_t i) {
    // The letter, number and date tie a line to its voucher. Five lines make a bill and 150 lines
    // make a day of thirty bills: i = 150 is the first line of bill 31, dated 2 April, the same as
    // voucher i = 30. Changing one divisor means changing the other fill too.
    return vt::changes{{"ID_VR", vt::value("G")},
                       {"ID_NUM", vt::value(static_cast<int>(i / 5 + 1))},
                       {"ID_DATE", vt::value(date(2024, 4, 1) + static_cast<long>(i / 150))},
                       {"ID_ICODE", vt::value(vemo::bench::code(i % 100 + 1))},
                       {"ID_IDESC", vt::value("BATCH " + std::to_string(i))},
                       {"ID_QTY", vt::value(2)},
                       {"ID_RATE", vt::value(125)},
                       {"ID_AMT", vt::value(250)}};
  });
  vemo::bench::index_tags(program, year, "actmst", {"act_code"});
  vemo::bench::index_tags(program, year, "items", {"item_code"});
  vemo::bench::index_tags(program, year, "vou_trn", {"acdtn", "vtdtypno"});
  vemo::bench::index_tags(program, year, "billdata", {"idvrnum"});
  std::ofstream(program / "done") << "ok";
  return program;
}

void BM_statement_with_item_lines_of_10000_bills(benchmark::State& state) {
  // The year is built, or found ready, before the timed loop starts. This benchmark needs no
  // runtime context because build_statement takes only the session and its options.
  vemo::table::session s(bills_year().string());
  s.set_path("ABC/2024");
  for (auto _ : state)
    vb::build_statement(s, {"0100", date(2024, 4, 1), date(2025, 3, 31), true, true});
  state.counters["rows"] = s.find("ledger")->reccount();
}
BENCHMARK(BM_statement_with_item_lines_of_10000_bills)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
