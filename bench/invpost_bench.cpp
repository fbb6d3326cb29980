// The single-tax VAT bill posting in a full year: vou_trn holds 1,000,000 legs
// over 2,000 accounts with every tag of the re-indexing, the bill, line, stock
// and item tables are indexed, and the tables are open shared. A 50-line bill
// (50 items, VAT 5 % with surcharge) is posted with its journal, its item totals
// and the updtbal of its four accounts; it should take under 20 ms. A 50-line
// VAT sale return (srmst, srdata, an "SR" voucher, goods coming in) likewise,
// and a 50-line multi-tax bill (5 % and 12.5 %, legs per rate on the VAT rows).
// A 50-line simple tax-free sale (kind R, sale type RTF: party, sale, cartage and
// round-off legs, no stock rows) likewise.
//
// The folder is written once to $TMPDIR/vemo_invpost_bench and kept (a year is
// big): each run appends its bills to it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "runtime/context.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "vat/bills/invpost1.h"
#include "vat/bills/invpost2.h"
#include "vat/salereturns/retpost.h"
#include "vat/simplesale/sale.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t legs = 1000000;
constexpr int accounts = 2000;
constexpr int items = 50;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_invpost_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

void ensure_folder() {
  if (fs::exists(program() / "done") && fs::exists(year() / "srmst.dbf") &&
      fs::exists(year() / "vatsetup.dbf"))
    return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_vat_bill_tables(year());
  // The returns' tables in the bill tables' layouts.
  fs::copy_file(year() / "billmst.dbf", year() / "srmst.dbf");
  fs::copy_file(year() / "billdata.dbf", year() / "srdata.dbf");
  vemo::bench::create_catalogue_table(year(), "vatsetup", {{"vatgst1", 'C', 1}});
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))},
                       {"AM_OBAL", vt::value(static_cast<int>(i))}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))},
                       {"ITEM_OQTY", vt::value(100000)}};
  });
  fill_rows(year(), "invsetup", 2, [](uint32_t i) {
    // VT books the sale type's accounts; MT (no sale account) books per rate.
    return vt::changes{{"SL_CODE", vt::value(i == 0 ? "VT" : "MT")},
                       {"SALE_AC", vt::value(i == 0 ? "0003" : "")},
                       {"TAX_CODE", vt::value("0004")},
                       {"SUR_AC", vt::value("0005")}};
  });
  fill_rows(year(), "vatsetup", 2, [](uint32_t i) {
    return vt::changes{{"VATGST1", vt::value("V")},
                       {"GROUP_CODE", vt::value("STX")},
                       {"VAT_RATE", vt::value(i == 0 ? vt::decimal(5) : vt::decimal::parse("12.5"))},
                       {"AC_CODE", vt::value(code(static_cast<int>(6 + 2 * i)))},
                       {"VAT_CODE", vt::value(code(static_cast<int>(7 + 2 * i)))}};
  });
  std::mt19937 g(2024);
  static const char* types[] = {"CV", "JV", "SL", "PV", "SR"};
  fill_rows(year(), "vou_trn", legs, [&](uint32_t i) {
    vt::date day = vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / legs);
    const int acc = i % 10 == 0 ? 1 : static_cast<int>(g() % (accounts - 1)) + 2;
    std::string bno = std::to_string(g() % 100000);
    return vt::changes{{"VOU_DATE", vt::value(day)},
                       {"VOU_TYPE", vt::value(types[i / 2 % 5])},
                       {"VOU_NO", vt::value(static_cast<int>(i / 2 % 2700 + 1))},
                       {"VOU_ACODE", vt::value(code(acc))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal::from_units(g() % 10000000 + 1, 2))},
                       {"VOU_DESC", vt::value("BEING AMOUNT AGAINST BILL NO " + bno)},
                       {"VOU_TCT", vt::value(g() % 3 ? "T" : "C")},
                       {"VOU_BNO", vt::value(bno)}};
  });
  for (const char* t : {"actmst", "vou_mst", "vou_trn", "mr_trn", "items", "billmst", "billdata",
                        "srmst", "srdata"})
    vemo::bench::index_tags(program(), year(), t);
  std::ofstream(program() / "done") << "ok";
}

int first_number(vt::session& s, const char* table = "billmst") {
  auto& bm = s.use(table, "bench_bills");
  int top = 0;
  bm.scan([&](vt::area& r) {
    top = std::max(top, static_cast<int>(r.get("im_num").number().to_ll()));
  });
  s.close("bench_bills");
  return top;
}

// Posts a 50-line document of `kind` per iteration (a bill or a sale return, in
// the line layout `layout`), numbered on from the highest of `table`.
template <class Doc, class Post>
void post_50_lines(benchmark::State& state, const char* table, vemo::gst::vat_layout layout,
                   const char* kind, Post post, const char* sltype = "VT") {
  ensure_folder();
#ifndef _WIN32
  ::sync();  // the folder just made reaches the disk before timing
#endif
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "Y";
  ctx.user.user_name = "BENCH";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  int num = first_number(s, table);
  for (auto _ : state) {
    state.PauseTiming();
    auto& c = vemo::gst::create_vat_cursor(s, layout);
    for (int i = 0; i < 50; ++i)
      c.append({{"id_icode", vt::value(code(i + 1))},
                {"id_iname", vt::value("ITEM " + std::to_string(i))},
                {"id_qty", vt::value(1)},
                {"id_rate", vt::value(100)},
                {"id_amt", vt::value(100)},
                {"id_tax", vt::value(i % 2 ? vt::decimal::parse("12.5") : vt::decimal(5))}});
    Doc d;
    d.sale.kind = kind;
    d.sale.addmod = 1;
    d.sale.header = {{"IM_VR", vt::value(kind)},
                     {"IM_NUM", vt::value(++num)},
                     {"IM_DATE", vt::value(vt::date(2024, 9, 1))},
                     {"IM_CCODE", vt::value("0002")},
                     {"IM_PTY", vt::value("ACCOUNT 1")},
                     {"IM_SLTYPE", vt::value(sltype)},
                     {"IM_BC", vt::value("B")}};
    d.calc.grsamt = d.calc.txbamt = vt::decimal(5000);
    d.calc.tax = vt::decimal(5), d.calc.taxamt = vt::decimal(250);
    d.calc.schg = vt::decimal(10), d.calc.schgamt = vt::decimal(25);
    d.calc.netamt = vt::decimal(5275);
    state.ResumeTiming();
    post(s, ctx, d, s.find("tmpbill"));
  }
  state.counters["legs"] = legs;
}

void BM_post_vat_bill_50_lines(benchmark::State& state) {
  post_50_lines<vemo::vat::vat_bill>(state, "billmst", vemo::gst::vat_layout::bill, "V",
                                     [](auto& s, auto& ctx, auto& d, auto* lines) {
                                       vemo::vat::invpost1(s, ctx, d, lines);
                                     });
}
BENCHMARK(BM_post_vat_bill_50_lines)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_post_vat_return_50_lines(benchmark::State& state) {
  post_50_lines<vemo::vat::vat_return>(state, "srmst", vemo::gst::vat_layout::sale_return, "S",
                                       [](auto& s, auto& ctx, auto& d, auto* lines) {
                                         vemo::vat::retpost1(s, ctx, d, lines);
                                       });
}
BENCHMARK(BM_post_vat_return_50_lines)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_post_multi_tax_bill_50_lines(benchmark::State& state) {
  // 25 lines of 100.00 at 5 % and 25 at 12.5 %.
  vemo::vat::invinfo2_record r;
  r.taxcalc = {{vt::decimal(2500), vt::decimal(5), vt::decimal(125)},
               {vt::decimal(2500), vt::decimal::parse("12.5"), vt::decimal::parse("312.5")}};
  r.grsamt = r.txbamt = vt::decimal(5000);
  r.taxamt = vt::decimal::parse("437.5");
  r.netamt = vt::decimal::parse("5437.5");
  post_50_lines<vemo::vat::vat_bill>(
      state, "billmst", vemo::gst::vat_layout::bill, "V",
      [&r](auto& s, auto& ctx, auto& d, auto* lines) { vemo::vat::invpost2(s, ctx, d, r, lines); },
      "MT");
}
BENCHMARK(BM_post_multi_tax_bill_50_lines)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_post_simple_sale_50_lines(benchmark::State& state) {
  ensure_folder();
#ifndef _WIN32
  ::sync();
#endif
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  ctx.company.org_stk = "Y";
  ctx.user.user_name = "BENCH";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  {
    // The sale type RTF, added to the kept folder once.
    auto& st = s.use("invsetup", "bench_rtf");
    bool present = false;
    st.scan([&](vt::area& r) { present = present || r.text("sl_code") == "RTF"; });
    if (!present)
      st.append({{"sl_code", vt::value("RTF")},
                 {"sale_ac", vt::value("0003")},
                 {"d_code", vt::value("0005")},
                 {"r_code", vt::value("0004")}});
    s.close("bench_rtf");
  }
  long num = vemo::vat::simplesale::next_number(s, "R");
  for (auto _ : state) {
    state.PauseTiming();
    auto& c = vemo::gst::create_vat_cursor(s, vemo::gst::vat_layout::tax_free);
    for (int i = 0; i < 50; ++i)
      c.append({{"id_icode", vt::value(code(i + 1))},
                {"id_iname", vt::value("ITEM " + std::to_string(i))},
                {"id_qty", vt::value(1)},
                {"id_unit", vt::value("BAG")},
                {"id_rate", vt::value(vt::decimal::parse("100.25"))},
                {"id_amt", vt::value(vt::decimal::parse("100.25"))}});
    vemo::vat::simplesale::entry e;
    e.num = num++;
    e.date = vt::date(2024, 9, 1);
    e.ccode = "0002";
    e.pty = "ACCOUNT 1";
    e.cartage = vt::decimal(10);
    state.ResumeTiming();
    vemo::vat::simplesale::save(s, ctx, "R", e, c);
  }
  state.counters["legs"] = legs;
}
BENCHMARK(BM_post_simple_sale_50_lines)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
