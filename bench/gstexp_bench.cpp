// An inward expense bill of four lines saved into a year of a million voucher legs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "fill_rows.h"
#include "gst/expenses/exppost.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace gx = vemo::gst::expenses;

namespace {

// About 2,740 legs fall on each day of the year.
constexpr uint32_t legs = 1000000;
constexpr int accounts = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_gstexp_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void ensure_folder() {
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  // Lets each table below be given by its name and the columns it needs in addition. vou_mst needs
  // none, and it gets no rows in this build.
  auto create = [](const std::string& name, const std::vector<vd::column>& extra) {
    vemo::bench::create_catalogue_table(year(), name, extra);
  };
  create("vou_mst", {});
  create("actmst", {{"am_cldc", 'C', 2},
                    {"am_gstin", 'C', 15},
                    {"am_hsn", 'C', 10},
                    {"am_gstrt", 'N', 5, 2},
                    {"am_lc", 'C', 1}});
  create("vou_trn", {{"vou_itcdt", 'D'},
                     {"vou_itcyn", 'C', 1},
                     {"vou_lc", 'C', 1},
                     {"vou_gstrt", 'N', 5, 2},
                     {"vou_gstamt", 'N', 12, 2},
                     {"vou_hsn", 'C', 12},
                     {"vou_pos", 'C', 30}});
  create("vatsetup", {{"vatgst1", 'C', 1},
                      {"v_sgstrt", 'N', 6, 3},
                      {"v_cgstrt", 'N', 6, 3},
                      {"v_igstrt", 'N', 5, 2},
                      {"v_sgstcd", 'C', 4},
                      {"v_cgstcd", 'C', 4},
                      {"v_igstcd", 'C', 4},
                      {"v_agstcd", 'C', 4}});
  // The layout comes from the expense code itself, so the table follows any change of its columns,
  // but only when the folder is built anew.
  vt::dbf_store::create(vt::disk(), (year() / "gstexp.dbf").string(), gx::gstexp_layout(),
                        vt::table_format::older);
  // Only i = 1, account number 2, gets type "0602"; it serves as the bill's party, while the
  // accounts of its four lines are of type "1302".
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))},
                       {"AM_TYPE", vt::value(i == 1 ? "0602" : "1302")},
                       {"AM_GSTIN", vt::value("09ABCDE1234F1Z5")}};
  });
  // One row is enough for the bill below: 9 + 9 makes its rate of 18. No integrated rate is given,
  // since company, party and place of supply all begin with state code 09 and the tax is split
  // into its state and central halves.
  fill_rows(year(), "vatsetup", 1, [](uint32_t) {
    return vt::changes{{"TYPE", vt::value("Purc")},      {"VATGST1", vt::value("G")},
                       {"GROUP_CODE", vt::value("GTR")}, {"V_SGSTRT", vt::value(9)},
                       {"V_CGSTRT", vt::value(9)},       {"AC_CODE", vt::value("1999")},
                       {"V_SGSTCD", vt::value("0004")},  {"V_CGSTCD", vt::value("0005")}};
  });
  // The fixed seed gives the same accounts and amounts whenever the folder is built. Each leg
  // draws twice, first the account and then the amount, so one more draw would change all the rows
  // after it.
  std::mt19937 g(2024);
  static const char* types[] = {"CV", "JV", "SL", "PV", "SR"};
  fill_rows(year(), "vou_trn", legs, [&](uint32_t i) {
    vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    // Gives account numbers 2 to 2000; number 1 gets no legs.
    const int acc = static_cast<int>(g() % (accounts - 1)) + 2;
    // Rows go in pairs, a debit and a credit with the same type and number: rows 10 and 11 give 5,
    // hence "CV" and number 6. A number comes back only after 5,400 rows, nearly two days later.
    // The amounts run from 0.01 to 100,000.00, since the units drawn are hundredths.
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(types[i / 2 % 5])},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 2700 + 1))},
                       {"VOU_ACODE", vt::value(code(acc))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(g() % 10000000 + 1, 2))},
                       {"VOU_DESC", vt::value("BEING AMOUNT PAID")}};
  });
  for (const char* t : {"actmst", "vou_mst", "vou_trn"})
    vemo::bench::index_tags(program(), year(), t);
  // Written last, so that a broken-off build is not taken for a whole one.
  std::ofstream(program() / "done") << "ok";
}

void BM_save_expense_bill_4_lines(benchmark::State& state) {
  ensure_folder();
#ifndef _WIN32
  ::sync();  // the folder just made reaches the disk before timing
#endif
  vemo::runtime::context ctx;
  ctx.company.org_gstin = "09AAACA1234A1Z5";
  ctx.user.user_name = "BENCH";
  ctx.year.org_fdt = vt::date(2024, 4, 1);
  ctx.year.org_end = vt::date(2025, 3, 31);
  vemo::runtime::scripted_messages m;
  vt::session s(program().string());
  s.set_path("ABC/2024");
  std::random_device rd;
  for (auto _ : state) {
    // Making up the bill is kept out of the time; only save_bill is measured.
    state.PauseTiming();
    vt::row b = gx::new_bill(1, vt::date(2024, 9, 1));
    // The folder is kept between runs, and so are the bills saved in it. A random number of up to
    // eight digits makes it unlikely that an invoice repeats an earlier one.
    b["GX_INV"] = vt::value("E" + std::to_string(rd() % 100000000));
    b["GX_INVDT"] = vt::value(vt::date(2024, 9, 1));
    b["GX_PCODE"] = vt::value("0002");
    b["GX_POS"] = vt::value("09-Uttar Pradesh");
    // The net amount has to agree with the four lines set below: 4 * (1000 + 180) = 4720.
    b["GX_NETAMT"] = vt::value(vt::decimal(4720));
    // The line columns are numbered from 1, and the lines take the expense accounts 101 to 104.
    for (int k = 1; k <= 4; ++k) {
      b[gx::line_col("gx_expac", k)] = vt::value(code(100 + k));
      b[gx::line_col("gx_hsn", k)] = vt::value("9987");
      b[gx::line_col("gx_qty", k)] = vt::value(1);
      b[gx::line_col("gx_gstrt", k)] = vt::value(18);
      b[gx::line_col("gx_txbamt", k)] = vt::value(1000);
      b[gx::line_col("gst_amt", k)] = vt::value(180);
    }
    state.ResumeTiming();
    // A refused bill would be quick and would pass for a fast save, so it is reported as an error.
    if (!gx::save_bill(s, ctx, m, gx::save_mode::add, 1, b).saved)
      state.SkipWithError("the bill was refused");
  }
  state.counters["legs"] = legs;
}

BENCHMARK(BM_save_expense_bill_4_lines)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
