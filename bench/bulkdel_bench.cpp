// The bulk deletion of VAT bills in a full year: billmst holds 100,000 bills
// (90,000 of kind V, 10,000 of kind R), each with a line, a stock row and an "SL" voucher of three legs, and
// vou_trn 1,000,000 legs over 2,000 accounts, every table with the tags of the
// re-indexing. Bills 40,001 to 41,000 are deleted, each through the delete
// posting with its journal, its item totals and the updtbal of its accounts; the
// whole run should take under 10 s.
//
// The year is written once to $TMPDIR/vemo_bulkdel_bench and kept; each run
// works on a copy of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>

#include "base/text.h"
#include "fill_rows.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/bills/delete.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t bills = 100000;
constexpr uint32_t legs = 1000000;
// The first 300,000 rows of vou_trn are the bills' legs; the other 700,000 are unrelated vouchers
// that only make the table full size. This has to stay below `legs`.
constexpr uint32_t bill_legs = 3 * bills;
constexpr int accounts = 2000;
constexpr int items = 50;

fs::path base_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_bulkdel_bench";
}
// The kept year and the working copy are folders side by side, so that wiping the copy cannot
// touch the year.
fs::path program() { return base_folder() / "year"; }
fs::path work() { return base_folder() / "work"; }
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

constexpr uint32_t vat_bills = 90000;

// All tables with a row per bill, and the bills' legs, take their date from here, so one bill has
// one date throughout. Bill row 40,000, number 40001, falls 146 days after 1 April: 25 August
// 2024.
vt::date day_of(uint32_t bill) {
  return vt::date(2024, 4, 1) + static_cast<long>(bill * 365ull / bills);
}
const char* kind_of(uint32_t bill) { return bill < vat_bills ? "V" : "R"; }
// Numbers start again with kind R: row 89,999 is V 90000, row 90,000 is R 1.
int num_of(uint32_t bill) { return static_cast<int>(bill < vat_bills ? bill : bill - vat_bills) + 1; }

// Writes the year once. The marker `done` comes last, so a broken-off build is thrown away and
// repeated, while a finished one is kept even if the code below has changed; the folder has to be
// deleted then.
void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_vat_bill_tables(year());
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    // The opening quantity is far above what is sold: 100,000 bills of one piece over 50 items
    // take 2,000 from each.
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
                       {"ITEM_OQTY", vt::value(100000)}};
  });
  // The only sale type, VT. Its sale and tax accounts are the ones the first two legs of each bill
  // are posted to further down.
  fill_rows(year(), "invsetup", 1, [](uint32_t) {
    return vt::changes{{"SL_CODE", vt::value("VT")},
                       {"SALE_AC", vt::value("0003")},
                       {"TAX_CODE", vt::value("0004")}};
  });
  // Parties have codes 10 to 1,999, clear of the sale and tax accounts 0003 and 0004. The 1,000
  // bills deleted have 1,000 different parties, codes 210 to 1,209, so the balances of that many
  // accounts are affected besides those two.
  auto party = [](uint32_t b) { return code(static_cast<int>(b % (accounts - 10)) + 10); };
  fill_rows(year(), "billmst", bills, [&](uint32_t i) {
    return vt::changes{{"IM_VR", vt::value(kind_of(i))},
                       {"IM_SR", vt::value(" ")},
                       {"IM_NUM", vt::value(num_of(i))},
                       {"IM_DATE", vt::value(day_of(i))},
                       {"IM_CCODE", vt::value(party(i))},
                       {"IM_SLTYPE", vt::value("VT")},
                       {"IM_BC", vt::value("B")},
                       {"IM_TXB_AMT", vt::value(100)},
                       {"IM_TAXAMT", vt::value(5)},
                       {"IM_NET_AMT", vt::value(105)},
                       {"IM_OK", vt::value("Y")}};
  });
  fill_rows(year(), "billdata", bills, [&](uint32_t i) {
    return vt::changes{{"ID_VR", vt::value(kind_of(i))},
                       {"ID_SR", vt::value(" ")},
                       {"ID_NUM", vt::value(num_of(i))},
                       {"ID_DATE", vt::value(day_of(i))},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_QTY", vt::value(1)},
                       {"ID_AMT", vt::value(100)}};
  });
  fill_rows(year(), "mr_trn", bills, [&](uint32_t i) {
    // The stock row refers to its bill by the number padded with zeros to ten places: 40001
    // becomes 0000040001. The voucher legs hold the same number without padding.
    const std::string num = std::to_string(num_of(i));
    return vt::changes{{"MRT_TYPE", vt::value("SL")},
                       {"MRT_VR", vt::value(kind_of(i))},
                       {"MRT_SR", vt::value(" ")},
                       {"MRT_REF", vt::value(vemo::base::padl(num, 10, '0'))},
                       {"MRT_DATE", vt::value(day_of(i))},
                       {"MRT_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"MRT_IO", vt::value("O")},
                       {"MRT_QTY", vt::value(1)}};
  });
  fill_rows(year(), "vou_mst", bills, [&](uint32_t i) {
    // Voucher numbers run on through both kinds, unlike the bill numbers: R 1 has voucher 90,001.
    // The legs below use the same b + 1.
    return vt::changes{{"VM_DATE", vt::value(day_of(i))},
                       {"VM_TYPE", vt::value("SL")},
                       {"VM_NO", vt::value(static_cast<int>(i) + 1)}};
  });
  // The bills' legs first (sale, tax, party), then the other vouchers.
  std::mt19937 g(2024);
  // None of these types is SL, so the filler legs cannot become part of a bill's voucher even
  // where the numbers agree.
  static const char* types[] = {"CV", "JV", "PV", "SR"};
  fill_rows(year(), "vou_trn", legs, [&](uint32_t i) {
    if (i < bill_legs) {
      const uint32_t b = i / 3;
      // Each bill's voucher balances: credits of 100 to sales and 5 to tax against a debit of 105
      // to the party.
      static const char* dc[] = {"C", "C", "D"};
      const std::string acc = i % 3 == 0 ? "0003" : i % 3 == 1 ? "0004" : party(b);
      return vt::changes{{"VOU_DATE", vt::value(day_of(b))},
                         {"VOU_TYPE", vt::value("SL")},
                         {"VOU_NO", vt::value(static_cast<int>(b) + 1)},
                         {"VOU_ACODE", vt::value(acc)},
                         {"VOU_DC", vt::value(dc[i % 3])},
                         {"VOU_AMT", vt::value(i % 3 == 0 ? 100 : i % 3 == 1 ? 5 : 105)},
                         {"VOU_ABC", vt::value(kind_of(b))},
                         {"VOU_SR", vt::value(" ")},
                         {"VOU_BNO", vt::value(std::to_string(num_of(b)))},
                         {"VOU_SPTAG", vt::value("SL")}};
    }
    const vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    // Two rows running share type and number, a debit and a credit of 100. The accounts are drawn
    // at random from codes 2 to 2,000 by a generator with a fixed seed, so a rebuilt year has the
    // same legs.
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(types[i / 2 % 4])},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 2700 + 1))},
                       {"VOU_ACODE", vt::value(code(static_cast<int>(g() % (accounts - 1)) + 2))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(100)}};
  });
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "mr_trn", "items", "billmst", "billdata"})
    vemo::bench::index_tags(program(), year(), t);
  std::ofstream(program() / "done") << "ok";
}

void BM_bulk_delete_1000_bills(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "Y";
  ctx.user.user_name = "ADMINISTRATOR";
  for (auto _ : state) {
    state.PauseTiming();
    // The deletion changes the tables, so each pass needs a fresh copy; on a used one the bills
    // 40001 to 41000 would already be gone. The copying is done with the clock stopped.
    fs::remove_all(work());
    fs::create_directories(work());
    fs::copy(program() / "ABC", work() / "ABC", fs::copy_options::recursive);
#ifndef _WIN32
    ::sync();  // the copy reaches the disk before timing
#endif
    {
      // The block ends the session's life while the clock is stopped and before the next pass
      // removes its folder. Opening it is left out of the time as well, so only bulk_delete is
      // measured.
      vt::session s(work().string());
      s.set_path("ABC/2024");
      state.ResumeTiming();
      const int n = vemo::vat::bulk_delete(s, ctx, {"V", " ", 40001, 41000, true});
      state.PauseTiming();
      // Both ends of the range count, which makes 1,000 bills. With any other result the time
      // would be for a different amount of work, so the benchmark reports an error.
      if (n != 1000) state.SkipWithError("not every bill was deleted");
    }
    // Each PauseTiming needs its ResumeTiming: the clock has to be running again when the loop
    // comes round to the pause at the top.
    state.ResumeTiming();
  }
  fs::remove_all(work());
  state.counters["legs"] = legs;
}
BENCHMARK(BM_bulk_delete_1000_bills)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
