// Compound index on 1,000,000 voucher lines with the 19 tags of vou_trn: building
// every tag, opening the table with them, random seeks, and appends that keep all
// 19 tags. Reports time and the peak resident memory of each step.
//
// The table is written once to $TMPDIR/vemo_cdx_bench (about 150 MB) and reused.
// Peak memory is that of a step run alone (--benchmark_filter): a step after
// another starts from what the process kept of the one before. A table open
// exclusively is read in place: file_MB is how much of the peak its pages are,
// mapped from the system's file cache.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "peak.h"
#include "plain_pass.h"
#include "table/area.h"
#include "table/format/cdx.h"
#include "table/format/cdx_build.h"
#include "table/format/cdx_tags.h"
#include "table/format/codec.h"
#include "table/format/dbf.h"

namespace vt = vemo::table;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t rows = 1000000;

const std::vector<vt::tag_def> vou_trn_tags = {
    {"vtdtypno", "DTOS(VOU_DATE)+VOU_TYPE+STR(VOU_NO,6)"},
    {"sbillno", "VOU_TYPE+VOU_ABC+VOU_BNO"},
    {"sales_bill", "VOU_TYPE+STR(VOU_NO,6)+VOU_ABC"},
    {"vtypdtno", "VOU_TYPE+DTOS(VOU_DATE)+STR(VOU_NO,6)"},
    {"cb_key", "DTOS(VOU_DATE)+VOU_ACODE+VOU_TCT+VOU_TYPE+STR(VOU_NO,6)"},
    {"acdtn",
     "VOU_ACODE+DTOS(VOU_DATE)+VOU_SPTAG+STR(VAL(VOU_BNO),10)+VOU_TYPE+VOU_DESC+STR(VOU_NO,6)"},
    {"acdtn1", "VOU_SCODE+DTOS(VOU_DATE)+VOU_TYPE+VOU_SPTAG+STR(VOU_NO,6)"},
    {"vdctacdn", "VOU_DC+VOU_TYPE+VOU_ACODE+DTOS(VOU_DATE)+STR(VOU_NO,6)"},
    {"dup_key", "VOU_ACODE+DTOS(VOU_DATE)+STR(VOU_AMT,12,2)"},
    {"taxcode", "VOU_TAX+DTOS(VOU_DATE)+STR(VOU_NO,6)"},
    {"vtcdbno", "VOU_ACODE+VOU_BNO"},
    {"vouno", "DTOS(VOU_DATE)+STR(VOU_NO,6)"},
    {"voutycdc", "VOU_CDTYPE+STR(VOU_CDNUM,5)", "VOU_CDTYPE=\"C\""},
    {"voutycdd", "VOU_CDTYPE+STR(VOU_CDNUM,5)", "VOU_CDTYPE=\"D\""},
    {"voudesc", "VOU_DESC"},
    {"vou_rno", "STR(VOU_RNO,5)"},
    {"accldtn",
     "VOU_ACODE+DTOS(VOU_CLEAON)+VOU_SPTAG+STR(VAL(VOU_BNO),10)+VOU_TYPE+VOU_DESC+STR(VOU_NO,6)"},
    {"vtsprno", "VOU_SPTAG+STR(VOU_RNO,5)"},
    {"supbill", "VOU_SUPP+VOU_TYPE+VOU_ABC+VOU_BNO"},
};

vt::structure vou_trn_layout() {
  vt::structure s;
  s.add("VOU_DATE", 'D', 8);
  s.add("VOU_TYPE", 'C', 2);
  s.add("VOU_NO", 'N', 6);
  s.add("VOU_ACODE", 'C', 4);
  s.add("VOU_DC", 'C', 1);
  s.add("VOU_AMT", 'N', 12, 2);
  s.add("VOU_DESC", 'C', 50);
  s.add("VOU_BNO", 'C', 10);
  s.add("VOU_ABC", 'C', 1);
  s.add("VOU_TCT", 'C', 1);
  s.add("VOU_SPTAG", 'C', 2);
  s.add("VOU_SCODE", 'C', 4);
  s.add("VOU_TAX", 'C', 4);
  s.add("VOU_CDTYPE", 'C', 1);
  s.add("VOU_CDNUM", 'N', 5);
  s.add("VOU_RNO", 'N', 5);
  s.add("VOU_CLEAON", 'D', 8);
  s.add("VOU_SUPP", 'C', 4);
  return s;
}

std::string code(std::mt19937& g, int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%04d", static_cast<int>(g() % static_cast<unsigned>(n)));
  return b;
}

// A voucher line of the financial year 2024-25.
vt::changes line(std::mt19937& g, uint32_t i) {
  static const char* types[] = {"SA", "PU", "CR", "CP", "BR", "BP", "JV", "CN", "DN"};
  static const char* descs[] = {"BEING CASH RECEIVED AGAINST BILL NO ", "PURCHASE AS PER BILL ",
                                "SALES AS PER INVOICE ", "JOURNAL ENTRY REF ",
                                "BEING CHEQUE ISSUED FOR BILL "};
  vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / rows);
  std::string bno = std::to_string(g() % 100000);
  const char* cd = g() % 10 == 0 ? "C" : g() % 10 == 0 ? "D" : " ";
  return {
      {"VOU_DATE", vt::value(day)},
      {"VOU_TYPE", vt::value(types[i % 9])},
      {"VOU_NO", vt::value(static_cast<int>(i / 9 % 999999 + 1))},
      {"VOU_ACODE", vt::value(code(g, 400))},
      {"VOU_DC", vt::value(g() % 2 ? "D" : "C")},
      {"VOU_AMT",
       vt::value(vt::decimal::from_units(static_cast<long long>(g() % 100000000) - 1000000, 2))},
      {"VOU_DESC", vt::value(std::string(descs[g() % 5]) + bno + " DT " + day.ymd())},
      {"VOU_BNO", vt::value(bno)},
      {"VOU_ABC", vt::value(std::string(1, "ABC "[g() % 4]))},
      {"VOU_TCT", vt::value(g() % 3 ? "T" : "C")},
      {"VOU_SPTAG", vt::value(g() % 5 ? "  " : "RR")},
      {"VOU_SCODE", vt::value(code(g, 400))},
      {"VOU_TAX", vt::value(code(g, 20))},
      {"VOU_CDTYPE", vt::value(cd)},
      {"VOU_CDNUM", vt::value(static_cast<int>(g() % 99999))},
      {"VOU_RNO", vt::value(static_cast<int>(g() % 99999))},
      {"VOU_CLEAON", vt::value(g() % 4 ? day + 3 : vt::date())},
      {"VOU_SUPP", vt::value(code(g, 400))},
  };
}

std::string folder() {
  const char* tmp = std::getenv("TMPDIR");
  return (fs::path(tmp ? tmp : "/tmp") / "vemo_cdx_bench").string();
}
std::string table_path() { return folder() + "/vou_trn.dbf"; }
std::string index_path() { return folder() + "/vou_trn.cdx"; }
std::string built_marker() { return folder() + "/rows.ok"; }

// Writes the table once (rows only; the index is the benchmarks' business).
void ensure_table() {
  if (fs::exists(built_marker())) return;
  fs::create_directories(folder());
  auto t = vt::dbf_store::create(vt::disk(), table_path(), vou_trn_layout(), vt::table_format::vfp);
  const vt::structure& layout = t->layout();
  std::mt19937 g(2024);
  std::string blank = vt::blank_record(layout);
  for (uint32_t i = 0; i < rows; ++i) {
    std::string rec = blank;
    for (auto& [name, v] : line(g, i))
      vt::encode(layout[static_cast<size_t>(layout.find(name))], rec, v, layout);
    t->add(rec);
  }
  t->set_structural_cdx(true);
  t->flush();
  std::ofstream(built_marker()) << "ok\n";
}

using vemo::bench::peak_mb;
using vemo::bench::reset_peak;

void build_index(unsigned threads = 0) {
  auto t = vt::dbf_store::open(vt::disk(), table_path(), true);
  auto cdx = vt::cdx_file::create(vt::disk().create(index_path()), false);
  vt::build_tags(*t, *cdx, vou_trn_tags, threads);
}

void BM_build_19_tags(benchmark::State& state) {
  ensure_table();
  reset_peak();
  vemo::bench::anon_peak anon;
  for (auto _ : state) {
    // Into a new file, as Re-Indexing does (deleting the old one is not building).
    state.PauseTiming();
    fs::remove(index_path());
    state.ResumeTiming();
    build_index(static_cast<unsigned>(state.range(0)));
  }
  state.counters["peak_MB"] = peak_mb();
  state.counters["anon_peak_MB"] = anon.mb();
  state.counters["index_MB"] = static_cast<double>(fs::file_size(index_path())) / (1 << 20);
}
// Argument: worker threads (0 = one per core); fewer workers hold fewer tags in memory.
BENCHMARK(BM_build_19_tags)->Arg(0)->Arg(4)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_open_with_19_tags(benchmark::State& state) {
  ensure_table();
  if (!fs::exists(index_path())) build_index();
  reset_peak();
  for (auto _ : state) {
    vt::area a("vou_trn", vt::dbf_store::open(vt::disk(), table_path(), false));
    vt::open_cdx_orders(a, vt::disk());
    if (a.orders().size() != vou_trn_tags.size()) state.SkipWithError("tags missing");
  }
  state.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_open_with_19_tags)->Unit(benchmark::kMillisecond);

void BM_10000_random_seeks(benchmark::State& state) {
  ensure_table();
  if (!fs::exists(index_path())) build_index();
  // Argument: 0 shared use (a counter check per seek), 1 exclusive use.
  vt::area a("vou_trn", vt::dbf_store::open(vt::disk(), table_path(), state.range(0) != 0));
  vt::open_cdx_orders(a, vt::disk());
  a.set_order("vtdtypno");
  std::mt19937 g(5);
  std::vector<vt::value> keys;
  for (int i = 0; i < 10000; ++i) {
    a.go(1 + g() % rows);
    keys.push_back(vt::value(a.get("VOU_DATE").day().ymd() + a.get("VOU_TYPE").text() +
                             vemo::base::to_field(a.get("VOU_NO").number(), 6, 0)));
  }
  reset_peak();
  for (auto _ : state) {
    for (const vt::value& k : keys) {
      if (!a.seek(k)) state.SkipWithError("a key was not found");
    }
  }
  state.counters["peak_MB"] = peak_mb();
  state.counters["file_MB"] = vemo::bench::file_mb();
  state.counters["seeks"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_10000_random_seeks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every row of the table in record order: 0 the file read plainly in C (read() in
// blocks, a byte of each row looked at), the floor of any scan; 1 a scan of the
// rows by the engine (area::scan, every row read as a routine's scan reads it) with
// the 19 tags open and none set, shared; 2 the same in exclusive use.
void BM_scan_rows(benchmark::State& state) {
  ensure_table();
  if (!fs::exists(index_path())) build_index();
  uint64_t n = 0;
  if (state.range(0) == 0) {
#ifndef _WIN32
    auto t = vt::dbf_store::open(vt::disk(), table_path(), false);
    const size_t header = t->header_length(), len = static_cast<size_t>(t->layout().record_length());
    t.reset();
    std::vector<char> buf(len * 8192);
    for (auto _ : state) {
      const int fd = ::open(table_path().c_str(), O_RDONLY);
      uint64_t sum = 0;
      n = 0;
      if (::lseek(fd, static_cast<off_t>(header), SEEK_SET) < 0) state.SkipWithError("seek");
      for (ssize_t got; (got = ::read(fd, buf.data(), buf.size())) >= static_cast<ssize_t>(len);) {
        for (size_t at = 0; at + len <= static_cast<size_t>(got); at += len, ++n)
          sum += static_cast<unsigned char>(buf[at + len / 2]);
      }
      ::close(fd);
      benchmark::DoNotOptimize(sum);
    }
#endif
  } else {
    vt::area a("vou_trn", vt::dbf_store::open(vt::disk(), table_path(), state.range(0) == 2));
    vt::open_cdx_orders(a, vt::disk());
    for (auto _ : state) n = vemo::bench::plain_pass(a);
  }
  if (n < rows) state.SkipWithError("rows missing");
  state.counters["rows"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_scan_rows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_100000_skips(benchmark::State& state) {
  ensure_table();
  if (!fs::exists(index_path())) build_index();
  // Argument: 0 shared use, 1 exclusive use, 2 shared use under one read hold. Each
  // row is also checked against its key.
  vt::area a("vou_trn", vt::dbf_store::open(vt::disk(), table_path(), state.range(0) == 1));
  vt::open_cdx_orders(a, vt::disk());
  a.set_order("acdtn");
  reset_peak();
  for (auto _ : state) {
    std::optional<vt::read_hold> hold;
    if (state.range(0) == 2) hold.emplace(a);
    a.go_top();
    for (int i = 0; i < 100000 && !a.eof(); ++i) a.skip();
  }
  state.counters["peak_MB"] = peak_mb();
  state.counters["skips"] =
      benchmark::Counter(100000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_100000_skips)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What the read-time check adds to each of those skips: the row's key evaluated
// again and compared with the entry it was reached through (order::confirm), over
// the same 100,000 rows of the widest key. Argument 0: the rows read alone; 1: each
// also checked (the difference is the check's cost).
void BM_read_check_cost(benchmark::State& state) {
  ensure_table();
  if (!fs::exists(index_path())) build_index();
  vt::area a("vou_trn", vt::dbf_store::open(vt::disk(), table_path(), true));
  vt::open_cdx_orders(a, vt::disk());
  a.set_order("acdtn");
  vt::order& o = *a.current_order();
  std::vector<uint32_t> recnos;
  std::vector<std::string> keys;
  a.go_top();
  for (int i = 0; i < 100000 && !a.eof(); ++i, a.skip()) {
    recnos.push_back(a.recno());
    keys.push_back(*o.key_of(a));
  }
  a.set_order("");
  const bool check = state.range(0) != 0;
  size_t agree = 0;
  for (auto _ : state) {
    agree = 0;
    for (size_t i = 0; i < recnos.size(); ++i) {
      a.go(recnos[i]);
      if (!check) continue;
      std::optional<std::string> k = o.key_of(a);
      agree += k && *k == keys[i];
    }
  }
  if (check && agree != recnos.size()) state.SkipWithError("a row did not give its key");
  state.counters["rows"] = benchmark::Counter(static_cast<double>(recnos.size()),
                                              benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_read_check_cost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_10000_appends_keeping_19_tags(benchmark::State& state) {
  ensure_table();
  if (!fs::exists(index_path())) build_index();
  // On a copy, so that the table keeps its million rows for the next run.
  // (New files: a file cut to nothing and written again is written back by some file
  // systems when it is closed, which is not the appends' cost.)
  const std::string copy = folder() + "/appends";
  fs::remove(copy + ".dbf");
  fs::remove(copy + ".cdx");
  fs::copy_file(table_path(), copy + ".dbf");
  fs::copy_file(index_path(), copy + ".cdx");
#ifndef _WIN32
  ::sync();  // the copies reach the disk first: the closing sync is not theirs to pay
#endif
  // Argument 1: 0 shared use (every append under the index lock, its pages written
  // before the lock is given back), 1 exclusive use.
  const bool exclusive = state.range(1) != 0;
  auto a = std::make_unique<vt::area>("appends",
                                      vt::dbf_store::open(vt::disk(), copy + ".dbf", exclusive));
  vt::open_cdx_orders(*a, vt::disk());
  if (a->orders().size() != vou_trn_tags.size()) state.SkipWithError("tags missing");
  std::mt19937 g(11);
  reset_peak();
  vemo::bench::anon_peak anon;
  double close_ms = 0;
  for (auto _ : state) {
    // Argument 0: lines of any day of the year; 1: new lines after the last (rising dates and
    // numbers).
    for (uint32_t i = 0; i < 10000; ++i)
      a->append(line(g, state.range(0) ? rows + i * 37 : g() % rows));
    // Closing writes what the index held back (exclusive use) and syncs both files.
    const auto t0 = std::chrono::steady_clock::now();
    a.reset();
    close_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["close_ms"] = close_ms;
  state.counters["peak_MB"] = peak_mb();
  state.counters["anon_peak_MB"] = anon.mb();
  state.counters["appends"] =
      benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
}
// CPU is the process's, the engine's helper threads included.
BENCHMARK(BM_10000_appends_keeping_19_tags)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
