// The cash books on the benches' year of 1,000,000 legs (ledger_year.h): the cash
// book of a month (about 82,000 legs) on screen, its file written and the view
// cursor cb refilled, in under 1 s; cash in hand of the whole year (the cash
// account's 100,000 legs) in under 0.3 s. The benches build without Qt, so the
// cursor is filled here as the report output's append_report fills a cursor of
// one text column: a row per line of the file read back.
#include <benchmark/benchmark.h>

#include "ledger/books/cashbook.h"
#include "ledger/books/cashrpt.h"
#include "ledger_year.h"
#include "base/paths.h"
#include "platform/report_text.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "table/session.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vb = vemo::ledger::books;
using vemo::table::date;

struct books {
  vemo::runtime::context ctx;
  vemo::table::session s{fy::program().string()};
  books() {
    fy::ensure_folder();
    fy::restore();
    vemo::base::set_report_folder(fy::program() / "reports");
    ctx.company.org_cc = "0001";
    ctx.company.org_name = "BENCH TRADERS";
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    s.set_path("ABC/2024");
  }
  // The view cursor emptied and filled from the report file.
  static void refill(vemo::table::area& cb, const std::filesystem::path& file) {
    cb.zap();
    for (auto& l : vemo::platform::read_report_lines(file.string()))
      cb.append({{"narr", vemo::table::value(std::move(l))}});
  }
  vemo::table::area& cb(int width) {
    vemo::table::structure l;
    l.add("narr", 'C', width);
    return s.create_cursor("cb", l);
  }
};

void BM_cash_book_month_on_screen(benchmark::State& state) {
  books b;
  vemo::runtime::scripted_messages msg;
  vb::cash_book_options o;
  o.dt = date(2024, 9, 1);
  o.dt1 = date(2024, 9, 30);
  auto& view = b.cb(150);
  for (auto _ : state) {
    b.refill(view, vb::cash_book(b.s, b.ctx, msg, o));
    msg.clear();
  }
  state.counters["lines"] = view.reccount();
}
BENCHMARK(BM_cash_book_month_on_screen)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_cash_in_hand_year_on_screen(benchmark::State& state) {
  books b;
  for (auto _ : state)
    b.refill(b.cb(120), vb::cbrpt(b.s, b.ctx, {date(2024, 4, 1), date(2025, 3, 31), "S"}));
  state.counters["lines"] = b.s.find("cb")->reccount();
}
BENCHMARK(BM_cash_in_hand_year_on_screen)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
