// The bank books on a bank account of 100,000 legs (half deposits, half cheques
// issued, each with its party's leg in the voucher, about two in three cleared),
// tables opened shared: the pending list and the reconciliation statement on
// screen each in under 0.5 s; the register of the 50,000 cheques issued in under
// 1 s. As in the cash books' bench, the view cursor is filled from the report
// file here (no Qt).
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

#include "base/paths.h"
#include "fill_rows.h"
#include "ledger/books/chqrpt.h"
#include "ledger/books/recon.h"
#include "ledger_year.h"
#include "platform/report_text.h"
#include "runtime/context.h"
#include "table/session.h"
#include "year_tables.h"

namespace {

namespace vt = vemo::table;
namespace vb = vemo::ledger::books;
namespace fs = std::filesystem;
using vt::date;

// Times the pending list, the reconciliation statement and the cheque register for one bank
// account with a leg in each of 100,000 vouchers. ensure_folder writes the tables once and leaves
// them for later runs, and bank_year opens them and sets up the context for each benchmark. The
// two text reports are written to a file and read back into a cursor, and both halves are timed.
constexpr int vouchers = 100000;
constexpr int parties = 500;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_bank_bench";
}
fs::path year() { return program() / "ABC/2024"; }

void ensure_folder() {
  // An existing marker skips the whole build, so the folder has to be deleted after a change to
  // the rows below.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vt::structure act = vemo::data::find_table("actmst")->layout;
  vt::dbf_store::create(vt::disk(), (year() / "actmst.dbf").string(), act, vt::table_format::older);
  vt::dbf_store::create(vt::disk(), (year() / "vou_trn.dbf").string(),
                        vemo::data::layout(vemo::bench::full_year::voucher_columns()),
                        vt::table_format::older);
  fill_rows(year(), "actmst", parties + 1, [](uint32_t i) {
    // Row 0 is the bank account itself, with an opening balance; rows 1 to 500 are the parties,
    // coded from 1001 to 1500.
    if (i == 0)
      return vt::changes{{"AM_CODE", vt::value("0200")},
                         {"AM_NAME", vt::value("STATE BANK OF INDIA")},
                         {"AM_TYPE", vt::value("1003")},
                         {"AM_OBAL", vt::value(100000)}};
    return vt::changes{{"AM_CODE", vt::value(vemo::bench::code(1000 + i))},
                       {"AM_NAME", vt::value("PARTY " + std::to_string(i))},
                       {"AM_TYPE", vt::value("1004")}};
  });
  // The fixed seed gives the same clearing dates at every build. The generator is captured by
  // reference below so that its state moves on from row to row.
  std::mt19937 g(79);
  fill_rows(year(), "vou_trn", 2 * vouchers, [&](uint32_t i) {
    // Rows 2v and 2v + 1 are the two legs of voucher v, the bank's first. Day, number, text and
    // amount depend on v alone, so the legs agree and the voucher balances.
    const uint32_t v = i / 2;
    const date day = date(2024, 4, 1) + static_cast<long>(v * 365ull / vouchers);
    // A day holds at most 274 vouchers, so numbers taken round 274 do not repeat within a day.
    const int no = static_cast<int>(v % 274 + 1);
    const bool deposit = v % 2 == 0;
    const bool bank = i % 2 == 0;
    // A deposit debits the bank and credits the party; a cheque does the reverse. For a cheque's
    // party leg both flags are false, hence equal, which gives "D".
    const bool debit = bank == deposit;
    const std::string desc = deposit ? "BY DEPOSIT SLIP " + std::to_string(v)
                                     : "CHQ NO " + std::to_string(100000 + v) + " TO PARTY";
    // Amounts go from 0.01 to 100,000.00 in a scattered order: v = 2 gives 15,839 units, or
    // 158.39.
    const vt::decimal amt = vt::decimal::from_units(1 + v * 7919 % 10000000, 2);
    date cleared;
    // Party legs are never cleared and draw no number. Two bank legs in three clear 0 to 19 days
    // after the voucher; the rest keep an empty date and are what the pending list looks for.
    if (bank && g() % 3) cleared = day + static_cast<long>(g() % 20);
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value("JV")},
                       {"VOU_NO", vt::value(no)},
                       {"VOU_ACODE", vt::value(bank ? std::string("0200")
                                                    : vemo::bench::code(1001 + v % parties))},
                       {"VOU_DC", vt::value(debit ? "D" : "C")},
                       {"VOU_AMT", vt::value(amt)},
                       {"VOU_DESC", vt::value(desc)},
                       {"VOU_TCT", vt::value("T")},
                       {"VOU_CLEAON", vt::value(cleared)}};
  });
  vemo::bench::index_tags(program(), year(), "actmst");
  // Only the two named tags are asked for on the voucher table.
  vemo::bench::index_tags(program(), year(), "vou_trn", {"acdtn", "vtdtypno"});
  std::ofstream(program() / "done") << "ok";
}

// The session member is constructed before the body runs, so the tables are opened at the end,
// once ensure_folder has made sure they exist.
struct bank_year {
  vemo::runtime::context ctx;
  vt::session s{program().string()};
  bank_year() {
    ensure_folder();
    vemo::base::set_report_folder(program() / "reports");
    ctx.company.org_cc = "0001";
    ctx.company.org_name = "BENCH TRADERS";
    ctx.company.org_prn = "PRN";
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_end = date(2025, 3, 31);
    ctx.year.org_ptr = "D";
    s.set_path("ABC/2024");
    s.use("actmst");
    s.use("vou_trn");
    // The voucher table is opened a second time under another alias, which gives it a separate
    // area beside the first.
    s.use("vou_trn", "tmptrn");
  }
  vt::area& cb() {
    vt::structure l;
    l.add("narr", 'C', 96);
    l.add("vdt", 'D', 8);
    l.add("vtyp", 'C', 2);
    l.add("vno", 'N', 6);
    return s.create_cursor("cb", l);
  }
  // Emptying the cursor first keeps rounds from piling up, so the line count reported at the end
  // is that of one report. Lines are cut to 96 characters, the width of narr; the other columns
  // stay unfilled.
  static void refill(vt::area& cb, const fs::path& file) {
    cb.zap();
    for (auto& l : vemo::platform::read_report_lines(file.string()))
      cb.append({{"narr", vt::value(l.substr(0, 96))}});
  }
};

// One list object serves all rounds, and each round builds it again before showing it. The
// counters are read after the loop and describe the last round.
void BM_pending_list(benchmark::State& state) {
  bank_year b;
  vb::recon_list l;
  for (auto _ : state) {
    l.build(b.s, "0200");
    l.show(vb::recon_view::both, true);
  }
  state.counters["legs"] = double(l.legs().size());
  state.counters["pending"] = l.rows();
}
BENCHMARK(BM_pending_list)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_statement_on_screen(benchmark::State& state) {
  bank_year b;
  auto& view = b.cb();
  for (auto _ : state) b.refill(view, vb::rec_stat(b.s, b.ctx, 1, date(2025, 3, 31), "0200"));
  state.counters["lines"] = view.reccount();
}
BENCHMARK(BM_statement_on_screen)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_cheque_register_on_screen(benchmark::State& state) {
  bank_year b;
  auto& view = b.cb();
  // The options are the same in each round, so they are set up once outside the timing.
  const vb::cheque_options o{date(2024, 4, 1), date(2025, 3, 31),    "S", 1,
                             "0200",           "STATE BANK OF INDIA"};
  for (auto _ : state) b.refill(view, vb::chqrpt(b.s, b.ctx, o));
  state.counters["lines"] = view.reccount();
}
// Real time counts waiting for the disk as well, which processor time would leave out.
BENCHMARK(BM_cheque_register_on_screen)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
