// Typing in the item pick list `itemlst` over 100,000 items in a shared table on
// disk with its compound index: each key narrows the list (contains search) or
// moves the highlight (prefix seek); a round types a word and takes it back, and
// items are keys. The opening is timed with the blanking of the marks of every
// admitted row, half of which are marked before each opening.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/text.h"
#include "common/itemsearch.h"
#include "common/picklist.h"
#include "table/format/cdx_tags.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "table/session.h"
#include "pick_typing.h"

namespace {

using vemo::common::search_mode;
using vemo::table::value;

// The table ends up with 100,001 records, because fill() adds one "create new" row after these.
constexpr int item_count = 100000;

// Item codes are four characters wide, so fill() reduces its running number to i % 10000 before
// padding it; a fifth digit would not fit the column.
vemo::table::structure layout() {
  vemo::table::structure st;
  for (auto [c, w] : {std::pair{"item_code", 4},
                      {"item_desc", 60},
                      {"desc_new", 80},
                      {"item_short", 25},
                      {"item_grpnm", 30},
                      {"item_size", 30},
                      {"hsn", 10},
                      {"item_hide", 1},
                      {"it_sel", 1}})
    st.add(c, 'C', w);
  st.add("item_cls", 'N', 12, 3);
  return st;
}

void fill(vemo::table::area& a) {
  const char* first[] = {"SOAP",  "OIL", "RICE", "TEA",  "SALT",
                         "SUGAR", "DAL", "ATTA", "GHEE", "JAM"};
  const char* second[] = {"PREMIUM", "GOLD", "SUPER", "FRESH", "ROYAL", "CLASSIC", "PURE", "EXTRA"};
  const char* groups[] = {"TOILETRIES", "EDIBLE", "GRAINS", "BEVERAGE", "SPICES"};
  for (int i = 1; i <= item_count; ++i) {
    // The running number keeps the descriptions distinct while the words repeat. "SOAP" needs i %
    // 10 = 0 and "GOLD" needs (i / 10) % 8 = 1, so i = 10 gives "SOAP GOLD 10", the next match is
    // i = 90, and 1,250 of the 100,000 rows begin with the word typed below.
    const std::string name =
        std::string(first[i % 10]) + " " + second[(i / 10) % 8] + " " + std::to_string(i);
    // The same description without its blanks, "SOAPGOLD10" for i = 10.
    std::string key;
    for (char c : name)
      if (c != ' ') key += c;
    // Codes repeat every 10,000 rows: items 1 and 10001 both get "0001". The 2,000 rows with
    // item_hide "Y" are all "SOAP" rows, as a multiple of 50 is also a multiple of 10.
    a.append({{"item_code", value(vemo::base::padl(std::to_string(i % 10000), 4, '0'))},
              {"item_desc", value(name)},
              {"desc_new", value(key)},
              {"item_short", value("S" + std::to_string(i))},
              {"item_grpnm", value(std::string(groups[i % 5]))},
              {"hsn", value(std::to_string(3000 + i % 500))},
              {"item_hide", value(i % 50 == 0 ? "Y" : "")},
              {"item_cls", value(vemo::base::decimal(i % 7))}});
  }
  a.append({{"item_code", value("9999")}, {"item_desc", value("a.<<CREATE NEW ITEMS>>")}});
}

// The first call rebuilds the folder from nothing; later calls in the same process reuse it. The
// static session owns the area handed out, so the reference stays usable between benchmarks, and
// so do the order and filter the last one left on it.
vemo::table::area& disk_data() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "vemo_items_bench";
  static std::unique_ptr<vemo::table::session> s = [] {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    vemo::table::dbf_store::create(vemo::table::disk(), (dir / "items.dbf").string(), layout(),
                                   vemo::table::table_format::older);
    {
      // This session ends with the block, so the table is written and let go before the shared
      // session opens it.
      vemo::table::session maker(dir.string());
      vemo::table::area& a = maker.use("items", "", true);
      fill(a);
      // The tags are built after the fill, in one go each, instead of being kept up through
      // 100,001 appends.
      for (const vemo::table::tag_def& t :
           {vemo::table::tag_def{.name = "item_code", .key = "item_code"},
            vemo::table::tag_def{.name = "item_desc", .key = "item_desc"},
            vemo::table::tag_def{.name = "item_short", .key = "item_short"}})
        vemo::table::index_on(a, vemo::table::disk(), t);
    }
    auto shared = std::make_unique<vemo::table::session>(dir.string());
    shared->use("items");
    return shared;
  }();
  return s->select("items");
}

void typing(benchmark::State& state, search_mode mode, const std::string& word) {
  vemo::table::area& items = disk_data();
  // Set on each run because the area is shared and opening() also changes its order.
  items.set_order("item_desc");
  vemo::common::picklist p(items, vemo::common::itemsearch(false), mode);
  p.open("");
  type_and_erase(state, p, word);
  p.release();
}

// Marks every other admitted row, then opens the list (which blanks them all).
void opening(benchmark::State& state, search_mode mode) {
  vemo::table::area& items = disk_data();
  for (auto _ : state) {
    state.PauseTiming();
    // Filter and order are dropped so that go(r) walks the plain record numbers. Odd records from
    // 1 to 100,001 make 50,001 marks, and it_sel is in no tag, so marking leaves the index keys
    // alone.
    items.clear_filter();
    items.set_order("");
    for (uint32_t r = 1; r <= items.reccount(); r += 2) {
      items.go(r);
      items.replace("it_sel", value("Y"));
    }
    items.set_order("item_desc");
    state.ResumeTiming();
    vemo::common::picklist p(items, vemo::common::itemsearch(false), mode);
    p.open("SOAP");
    benchmark::DoNotOptimize(p.rows().size());
    p.release();
  }
}

void BM_items_contains_key(benchmark::State& s) { typing(s, search_mode::contains, "SOAP GOLD"); }
void BM_items_prefix_key(benchmark::State& s) { typing(s, search_mode::prefix, "SOAP GOLD"); }
void BM_items_open_contains(benchmark::State& s) { opening(s, search_mode::contains); }
void BM_items_open_prefix(benchmark::State& s) { opening(s, search_mode::prefix); }

}  // namespace

BENCHMARK(BM_items_contains_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_items_prefix_key)->Unit(benchmark::kMillisecond);
// A fixed count also bounds the untimed work, since every iteration marks 50,001 rows again.
BENCHMARK(BM_items_open_contains)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_items_open_prefix)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
