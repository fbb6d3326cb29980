// The pending bill-to-bill list and the bill-wise cash receipts on the benches' year
// of 1,000,000 legs (ledger_year.h), its 2,000 accounts made debtors, with 200,000
// settlement rows: the pending list of every party in under 3 s; a lot of 200 bills
// saved in under 0.5 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/text.h"
#include "ledger/receipts/lots.h"
#include "ledger/receipts/pending.h"
#include "ledger/receipts/records.h"
#include "ledger_year.h"
#include "year_tables.h"

namespace {

namespace fy = vemo::bench::full_year;
namespace vr = vemo::ledger::receipts;
namespace vt = vemo::table;
namespace fs = std::filesystem;
using vemo::base::decimal;

constexpr uint32_t settlements = 200000, bills = 20000;

fs::path program() { return fs::path(fy::program().string() + "_lots"); }
fs::path year() { return program() / "ABC/2024"; }
fs::path pristine() { return program() / "pristine"; }

void ensure() {
  if (!fs::exists(pristine() / "done")) {
    fy::ensure_folder();
    fs::remove_all(program());
    fs::create_directories(year());
    for (const auto& e : fs::directory_iterator(fy::pristine()))
      if (e.path().filename() != "done") fs::copy_file(e.path(), year() / e.path().filename());
    {
      vt::session s(program().string());
      s.set_path("ABC/2024");
      vt::area& act = s.attach("act", vt::dbf_store::open(vt::disk(), (year() / "actmst.dbf").string(), true));
      for (uint32_t r = 1; r <= act.reccount(); ++r) {
        act.go(r);
        if (vemo::base::alltrim(act.text("am_code")) != "0001") act.replace("am_type", vt::value("1004"));
      }
    }
    vemo::bench::create_catalogue_table(year(), "rec_mst", {{"rec_sr", 'C', 1}});
    vemo::bench::create_catalogue_table(year(), "rec_det", {{"r_sr", 'C', 1}, {"r_lot", 'N', 5}});
    vemo::bench::create_catalogue_table(year(), "billmst", {{"im_sr", 'C', 1}});
    fill_rows(year(), "rec_det", settlements, [](uint32_t i) {
      return vt::changes{{"R_NO", vt::value(static_cast<int>(i % 99999 + 1))},
                         {"R_RP", vt::value(i % 7 ? "R" : "P")},
                         {"R_PCODE", vt::value(vemo::bench::code(static_cast<int>(i % 1999) + 2))},
                         {"R_ABC", vt::value("G")},
                         {"R_BNO", vt::value(std::to_string(i * 7919 % 100000))},
                         {"R_AMT", vt::value(decimal(10))},
                         {"R_DATE", vt::value(vt::date(2024, 4, 1) + static_cast<long>(i % 360))},
                         {"R_LOT", vt::value(static_cast<int>(i % 3))}};
    });
    fill_rows(year(), "billmst", bills, [](uint32_t i) {
      return vt::changes{{"IM_VR", vt::value("G")},
                         {"IM_NUM", vt::value(static_cast<int>(i + 1))},
                         {"IM_DATE", vt::value(vt::date(2024, 5, 1))},
                         {"IM_CCODE", vt::value(vemo::bench::code(static_cast<int>(i % 1999) + 2))},
                         {"IM_NET_AMT", vt::value(decimal(1000000))}};
    });
    for (const char* t : {"actmst", "rec_mst", "rec_det", "billmst"})
      vemo::bench::index_tags(program(), year(), t);
    fs::create_directories(pristine());
    for (const auto& e : fs::directory_iterator(year()))
      fs::copy_file(e.path(), pristine() / e.path().filename());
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
  books() {
    ensure();
    ctx.company.org_cc = "0001";
    ctx.company.org_name = "BENCH";
    ctx.company.org_prn = "TXT";
    ctx.user.user_name = "BENCH";
    ctx.year.org_fdt = vt::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
    ctx.year.org_ptr = "L";
    s.set_path("ABC/2024");
    vr::rec_mst(s);
    vr::rec_det(s);
  }
};

void BM_pending_list_of_2000_parties(benchmark::State& state) {
  books b;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        vr::pending_text(b.s, b.ctx, {"", true, vt::date(2025, 3, 31), true}).size());
}
BENCHMARK(BM_pending_list_of_2000_parties)->Unit(benchmark::kMillisecond);

void BM_lot_of_200_bills_saved(benchmark::State& state) {
  books b;
  uint32_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<vr::lot_row> rows;
    for (int k = 0; k < 200; ++k) {
      vr::lot_row r;
      r.vr = "G";
      r.bno = std::to_string(next++ % bills + 1);
      r.brec = decimal(5);
      if (vr::look_up(b.s, r, rows, nullptr).empty()) rows.push_back(r);
    }
    state.ResumeTiming();
    vr::save_lot(b.s, b.ctx, vt::date(2024, 6, 10), 0, rows, false, nullptr);
  }
}
BENCHMARK(BM_lot_of_200_bills_saved)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
