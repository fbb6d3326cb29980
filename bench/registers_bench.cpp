// The purchase register over the benchmarks' year of 1,000,000 legs
// (ledger_year.h): 80 purchase accounts in vatsetup, so that about 20,000
// vouchers debit one; their credit legs fall on creditors, debtors and cash by
// turn. The VAT register of the year should take under 1 s. The VAT abstract of
// that year over 60 setup accounts (the cash account's 100,000 legs among them)
// should take under 1 s, and the account-wise sale register of a quarter of
// 30,000 sale vouchers of one account (a year of its own) under 1 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/schema/catalogue.h"
#include "ledger_year.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/registers/vat_register.h"
#include "vat/registers/vatabs.h"
#include "vat/registers/vatbwise.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;

namespace {

using namespace vemo::bench::full_year;

// Natures by turn; the first 80 purchase accounts in vatsetup at 4 %.
void purchases() {
  static const char* types[] = {"1500", "0602", "1004", "1600", "1302"};
  vt::session s(program().string());
  s.set_path("ABC/2024");
  auto& act = s.use("actmst");
  vt::dbf_store::create(vt::disk(), (year() / "vatsetup.dbf").string(),
                        vd::find_table("vatsetup")->layout, vt::table_format::older);
  auto& setup = s.use("vatsetup");
  int i = 0, rows = 0;
  for (act.go_top(); !act.eof(); act.skip(), ++i) {
    const std::string c = act.text("am_code");
    const char* t = c == "0001" ? "1002" : types[i % 5];
    act.replace("am_type", vt::value(t));
    if (std::string(t) == "1500" && rows < 80) {
      setup.append({{"type", vt::value("Purc")},
                    {"group_code", vt::value("PST")},
                    {"ac_code", vt::value(c)},
                    {"vat_rate", vt::value(4)}});
      ++rows;
    }
  }
  act.flush();
  setup.flush();
  s.close_all();
}

void BM_purchase_register(benchmark::State& state) {
  ensure_folder();
  restore();
  purchases();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_name = "BENCH TRADERS";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_tdt = ctx.year.org_end = vt::date(2025, 3, 31);
  vt::session s(program().string());
  s.set_path("ABC/2024");
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = vemo::vat::register_text(
        s, ctx, {ctx.year.org_fdt, ctx.year.org_end, 3, 1, 1}, vemo::vat::register_kind::purchase);
    size = text.size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["lines"] = static_cast<double>(size / 157);
}
BENCHMARK(BM_purchase_register)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// 60 accounts in vatsetup: ten sale and ten purchase rows, each with its own tax
// and surcharge account, the first sale account the cash account; four quarters
// of deposits.
void abstract_setup() {
  vt::dbf_store::create(vt::disk(), (year() / "vatsetup.dbf").string(),
                        vd::layout({{"type", 'C', 4}, {"ac_code", 'C', 4}, {"vat_code", 'C', 4},
                                    {"sur_ac", 'C', 4}, {"group_code", 'C', 3},
                                    {"vat_rate", 'N', 5, 2}}),
                        vt::table_format::older);
  vt::dbf_store::create(vt::disk(), (year() / "vat15.dbf").string(),
                        vd::find_table("vat15")->layout,
                        vt::table_format::older);
  vt::session s(program().string());
  s.set_path("ABC/2024");
  auto& setup = s.use("vatsetup");
  for (int i = 0; i < 20; ++i) {
    const bool sale = i < 10;
    setup.append({{"type", vt::value(sale ? "Sale" : "Purc")},
                  {"ac_code", vt::value(i == 0 ? std::string("0001") : code(100 + i))},
                  {"vat_code", vt::value(code(200 + i))},
                  {"sur_ac", vt::value(code(300 + i))},
                  {"group_code", vt::value(sale ? "STX" : "PST")},
                  {"vat_rate", vt::value(4)}});
  }
  auto& q = s.use("vat15");
  for (int i = 1; i <= 4; ++i)
    q.append({{"quarter", vt::value(std::to_string(i))}, {"amount1", vt::value(1000 * i)}});
  s.close_all();
}

void BM_vat_abstract(benchmark::State& state) {
  ensure_folder();
  restore();
  abstract_setup();
  vemo::runtime::context ctx;
  ctx.company.org_name = "BENCH TRADERS";
  ctx.year.org_fy = "2024-2025";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  size_t size = 0;
  for (auto _ : state) {
    size = vemo::vat::vatabs_text(s, ctx, {vt::date(2024, 4, 1), vt::date(2025, 3, 31), 1}).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["lines"] = static_cast<double>(size / 137);
}
BENCHMARK(BM_vat_abstract)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A quarter of 30,000 sale vouchers on the sale account 0002, each with its tax
// leg and a debit on one of 500 debtors, in a year folder of its own.
std::filesystem::path sale_quarter() {
  const std::filesystem::path program = vemo::bench::program_folder("vemo_vat_sale_quarter");
  const std::filesystem::path y = program / "ABC/2024";
  if (std::filesystem::exists(program / "done")) return program;
  std::filesystem::remove_all(program);
  std::filesystem::create_directories(y);
  vemo::bench::create_table(y, "vou_trn", voucher_columns());
  vemo::bench::create_catalogue_table(y, "actmst", {});
  vemo::bench::create_table(y, "vatsetup",
                            {{"type", 'C', 4}, {"ac_code", 'C', 4}, {"vat_code", 'C', 4},
                             {"sur_ac", 'C', 4}, {"vat_rate", 'N', 5, 2}});
  fill_rows(y, "actmst", 502, [](uint32_t i) {
    const char* type = i == 0 ? "1600" : i == 1 ? "0603" : "1004";
    return vt::changes{{"AM_CODE", vt::value(code(i + 2))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))},
                       {"AM_TOWN", vt::value("AGRA")},
                       {"AM_TYPE", vt::value(type)}};
  });
  fill_rows(y, "vatsetup", 1, [](uint32_t) {
    return vt::changes{{"TYPE", vt::value("Sale")}, {"AC_CODE", vt::value("0002")},
                       {"VAT_CODE", vt::value("0003")}, {"VAT_RATE", vt::value(4)}};
  });
  constexpr uint32_t vouchers = 30000;
  fill_rows(y, "vou_trn", vouchers * 3, [](uint32_t i) {
    const uint32_t v = i / 3, leg = i % 3;
    const vt::date day = vt::date(2024, 4, 1) + static_cast<long>(v * 91ull / vouchers);
    const std::string party = code(4 + v % 500);
    const std::string acode = leg == 0 ? "0002" : leg == 1 ? "0003" : party;
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value("SL")},
                       {"VOU_NO", vt::value(static_cast<int>(v % 900 + 1))},
                       {"VOU_ACODE", vt::value(acode)},
                       {"VOU_DC", vt::value(leg == 2 ? "D" : "C")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(
                                       leg == 1 ? 400 : leg == 0 ? 10000 : 10400, 2))},
                       {"VOU_DESC", vt::value("SALE BILL " + std::to_string(v))},
                       {"VOU_TCT", vt::value("T")},
                       {"VOU_SCODE", vt::value(party)},
                       {"VOU_BNO", vt::value(std::to_string(v))}};
  });
  for (const char* t : {"vou_trn", "actmst"}) vemo::bench::index_tags(program, y, t);
  std::ofstream(program / "done") << "ok";
  return program;
}

void BM_account_register(benchmark::State& state) {
  const std::filesystem::path program = sale_quarter();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_name = "BENCH TRADERS";
  vt::session s(program.string());
  s.set_path("ABC/2024");
  size_t size = 0;
  const vemo::vat::account_register_request q{vt::date(2024, 4, 1), vt::date(2024, 6, 30), 1,
                                              "0002", "ACCOUNT 0", "", "", 2};
  for (auto _ : state) {
    size = vemo::vat::account_register_text(s, ctx, q, vemo::vat::register_kind::sale).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["lines"] = static_cast<double>(size / 137);
}
BENCHMARK(BM_account_register)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
