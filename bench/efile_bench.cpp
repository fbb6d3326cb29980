// The VAT-15 e-file workbook of a quarter with 5,000 VAT-23 and 2,000 VAT-18
// rows, filled into a copy of a small template and written: under 3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "../tests/vat/quarterly/efile_book.h"
#include "runtime/scripted_messages.h"
#include "vat/quarterly/efile.h"

namespace vq = vemo::vat::quarterly;
namespace fs = std::filesystem;

namespace {

// Fills one return record in memory, then times write_efile turning a template and that record
// into a workbook. The template is written by a test helper into a temporary folder, which is
// removed at the end. Everything before the loop is untimed preparation, and each iteration writes
// to the same output path.
void BM_efile_fill(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "vemo_bench_efile";
  fs::create_directories(dir);
  vq::testing::write_efile_template(dir / "tpl.xlsm");
  vq::return_record r;
  r.quarter = 2;
  r.from = vemo::base::date(2024, 7, 1);
  r.to = vemo::base::date(2024, 9, 30);
  for (int i = 0; i < 5000; ++i) {
    vq::party_line l;
    l.pname = "PARTY " + std::to_string(i);
    // Counting from 100000000 keeps the number at eleven digits for every row while making each
    // one different.
    l.vrn = "03" + std::to_string(100000000 + i);
    l.ptown = "LUDHIANA";
    l.taxable = vemo::base::decimal(1000 + i);
    l.taxrt = vemo::base::decimal(5);
    l.vatamt = vemo::base::decimal(50);
    l.com_name = "RICE";
    r.vat23.push_back(l);
  }
  for (int i = 0; i < 2000; ++i) {
    vq::state_line l;
    l.pname = "DEALER " + std::to_string(i);
    l.vrn = "07" + std::to_string(100000000 + i);
    l.vog = vemo::base::decimal(2000 + i);
    l.catg = "Interstate Sale";
    l.state = "Delhi";
    l.invno = std::to_string(i + 1);
    l.doi = vemo::base::date(2024, 7, 5);
    r.vat18.push_back(l);
  }
  vq::efile_input in;
  // Only a pointer is kept, so r must outlive the loop.
  in.r = &r;
  in.d = {"9814012345", "a@b.in", "141001", "AAAPA1234A", "12 MALL ROAD", "", ""};
  in.org_name = "ALPHA TRADERS";
  in.org_fy = "2024-2025";
  vemo::runtime::scripted_messages msg;
  for (auto _ : state) {
    // Cleared so that messages do not pile up from one iteration to the next.
    msg.clear();
    vq::write_efile({dir / "tpl.xlsm", dir / "VAT-15.xlsm"}, in, msg);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_efile_fill)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
