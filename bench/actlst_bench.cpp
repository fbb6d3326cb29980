// Typing in the account pick list over 30,000 accounts, in a cursor and in a
// shared table with its compound index: each key narrows the list (contains
// search) or moves the highlight (prefix seek). A round types a word and takes
// it back; items are keys.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "common/actsearch.h"
#include "common/picklist.h"
#include "table/format/cdx_tags.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "table/session.h"
#include "pick_typing.h"

namespace {

using vemo::common::search_mode;
using vemo::table::value;

// Times keystrokes and openings of the account pick list over the same 30,001 rows held in two
// ways: in a cursor and in a dbf table with its index. The layout, rows and tags come from the
// same three helpers, so the two sets of figures differ by storage alone. Each data set is built
// on first request and kept in statics for the rest of the run. The benchmarks ask for it before
// their timed loop starts, so building is not measured.
vemo::table::structure layout() {
  vemo::table::structure st;
  for (auto [c, w] : {std::pair{"am_code", 4},
                      {"am_name", 60},
                      {"am_bank", 20},
                      {"am_town", 25},
                      {"am_tin", 15},
                      {"am_mobile", 25},
                      {"am_faxno", 25},
                      {"am_type", 4},
                      {"select", 1},
                      {"am_ptynew", 70}})
    st.add(c, 'C', w);
  return st;
}

// Rows are derived from i alone, so both data sets come out identical. For i = 12 the name is
// "SINGH & SONS 12", the town MOGA, the mobile 9814000012 and the squeezed key "SINGHSONS12".
void fill(vemo::table::area& a, int n) {
  const char* first[] = {"SHARMA", "GUPTA", "SINGH", "AGGARWAL", "BANSAL",
                         "MITTAL", "GOYAL", "JAIN",  "KUMAR",    "VERMA"};
  const char* second[] = {"TRADERS",  "& SONS",   "ENTERPRISES", "STORE",
                          "AGENCIES", "BROTHERS", "CO.",         "INDUSTRIES"};
  const char* towns[] = {"LUDHIANA", "AMRITSAR", "PATIALA", "JALANDHAR",
                         "BATHINDA", "MOGA",     "SANGRUR"};
  for (int i = 1; i <= n; ++i) {
    // The ten first words and eight second words repeat every 80 rows, and the number at the end
    // keeps names distinct. "SHARMA T" starts the names where i is a multiple of 80, which is 375
    // of the 30,000.
    std::string name =
        std::string(first[i % 10]) + " " + second[(i / 10) % 8] + " " + std::to_string(i);
    std::string key;
    for (char c : name)
      if (c != ' ' && c != '.' && c != '&') key += c;
    // The code has four digits, so it repeats: rows 1, 10001 and 20001 all get 0001. A search by
    // code alone does not single out a row.
    a.append({{"am_code", value(vemo::base::padl(std::to_string(i % 10000), 4, '0'))},
              {"am_name", value(name)},
              {"am_town", value(std::string(towns[i % 7]))},
              {"am_mobile", value("98" + std::to_string(14000000 + i))},
              {"am_type", value("1004")},
              {"am_ptynew", value(key)}});
  }
  // This row comes on top of the n numbered ones, and has no town, mobile or squeezed key.
  a.append({{"am_code", value("9999")},
            {"am_name", value("a.<<Create New Account >>")},
            {"am_type", value("NONE")}});
}

// Both data sets index by this one list, so a tag added here reaches the cursor and the disk table
// alike. The third key joins town and name, which orders accounts by town and by name within a
// town.
const std::vector<vemo::table::tag_def>& tags() {
  static const std::vector<vemo::table::tag_def> t = {{.name = "act_code", .key = "am_code"},
                                                      {.name = "act_name", .key = "am_name"},
                                                      {.name = "amtamn", .key = "am_town+am_name"}};
  return t;
}

// The accounts in a cursor with in-memory tags.
vemo::table::area& cursor_data() {
  // The session owns the cursor that the reference below points to, so it must be static too and
  // come first.
  static vemo::table::session s{std::filesystem::temp_directory_path().string()};
  static vemo::table::area& a = []() -> vemo::table::area& {
    vemo::table::area& c = s.create_cursor("actmst", layout());
    // The orders are added while the cursor is empty, before the rows; the disk table below is
    // filled first and indexed afterwards.
    for (const auto& t : tags()) c.add_order(t);
    fill(c, 30000);
    return c;
  }();
  return a;
}

// The accounts in a shared table on disk with its compound index.
vemo::table::area& disk_data() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "vemo_actlst_bench";
  static std::unique_ptr<vemo::table::session> s = [] {
    // Whatever an earlier run left under this fixed name is dropped, so the table is rebuilt in
    // every process that asks for it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    vemo::table::dbf_store::create(vemo::table::disk(), (dir / "actmst.dbf").string(), layout(),
                                   vemo::table::table_format::older);
    {
      // The building session lives only in this block, so it is gone before the table is opened
      // again for the benchmarks.
      vemo::table::session maker(dir.string());
      vemo::table::area& a = maker.use("actmst", "", true);
      fill(a, 30000);
      for (const auto& t : tags()) vemo::table::index_on(a, vemo::table::disk(), t);
    }
    auto shared = std::make_unique<vemo::table::session>(dir.string());
    shared->use("actmst");
    return shared;
  }();
  return s->select("actmst");
}

void typing(benchmark::State& state, vemo::table::area& act, search_mode mode,
            const std::string& word) {
  // Several benchmarks share the area, so the order is set on each call and not taken from whoever
  // used it last.
  act.set_order("act_name");
  vemo::common::picklist p(act, vemo::common::actsearch(false), mode);
  // The list opens on empty text outside the timing; the measured loop is inside type_and_erase.
  p.open("");
  type_and_erase(state, p, word);
  p.release();
}

// Here the list is made, opened on a word and released inside the loop, so all three steps count
// in the time.
void opening(benchmark::State& state, vemo::table::area& act) {
  for (auto _ : state) {
    vemo::common::picklist p(act, vemo::common::actsearch(false), search_mode::contains);
    p.open("SHARMA");
    benchmark::DoNotOptimize(p.rows().size());
    p.release();
  }
}

void BM_contains_key(benchmark::State& s) {
  typing(s, cursor_data(), search_mode::contains, "SHARMA T");
}
void BM_prefix_key(benchmark::State& s) {
  typing(s, cursor_data(), search_mode::prefix, "SHARMA T");
}
// MOGA is the town where i % 7 is 5, which is 4,286 accounts.
void BM_prefix_town_key(benchmark::State& s) {
  typing(s, cursor_data(), search_mode::prefix, "*MOGA");
}
void BM_open(benchmark::State& s) { opening(s, cursor_data()); }
void BM_disk_contains_key(benchmark::State& s) {
  typing(s, disk_data(), search_mode::contains, "SHARMA T");
}
void BM_disk_prefix_key(benchmark::State& s) {
  typing(s, disk_data(), search_mode::prefix, "SHARMA T");
}
void BM_disk_prefix_town_key(benchmark::State& s) {
  typing(s, disk_data(), search_mode::prefix, "*MOGA");
}
void BM_disk_open(benchmark::State& s) { opening(s, disk_data()); }

}  // namespace

// With no fixed iteration count the library may call a function several times to settle on one,
// which the static data sets keep cheap.
BENCHMARK(BM_contains_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_prefix_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_prefix_town_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_disk_contains_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_disk_prefix_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_disk_prefix_town_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_disk_open)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
