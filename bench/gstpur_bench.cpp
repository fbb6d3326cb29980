// Showing the next GST purchase, lines and party included, in a year of 100,000
// purchases of two lines each, as the entry form's Next does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/schema/catalogue.h"
#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "fill_rows.h"
#include "gst/menu/cursors.h"
#include "gst/purchase/entry.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vt = vemo::table;
namespace vd = vemo::data;
namespace fs = std::filesystem;
namespace gp = vemo::gst::purchase;

namespace {

constexpr uint32_t purchases = 100000;
constexpr int lines_each = 2;
constexpr int accounts = 2000;
constexpr int items = 500;

fs::path program() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp ? tmp : "/tmp") / "vemo_gstpur_bench";
}
fs::path year() { return program() / "ABC/2024"; }

// Pads to four digits, so that text order is number order and the result fills a four-character
// code column: 7 gives 0007. That holds up to 9999.
std::string code(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%04d", n);
  return b;
}

// Spreads the purchases evenly over 365 days, rising with i, so record order is also date order.
// Purchase 50,000 gives 50,000 * 365 / 100,000 = 182 days, 30 September 2024; the last, 99,999,
// gives 364, 31 March 2025.
vt::date day_of(uint32_t i) {
  return vt::date(2024, 4, 1) + static_cast<long>(i * 365ull / purchases);
}

void create(const std::string& name, const vt::structure& l) {
  vt::dbf_store::create(vt::disk(), (year() / (name + ".dbf")).string(), l,
                        vt::table_format::older);
}

void ensure_folder() {
  // The marker is written last, so a build that stopped half way is cleared and started again. It
  // does not record sizes or layouts: after changing either, delete the folder, or the old tables
  // stay in use.
  if (fs::exists(program() / "done")) return;
  fs::remove_all(program());
  fs::create_directories(year());
  vt::structure act = vd::find_table("actmst")->layout;
  act.add("am_gstin", 'C', 15);
  act.add("gst_rc", 'C', 1);
  create("actmst", act);
  create("items", vd::find_table("items")->layout);
  create("purmst", vd::layout({{"im_vr", 'C', 1},
                               {"im_num", 'N', 12},
                               {"im_pno", 'N', 5},
                               {"im_date", 'D'},
                               {"im_ccode", 'C', 4},
                               {"im_pty", 'C', 40},
                               {"im_sltype", 'C', 3},
                               {"im_bno", 'C', 16},
                               {"im_pbdt", 'D'},
                               {"im_txb_amt", 'N', 12, 2},
                               {"im_psgst", 'N', 12, 2},
                               {"im_pcgst", 'N', 12, 2},
                               {"im_net_amt", 'N', 12, 2},
                               {"im_ok", 'C', 1}}));
  vt::structure pd = vemo::gst::purtmp_layout(vemo::gst::purchase_layout::purchase);
  // Columns that tie a line to its purchase, with the widths of their im_ counterparts in purmst.
  for (auto [n, t, w] :
       std::initializer_list<std::tuple<const char*, char, int>>{{"id_vr", 'C', 1},
                                                                 {"id_num", 'N', 12},
                                                                 {"id_date", 'D', 8},
                                                                 {"id_ccode", 'C', 4},
                                                                 {"id_pno", 'N', 5},
                                                                 {"id_bno", 'C', 16}})
    pd.add(n, t, w);
  create("purdata", pd);
  fill_rows(year(), "actmst", accounts, [](uint32_t i) {
    return vt::changes{{"AM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"AM_NAME", vt::value("ACCOUNT " + std::to_string(i))},
                       {"AM_GSTIN", vt::value("09AAACA1234A1Z5")}};
  });
  fill_rows(year(), "items", items, [](uint32_t i) {
    return vt::changes{{"ITEM_CODE", vt::value(code(static_cast<int>(i) + 1))},
                       {"ITEM_DESC", vt::value("ITEM " + std::to_string(i))}};
  });
  fill_rows(year(), "purmst", purchases, [](uint32_t i) {
    // im_pno has five digits, so the number wraps after 99,999: the last purchase is number 1
    // again, 364 days after the first. Parties run from 0002 to 2000, as i % 1999 + 2 never gives
    // account 0001. The amount 236 is two lines of 100 plus 18 tax.
    return vt::changes{{"IM_VR", vt::value("G")},
                       {"IM_PNO", vt::value(static_cast<int>(i % 99999) + 1)},
                       {"IM_DATE", vt::value(day_of(i))},
                       {"IM_CCODE", vt::value(code(static_cast<int>(i % (accounts - 1)) + 2))},
                       {"IM_SLTYPE", vt::value("PSR")},
                       {"IM_BNO", vt::value("B" + std::to_string(i))},
                       {"IM_NET_AMT", vt::value(236)},
                       {"IM_OK", vt::value("Y")}};
  });
  fill_rows(year(), "purdata", purchases * lines_each, [](uint32_t k) {
    // Rows 2i and 2i+1 belong to purchase i. Number, date and party must come from the same
    // formulas as in purmst, or the lines no longer match their purchase. Row 7 gives purchase 3:
    // number 4, party 0005, item 0008.
    const uint32_t i = k / lines_each;
    return vt::changes{{"ID_VR", vt::value("G")},
                       {"ID_PNO", vt::value(static_cast<int>(i % 99999) + 1)},
                       {"ID_DATE", vt::value(day_of(i))},
                       {"ID_CCODE", vt::value(code(static_cast<int>(i % (accounts - 1)) + 2))},
                       {"ID_ICODE", vt::value(code(static_cast<int>(k % items) + 1))},
                       {"ID_QTY", vt::value(1)},
                       {"ID_AMT", vt::value(100)},
                       {"ID_PTAXAMT", vt::value(18)}};
  });
  auto index = [](const char* name, std::vector<vt::tag_def> tags) {
    vd::rebuild_tags(vt::disk(), (year() / (std::string(name) + ".dbf")).string(), tags);
  };
  index("actmst", {{"act_code", "am_code"}});
  index("items", {{"item_code", "item_code"}});
  // STR pads the number on the left with blanks to five places, so that 9 sorts before 10 as text.
  index("purmst", {{"imdate", "im_date"}, {"impno", "STR(im_pno,5)"}, {"imccode", "im_ccode"}});
  // Party and date are enough to single out one purchase's lines here: a party comes back after
  // 1,999 purchases, which is at least seven days later.
  index("purdata", {{"idccdt", "id_ccode+DTOS(id_date)"}});
  std::ofstream(program() / "done") << "ok";
}

void BM_show_next_purchase(benchmark::State& state) {
  ensure_folder();
  vt::session s(program().string());
  s.set_path("ABC/2024");
  s.use("actmst");
  s.use("items");
  s.use("purdata");
  vt::area& pm = s.use("purmst");
  pm.set_order("imdate");
  pm.set_filter([](const vt::area& a) { return a.get("im_vr").text() == "G"; });
  pm.go_top();
  // Starts in the middle of the year; 200 steps from here stay well before the end, so the wrap
  // below is not reached at the present count.
  pm.go(purchases / 2);
  vt::area& tmp = vemo::gst::create_purtmp(s, vemo::gst::purchase_layout::purchase);
  size_t shown = 0;
  for (auto _ : state) {
    pm.skip(1);
    if (pm.eof()) pm.go_top();
    const gp::purchase_view v = gp::view_purchase(s, pm, &tmp, true, false);
    // The sum relies on tmp holding the lines of the current purchase alone; lines left over from
    // the step before would push rows_each above 3.
    shown += tmp.reccount() + (v.party ? 1 : 0);
  }
  state.counters["purchases"] = purchases;
  // Lines and party rows found per purchase shown: 3 when each is complete.
  state.counters["rows_each"] =
      benchmark::Counter(static_cast<double>(shown), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_show_next_purchase)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
