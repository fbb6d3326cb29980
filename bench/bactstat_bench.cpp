// The statement over a bill on the benches' year of 1,000,000 legs
// (ledger_year.h), for the cash account's 100,000 legs: built into `ledger` in
// under 0.5 s, with the voucher-detail lines in under 1 s; and the multi-year
// statement over two earlier years (the same tables seen as 2022 and 2023,
// through folder links) and the open one, 100,000 legs each, in under 1.5 s.
// Another year's statement (`anyact`, the year seen as 2023) of 100,000 legs in
// under 0.5 s, and each key typed in that year's pick list of 2,000 accounts
// answered in under 30 ms (items are keys).
#include <benchmark/benchmark.h>

#include "ledger/books/anyact.h"
#include "ledger/books/bactstat.h"
#include "ledger/books/lastlst.h"
#include "ledger/books/mulstat.h"
#include "ledger_year.h"
#include "pick_typing.h"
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
    ctx.company.org_cc = "0001";
    ctx.company.org_code = "ABC";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = date(2024, 4, 1);
    s.set_path("ABC/2024");
  }
};

void statement(benchmark::State& state, bool detail) {
  books b;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        vb::build_bactstat(b.s, {"0001", date(2024, 4, 1), date(2025, 3, 31), true, detail}));
  state.counters["rows"] = b.s.find("ledger")->reccount();
}

void BM_bactstat_of_100000_legs(benchmark::State& state) { statement(state, false); }
BENCHMARK(BM_bactstat_of_100000_legs)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_bactstat_of_100000_legs_with_detail(benchmark::State& state) { statement(state, true); }
BENCHMARK(BM_bactstat_of_100000_legs_with_detail)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_mulstat_of_three_years(benchmark::State& state) {
  books b;
  std::error_code ec;
  std::vector<std::filesystem::path> links;
  for (const char* y : {"2022", "2023"}) {
    links.push_back(fy::program() / "ABC" / y);
    std::filesystem::remove(links.back(), ec);
    std::filesystem::create_directory_symlink("2024", links.back());
  }
  vemo::runtime::scripted_messages msg;
  vb::multi_statement m(b.s, b.ctx, msg);
  // Found in the earlier years by town and name as the open year stores them.
  {
    vemo::table::area& act = b.s.use("actmst", "bench_act");
    act.go_top();
    const std::string name = act.get("am_name").text(), town = act.get("am_town").text();
    b.s.close("bench_act");
    for (auto _ : state) m.build({"0001", name, town, date(2024, 4, 1), date(2025, 3, 31), 2});
  }
  state.counters["rows"] = b.s.find("mulstat")->reccount();
  m.release();
  for (const auto& l : links) std::filesystem::remove(l, ec);
}
BENCHMARK(BM_mulstat_of_three_years)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open year's folder seen as the year before, for as long as it lives.
struct year_link {
  std::filesystem::path link = fy::program() / "ABC" / "2023";
  year_link() {
    std::error_code ec;
    std::filesystem::remove(link, ec);
    std::filesystem::create_directory_symlink("2024", link);
  }
  ~year_link() {
    std::error_code ec;
    std::filesystem::remove(link, ec);
  }
};

void BM_anyact_of_100000_legs(benchmark::State& state) {
  books b;
  year_link l;
  vb::any_year y(b.s);
  y.open("ABC", "2023-2024");
  for (auto _ : state) benchmark::DoNotOptimize(vb::newlgr(b.s, "0001", date(2023, 4, 1)));
  state.counters["rows"] = b.s.find("tmp2")->reccount();
}
BENCHMARK(BM_anyact_of_100000_legs)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void lastlst_typing(benchmark::State& state, vemo::common::search_mode mode) {
  books b;
  year_link l;
  vb::any_year y(b.s);
  y.open("ABC", "2023-2024");
  vemo::table::area& act = *b.s.find("lactmst");
  act.set_order("act_name");
  vemo::common::picklist p(act, vb::lastsrch(), mode);
  p.open("");
  type_and_erase(state, p, "ACCOUNT 1");
}
void BM_lastlst_random_keys(benchmark::State& state) {
  lastlst_typing(state, vemo::common::search_mode::contains);
}
void BM_lastlst_sequential_keys(benchmark::State& state) {
  lastlst_typing(state, vemo::common::search_mode::prefix);
}
BENCHMARK(BM_lastlst_random_keys)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_lastlst_sequential_keys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
