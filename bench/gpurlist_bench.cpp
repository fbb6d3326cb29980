// The full purchase listing over a year: purmst holds 20,000 GST purchases over 365
// days, purdata 100,000 lines (five a purchase), vou_trn 1,000,000 legs of which
// every purchase but each hundredth has its "PV" legs, the rest other vouchers.
// One step is the listing of the whole year with item lines and the not-posted
// check, newest first. It should take under 0.5 s.
//
// The folder is written once to $TMPDIR/vemo_gpurlist_bench and reused.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/open.h"
#include "fill_rows.h"
#include "gst/purchase/purchase_list.h"
#include "runtime/context.h"
#include "table/session.h"
#include "year_tables.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace vp = vemo::gst::purchase;
namespace fs = std::filesystem;

namespace {

// A folder that already holds its "done" mark is not rebuilt when one of these counts changes, so
// it has to be deleted by hand after such a change. im_pno, id_pno and vou_pno are five digits
// wide, which is enough for the highest purchase number, 20,000.
constexpr uint32_t purchases = 20000;
constexpr uint32_t lines_each = 5;
constexpr uint32_t legs = 1000000;
// The first 20,000 * 4 = 80,000 rows of vou_trn are set aside for the purchases, and the other
// 920,000 are legs of other vouchers.
constexpr uint32_t pv_legs_each = 4;
constexpr int accounts = 1000;
constexpr int items = 2000;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_gpurlist_bench";
}
fs::path year() { return program() / "ABC/2024"; }

using vemo::bench::code;

// Spreads the purchases evenly over the year in whole-number steps: i = 0 to 54 fall on 1 April
// 2024, i = 55 on 2 April (20,075 / 20,000 = 1) and the last, i = 19,999, on day 364, which is 31
// March 2025. The date never goes back as i grows, so the rows of purmst are written in date
// order.
vt::date day_of(uint32_t i) {
  return vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / purchases);
}
// The remainder by 999 plus 2 gives the account numbers 2 to 1000, so number 1 is never a supplier
// and each party has its row in actmst.
std::string party_of(uint32_t i) { return code(static_cast<int>(i % (accounts - 1)) + 2); }

void ensure_folder() {
  // The mark is written as the last step of the build, so a folder left half made by a broken-off
  // run lacks it and is cleared and built anew.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vemo::bench::create_table(year(), "actmst",
                            {{"am_code", 'C', 4}, {"am_name", 'C', 60}, {"am_town", 'C', 30}});
  vemo::bench::create_table(year(), "items", {{"item_code", 'C', 4}, {"item_desc", 'C', 60}});
  vemo::bench::create_table(year(), "purmst",
                            {{"im_vr", 'C', 1},
                             {"im_num", 'N', 12},
                             {"im_pno", 'N', 5},
                             {"im_date", 'D'},
                             {"im_pbdt", 'D'},
                             {"im_bno", 'C', 16},
                             {"im_ccode", 'C', 4},
                             {"im_pty", 'C', 40},
                             {"im_sltype", 'C', 3},
                             {"im_bc", 'C', 1},
                             {"im_itcdt", 'D'},
                             {"im_txb_amt", 'N', 12, 2},
                             {"im_psgst", 'N', 12, 2},
                             {"im_pcgst", 'N', 12, 2},
                             {"im_pigst", 'N', 12, 2},
                             {"im_pagst", 'N', 12, 2},
                             {"im_net_amt", 'N', 12, 2},
                             {"im_grs_amt", 'N', 12, 2}});
  vemo::bench::create_table(year(), "purdata",
                            {{"id_vr", 'C', 1},
                             {"id_num", 'N', 12},
                             {"id_pno", 'N', 5},
                             {"id_date", 'D'},
                             {"id_ccode", 'C', 4},
                             {"id_bno", 'C', 16},
                             {"id_icode", 'C', 15},
                             {"id_qty", 'N', 12, 4},
                             {"id_rate", 'N', 12, 4},
                             {"id_amt", 'N', 12, 2}});
  vemo::bench::create_table(year(), "vou_trn",
                            {{"vou_no", 'N', 6},
                             {"vou_date", 'D'},
                             {"vou_type", 'C', 2},
                             {"vou_abc", 'C', 1},
                             {"vou_pno", 'N', 5},
                             {"vou_acode", 'C', 4},
                             {"vou_dc", 'C', 1},
                             {"vou_amt", 'N', 12, 2}});
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("SUPPLIER " + std::to_string(i))},
                       {"AM_TOWN", vt::value("AGRA")}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))}};
  });
  // The amounts agree with each other and with purdata: 1000 + 25 + 25 = 1050, and 1000 is the sum
  // of five lines of 2 * 100 = 200.
  fill_rows(year(), "purmst", purchases, [](uint32_t i) {
    return vt::changes{{"IM_VR", vt::value("G")},
                       {"IM_PNO", vt::value(static_cast<int>(i) + 1)},
                       {"IM_DATE", vt::value(day_of(i))},
                       {"IM_PBDT", vt::value(day_of(i))},
                       {"IM_BNO", vt::value("B" + std::to_string(i + 1))},
                       {"IM_CCODE", vt::value(party_of(i))},
                       {"IM_SLTYPE", vt::value("PSR")},
                       {"IM_BC", vt::value("B")},
                       {"IM_TXB_AMT", vt::value(vt::decimal(1000))},
                       {"IM_PSGST", vt::value(vt::decimal(25))},
                       {"IM_PCGST", vt::value(vt::decimal(25))},
                       {"IM_NET_AMT", vt::value(vt::decimal(1050))}};
  });
  fill_rows(year(), "purdata", purchases * lines_each, [](uint32_t i) {
    // Five rows running belong to one purchase: rows 5 to 9 give p = 1 and so bear number 2. Date,
    // party and bill number are worked out again from p with the same functions as in purmst; if
    // one side is changed alone, the lines no longer agree with their header.
    const uint32_t p = i / lines_each;
    return vt::changes{{"ID_VR", vt::value("G")},
                       {"ID_PNO", vt::value(static_cast<int>(p) + 1)},
                       {"ID_DATE", vt::value(day_of(p))},
                       {"ID_CCODE", vt::value(party_of(p))},
                       {"ID_BNO", vt::value("B" + std::to_string(p + 1))},
                       {"ID_ICODE", vt::value(code(static_cast<int>(i % items) + 1))},
                       {"ID_QTY", vt::value(vt::decimal(2))},
                       {"ID_RATE", vt::value(vt::decimal(100))},
                       {"ID_AMT", vt::value(vt::decimal(200))}};
  });
  // The purchases' "PV" legs first (none for each hundredth), then other vouchers.
  fill_rows(year(), "vou_trn", legs, [](uint32_t i) {
    const uint32_t p = i / pv_legs_each;
    // The first test ends the purchases' legs at row 80,000. The second leaves out p = 99, 199 and
    // so on: rows 396 to 399 would be the legs of purchase 100 but become other vouchers, and 200
    // purchases in all stay without "PV" legs.
    const bool pv = p < purchases && p % 100 != 99;
    const vt::date d = pv ? day_of(p) : vt::date(2024, 4, 1) + static_cast<long>(i % 365);
    // VOU_PNO is what ties a leg to its purchase, p + 1 as in IM_PNO. The other vouchers bear 0,
    // which is no purchase's number because those start at 1, although they share the "G" of
    // VOU_ABC.
    return vt::changes{{"VOU_NO", vt::value(static_cast<int>(i % 999) + 1)},
                       {"VOU_DATE", vt::value(d)},
                       {"VOU_TYPE", vt::value(pv ? "PV" : (i % 3 ? "SL" : "JV"))},
                       {"VOU_ABC", vt::value("G")},
                       {"VOU_PNO", vt::value(pv ? static_cast<int>(p) + 1 : 0)},
                       {"VOU_ACODE", vt::value(code(static_cast<int>(i % accounts) + 1))},
                       {"VOU_DC", vt::value(i % 2 ? "C" : "D")},
                       {"VOU_AMT", vt::value(vt::decimal(1050))}};
  });
  vemo::bench::index_tags(program(), year(), "actmst", {"act_code"});
  vemo::bench::index_tags(program(), year(), "items", {"item_code"});
  vemo::bench::index_tags(program(), year(), "purmst", {"imdate"}, {{"imdate", "im_date"}});
  // DTOS writes a date as yyyymmdd, so the text order of this key is by party and, within a party,
  // by date.
  vemo::bench::index_tags(program(), year(), "purdata", {"idccdt"},
                          {{"idccdt", "id_ccode+DTOS(id_date)"}});
  vemo::bench::index_tags(program(), year(), "vou_trn", {"vtypdtno"});
  std::ofstream(program() / "done") << "ok";
}

void BM_full_listing(benchmark::State& state) {
  ensure_folder();
  vemo::runtime::context ctx;
  ctx.company.org_cc = "0001";
  vt::session s(program().string());
  s.set_path("ABC/2024");
  // The tables are open when the list is asked for (the entry form has them).
  for (const char* t : {"purmst", "purdata", "actmst", "items", "vou_trn"}) vd::open(s, t);
  // The request covers the whole data: all purchases are of kind "G" and their dates run exactly
  // from the first of these days to the last.
  vp::purchase_list_request r;
  r.vr = "G";
  r.from = vt::date(2024, 4, 1);
  r.to = vt::date(2025, 3, 31);
  r.items = true;
  // Both counts are kept outside the loop so that those of the last step can be shown as counters
  // after it. With the data above, 200 purchases lack their legs.
  size_t not_posted = 0;
  uint32_t rows = 0;
  for (auto _ : state) {
    const vp::purchase_list_result res = vp::build_purchase_list(s, ctx, r);
    not_posted = res.not_posted.size();
    // The number of rows is read from the session's salelst, not from the result, so the build
    // must leave that table open in s: the pointer is used without a test.
    rows = s.find("salelst")->reccount();
    benchmark::DoNotOptimize(res.totals.docs);
  }
  state.counters["not_posted"] = static_cast<double>(not_posted);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_full_listing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
