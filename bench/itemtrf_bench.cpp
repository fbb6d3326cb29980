// The transfer of an item's rows to another code in shared use, while another
// process appends to mr_trn (appender.h): items of 25,000, 50,000, 100,000 and
// 200,000 rows (half stock rows, half sale lines), none two side by side, over a
// year of 800,000 stock rows and 800,000 sale lines. The counter locks_max is the
// most locks the system held at once on the two tables during the transfer (read
// from /proc/locks, the appender's included); it stays bounded whatever the size.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "appender.h"
#include "runtime/context.h"
#include "stock/entry/itemtrf.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
using vemo::base::date;
using vemo::base::decimal;

namespace {

constexpr uint32_t rows = 800000;
using row = std::vector<std::pair<std::string, vt::value>>;

fs::path program() { return vemo::bench::program_folder("vemo_itemtrf_bench"); }
fs::path year() { return program() / "ABC/2024"; }

// Row i's item: of every 64 rows, 8 go to T200, 4 to T100, 2 to T050, 1 to T025,
// at places no two of which are side by side; the rest to 400 other items.
std::string item_of(uint32_t i) {
  switch (i % 64) {
    case 1: case 9: case 17: case 25: case 33: case 41: case 49: case 57: return "T200";
    case 3: case 19: case 35: case 51: return "T100";
    case 5: case 37: return "T050";
    case 7: return "T025";
    default: return vemo::bench::code(i % 400 + 1);
  }
}

void make_year() {
  static bool made = false;
  if (made) return;
  made = true;
  if (fs::exists(year() / "mr_trn.cdx") && fs::exists(year() / "billdata.cdx")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  using C = vd::column;
  vemo::bench::create_table(year(), "billdata",
                            {C{"id_vr", 'C', 1}, C{"id_num", 'N', 6}, C{"id_date", 'D'},
                             C{"id_icode", 'C', 4}, C{"id_qty", 'N', 12, 3}});
  vemo::bench::create_table(
      year(), "mr_trn",
      {C{"mrt_num", 'N', 6}, C{"mrt_date", 'D'}, C{"mrt_type", 'C', 2}, C{"mrt_vr", 'C', 1},
       C{"mrt_io", 'C', 1}, C{"mrt_acode", 'C', 4}, C{"mrt_icode", 'C', 4},
       C{"mrt_qty", 'N', 12, 3}, C{"mrt_rate", 'N', 11, 4}, C{"mrt_amt", 'N', 12, 2},
       C{"mrt_nart", 'C', 150}, C{"mrt_stkdt", 'D'}, C{"mrt_sptag", 'C', 2}});
  // The item columns the upgrades add, as the transfer's totals write them.
  vemo::bench::create_catalogue_table(
      year(), "items",
      {C{"item_oqty", 'N', 10, 3}, C{"item_add", 'N', 12, 3}, C{"item_sale", 'N', 12, 3},
       C{"item_fsale", 'N', 10, 2}, C{"item_cls", 'N', 12, 3}});
  for (const char* t : {"vou_trn", "actmst"}) vemo::bench::create_catalogue_table(year(), t, {});
  fill_rows(year(), "billdata", rows, [](uint32_t i) {
    return row{{"id_vr", vt::value("G")},
               {"id_num", vt::value(decimal(static_cast<long long>(i / 4 + 1)))},
               {"id_date", vt::value(date(2024, 4, 1) + static_cast<long>(i % 300))},
               {"id_icode", vt::value(item_of(i))},
               {"id_qty", vt::value(decimal(1))}};
  });
  fill_rows(year(), "mr_trn", rows, [](uint32_t i) {
    row r = vemo::bench::stock_row(i, item_of(i), 1);
    r.emplace_back("mrt_acode", vt::value(vemo::bench::code(i % 2000 + 1)));
    return r;
  });
  fill_rows(year(), "items", 404, [](uint32_t i) {
    static const char* moved[] = {"T025", "T050", "T100", "T200"};
    return row{{"item_code", vt::value(i < 4 ? std::string(moved[i]) : vemo::bench::code(i - 3))},
               {"item_desc", vt::value("ITEM " + std::to_string(i))}};
  });
  for (const char* t : {"billdata", "mr_trn", "items", "vou_trn", "actmst"}) vemo::bench::index_tags(program(), year(), t);
}

// The locks /proc/locks lists on the files of these inodes.
int locks_on(const std::vector<std::string>& inodes) {
  std::ifstream in("/proc/locks");
  int n = 0;
  for (std::string line; std::getline(in, line);)
    for (const std::string& i : inodes)
      if (line.find(i + " ") != std::string::npos) ++n;
  return n;
}

// ":<inode>" of a file, as /proc/locks ends its device field with it.
std::string inode_of(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return ":?";
  return ":" + std::to_string(st.st_ino);
}

void BM_itemtrf_shared(benchmark::State& st) {
  make_year();
  const vemo::bench::appender other(program(), "ABC/2024", "mr_trn");
  vt::session s(program().string());
  s.set_path("ABC/2024");
  vemo::runtime::context ctx;
  ctx.company.org_stk = "Y";
  static const char* codes[] = {"T025", "T050", "T100", "T200"};
  vemo::stock::entry::item_transfer t{codes[st.range(0)], "X999", date(2024, 4, 1),
                                      date(2025, 3, 31)};
  const std::vector<std::string> inodes = {inode_of(year() / "mr_trn.dbf"),
                                           inode_of(year() / "billdata.dbf")};
  std::atomic<bool> done{false};
  std::atomic<int> most{0};
  int moved = 0;
  for (auto _ : st) {
    done = false;
    std::thread watch([&] {
      while (!done) {
        most = std::max(most.load(), locks_on(inodes));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
    moved = vemo::stock::entry::transfer_item(s, ctx, t);
    done = true;
    watch.join();
    std::swap(t.old_code, t.new_code);
  }
  st.counters["rows"] = moved;
  st.counters["locks_max"] = most.load();
}
BENCHMARK(BM_itemtrf_shared)
    ->DenseRange(0, 3)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

VEMO_BENCH_MAIN();
