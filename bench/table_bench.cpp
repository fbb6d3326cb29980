// The table engine on a voucher table of 1,000,000 rows (the vou_trn columns):
// append, full scans summing vou_amt (against plain read() of the same file),
// seek in a tag, filters, and the cost of a sync at the end of a posting. Each
// benchmark reports its peak resident set size (VmHWM, reset before each run).
//
// The table is written once under $VEMO_BENCH_DIR (default: the system's temporary
// folder) by the append benchmark and reused by the others.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "peak.h"
#include "table/area.h"
#include "table/expr.h"
#include "table/format/codec.h"
#include "table/format/cdx_tags.h"
#include "table/format/dbf.h"

namespace {

using namespace vemo::table;

constexpr uint32_t rows = 1'000'000;

std::string folder() {
  const char* d = std::getenv("VEMO_BENCH_DIR");
  std::string f = d && *d ? d : std::filesystem::temp_directory_path().string();
  return f + "/vemo_bench";
}
std::string table_path() { return folder() + "/vou_trn.dbf"; }

structure vou_trn() {
  structure s;
  s.add("vou_date", 'D', 8);
  s.add("vou_type", 'C', 2);
  s.add("vou_no", 'N', 6);
  s.add("vou_acode", 'C', 4);
  s.add("vou_dc", 'C', 1);
  s.add("vou_amt", 'N', 12, 2);
  s.add("vou_desc", 'C', 50);
  s.add("vou_tct", 'C', 1);
  s.add("vou_sptag", 'C', 2);
  s.add("vou_abc", 'C', 1);
  s.add("vou_sr", 'C', 1);
  s.add("vou_bno", 'C', 10);
  s.add("vou_scode", 'C', 4);
  return s;
}

using vemo::bench::peak_mb;
using vemo::bench::reset_peak;

void report(benchmark::State& state, uint64_t items) {
  state.counters["peak_rss_mb"] = peak_mb();
  state.SetItemsProcessed(static_cast<int64_t>(items));
}

// Writes the table: a financial year of vouchers over 900 accounts.
void write_table(const std::string& path, uint32_t n) {
  auto t = dbf_store::create(disk(), path, vou_trn(), table_format::older);
  const structure& s = t->layout();
  static const char* types[] = {"JV", "CR", "CP", "BR", "BP", "SL", "PR"};
  std::mt19937 rnd(42);
  const date first(2024, 4, 1);
  std::string rec;
  for (uint32_t i = 0; i < n; ++i) {
    rec = blank_record(s);
    uint32_t r = rnd();
    encode(s[0], rec, value(date::from_jdn(first.jdn() + static_cast<long>(i / 2740))), s);
    encode(s[1], rec, value(types[r % 7]), s);
    encode(s[2], rec, value(static_cast<int>(i / 2 + 1)), s);
    encode(s[3], rec, value("A" + std::to_string(100 + (r >> 3) % 900)), s);
    encode(s[4], rec, value(i % 2 ? "C" : "D"), s);
    encode(s[5], rec, value(decimal::from_units(1 + (r >> 8) % 9999999, 2)), s);
    encode(s[6], rec, value("Being amount paid against bill " + std::to_string(i)), s);
    encode(s[7], rec, value("N"), s);
    encode(s[10], rec, value("1"), s);
    encode(s[11], rec, value("B" + std::to_string(r % 100000)), s);
    encode(s[12], rec, value("S001"), s);
    t->add(rec);
  }
  t->flush();
}

void ensure_table() {
  if (!std::filesystem::exists(table_path())) {
    std::filesystem::create_directories(folder());
    write_table(table_path(), rows);
  }
}

void BM_append(benchmark::State& state) {
  std::filesystem::create_directories(folder());
  reset_peak();
  for (auto _ : state) write_table(table_path(), rows);
  report(state, uint64_t{rows} * state.iterations());
  state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(table_path())) / (1 << 20);
}
BENCHMARK(BM_append)->Iterations(1)->Unit(benchmark::kMillisecond);

// The cost of durability for a posting: documents of range(0) rows appended to a
// shared table with two tags, and with range(1) each document ends with one sync
// of table and index (area::sync), as the saving of a document does.
void BM_posting_sync(benchmark::State& state) {
  const std::string path = folder() + "/posting.dbf";
  const int per_doc = static_cast<int>(state.range(0));
  const bool sync = state.range(1) != 0;
  std::filesystem::create_directories(folder());
  {
    area a("posting", dbf_store::create(disk(), path, vou_trn(), table_format::older));
    index_on(a, disk(), {"vou_no", "VOU_TYPE+STR(VOU_NO,6)"});
    index_on(a, disk(), {"vou_acode", "VOU_ACODE+DTOS(VOU_DATE)"});
  }
  area a("posting", dbf_store::open(disk(), path, false));
  open_cdx_orders(a, disk());
  reset_peak();
  int doc = 0;
  for (auto _ : state) {
    ++doc;
    for (int i = 0; i < per_doc; ++i)
      a.append({{"vou_type", value("SL")}, {"vou_no", value(doc)}, {"vou_acode", value("A" + std::to_string(100 + i))},
                {"vou_amt", value(decimal::from_units(12345, 2))}, {"vou_date", value(date(2024, 4, 1))}});
    if (sync) a.sync();
  }
  report(state, uint64_t(state.iterations()) * uint64_t(per_doc));
  state.counters["docs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_posting_sync)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// Appends to a shared table: every row takes and drops the header lock.
void BM_append_shared(benchmark::State& state) {
  const std::string path = folder() + "/shared.dbf";
  const uint32_t n = 100'000;
  reset_peak();
  for (auto _ : state) {
    state.PauseTiming();
    dbf_store::create(disk(), path, vou_trn(), table_format::older).reset();
    auto t = dbf_store::open(disk(), path, false);
    std::string rec = blank_record(t->layout());
    encode(t->layout()[5], rec, value(decimal::from_units(12345, 2)), t->layout());
    state.ResumeTiming();
    for (uint32_t i = 0; i < n; ++i) t->add(rec);
  }
  report(state, uint64_t{n} * state.iterations());
  std::filesystem::remove(path);
}
BENCHMARK(BM_append_shared)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same file with read() in 1 MiB blocks: the floor for any scan.
void BM_plain_read(benchmark::State& state) {
  ensure_table();
  reset_peak();
  std::vector<char> buf(1 << 20);
  uint64_t total = 0;
  for (auto _ : state) {
    int fd = ::open(table_path().c_str(), O_RDONLY);
    uint64_t sum = 0;
    for (ssize_t got; (got = ::read(fd, buf.data(), buf.size())) > 0;) {
      for (ssize_t i = 0; i < got; i += 64) sum += static_cast<unsigned char>(buf[static_cast<size_t>(i)]);
      total += static_cast<uint64_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(sum);
  }
  report(state, uint64_t{rows} * state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(total));
}
BENCHMARK(BM_plain_read)->Unit(benchmark::kMillisecond);

// load() + decode of vou_amt for every row, on the store.
void BM_scan_store(benchmark::State& state) {
  ensure_table();
  reset_peak();
  auto t = dbf_store::open(disk(), table_path(), false, true);
  const structure& s = t->layout();
  const field& amt = s[static_cast<size_t>(s.find("vou_amt"))];
  std::string rec;
  for (auto _ : state) {
    decimal sum;
    const uint32_t n = t->count();
    for (uint32_t r = 1; r <= n; ++r) {
      t->load(r, rec);
      sum += decode(amt, rec, s).number();
    }
    benchmark::DoNotOptimize(sum);
  }
  report(state, uint64_t{rows} * state.iterations());
}
BENCHMARK(BM_scan_store)->Unit(benchmark::kMillisecond);

// The same sum through a work area's scan, as routines write it.
void BM_scan_area(benchmark::State& state) {
  ensure_table();
  reset_peak();
  area a("vou_trn", dbf_store::open(disk(), table_path(), false, true));
  const size_t amt = static_cast<size_t>(a.column("vou_amt"));
  for (auto _ : state) {
    decimal sum;
    a.scan([&](area& x) { sum += x.get(amt).number(); });
    benchmark::DoNotOptimize(sum);
  }
  report(state, uint64_t{rows} * state.iterations());
}
BENCHMARK(BM_scan_area)->Unit(benchmark::kMillisecond);

// Builds an in-memory tag on vou_acode+DTOS(vou_date) over every row.
void BM_tag_build(benchmark::State& state) {
  ensure_table();
  reset_peak();
  area a("vou_trn", dbf_store::open(disk(), table_path(), false, true));
  for (auto _ : state) a.add_order({.name = "acdate", .key = "vou_acode+DTOS(vou_date)"});
  report(state, uint64_t{rows} * state.iterations());
}
BENCHMARK(BM_tag_build)->Unit(benchmark::kMillisecond);

// Seeks of an account code (a prefix of the key) in that tag, then the rows of
// that account in the order.
void BM_seek(benchmark::State& state) {
  ensure_table();
  area a("vou_trn", dbf_store::open(disk(), table_path(), false, true));
  a.add_order({.name = "acdate", .key = "vou_acode+DTOS(vou_date)"});
  a.set_order("acdate");
  reset_peak();
  const size_t acode = static_cast<size_t>(a.column("vou_acode"));
  std::mt19937 rnd(7);
  uint64_t seeks = 0, visited = 0;
  for (auto _ : state) {
    std::string code = "A" + std::to_string(100 + rnd() % 900);
    if (!a.seek(value(code))) state.SkipWithError("account not found");
    ++seeks;
    if (state.range(0)) {
      for (; !a.eof() && a.get(acode).text() == code; a.skip()) ++visited;
    }
  }
  report(state, seeks);
  state.counters["rows_per_seek"] = seeks ? static_cast<double>(visited) / static_cast<double>(seeks) : 0;
}
BENCHMARK(BM_seek)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A filter over the whole table: a C++ condition, then the same as an xBase
// expression, counting the rows that pass.
void BM_filter(benchmark::State& state) {
  ensure_table();
  reset_peak();
  area a("vou_trn", dbf_store::open(disk(), table_path(), false, true));
  if (state.range(0) == 0) {
    const size_t acode = static_cast<size_t>(a.column("vou_acode"));
    const size_t dc = static_cast<size_t>(a.column("vou_dc"));
    a.set_filter([=](const area& x) { return x.get(acode).text() == "A500" && x.get(dc).text() == "D"; });
  } else {
    a.set_filter(expr::compile("vou_acode = 'A500' .AND. vou_dc = 'D'", a));
  }
  uint32_t passed = 0;
  for (auto _ : state) passed = a.count_visible();
  report(state, uint64_t{rows} * state.iterations());
  state.counters["passed"] = passed;
}
BENCHMARK(BM_filter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
