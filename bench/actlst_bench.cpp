// Typing in the account pick list over 30,000 accounts: each key narrows the
// list (contains search) or moves the highlight (prefix seek).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/text.h"
#include "common/actsearch.h"
#include "common/picklist.h"
#include "table/session.h"

namespace {

using vemo::table::value;

vemo::table::area& accounts(vemo::table::session& s, int n) {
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
  vemo::table::area& a = s.create_cursor("actmst", st);
  a.add_order({.name = "act_code", .key = "am_code"});
  a.add_order({.name = "act_name", .key = "am_name"});
  a.add_order({.name = "amtamn", .key = "am_town+am_name"});
  const char* first[] = {"SHARMA", "GUPTA", "SINGH", "AGGARWAL", "BANSAL",
                         "MITTAL", "GOYAL", "JAIN",  "KUMAR",    "VERMA"};
  const char* second[] = {"TRADERS",  "& SONS",   "ENTERPRISES", "STORE",
                          "AGENCIES", "BROTHERS", "CO.",         "INDUSTRIES"};
  const char* towns[] = {"LUDHIANA", "AMRITSAR", "PATIALA", "JALANDHAR",
                         "BATHINDA", "MOGA",     "SANGRUR"};
  for (int i = 1; i <= n; ++i) {
    std::string name =
        std::string(first[i % 10]) + " " + second[(i / 10) % 8] + " " + std::to_string(i);
    std::string key;
    for (char c : name)
      if (c != ' ' && c != '.' && c != '&') key += c;
    a.append({{"am_code", value(vemo::base::padl(std::to_string(i % 10000), 4, '0'))},
              {"am_name", value(name)},
              {"am_town", value(std::string(towns[i % 7]))},
              {"am_mobile", value("98" + std::to_string(14000000 + i))},
              {"am_type", value("1004")},
              {"am_ptynew", value(key)}});
  }
  a.append({{"am_code", value("9999")},
            {"am_name", value("a.<<Create New Account >>")},
            {"am_type", value("NONE")}});
  return a;
}

struct fixture {
  vemo::table::session s{std::filesystem::temp_directory_path().string()};
  vemo::table::area& act = accounts(s, 30000);
};

fixture& data() {
  static fixture f;
  return f;
}

// One key typed and taken back: two narrowings per round.
void typing(benchmark::State& state, vemo::common::search_mode mode, const char* word) {
  fixture& f = data();
  f.act.set_order("act_name");
  vemo::common::picklist p(f.act, vemo::common::actsearch(false), mode);
  p.open("");
  const std::string w = word;
  size_t keys = 0;
  for (auto _ : state) {
    for (char c : w) p.type(c);
    for (size_t i = 0; i < w.size(); ++i) p.backspace();
    keys += 2 * w.size();
    benchmark::DoNotOptimize(p.rows().size());
  }
  state.SetItemsProcessed(static_cast<int64_t>(keys));
  p.release();
}

void BM_contains_key(benchmark::State& state) {
  typing(state, vemo::common::search_mode::contains, "SHARMA T");
}
void BM_prefix_key(benchmark::State& state) {
  typing(state, vemo::common::search_mode::prefix, "SHARMA T");
}
void BM_prefix_town_key(benchmark::State& state) {
  typing(state, vemo::common::search_mode::prefix, "*MOGA");
}

void BM_open(benchmark::State& state) {
  fixture& f = data();
  for (auto _ : state) {
    vemo::common::picklist p(f.act, vemo::common::actsearch(false),
                             vemo::common::search_mode::contains);
    p.open("SHARMA");
    benchmark::DoNotOptimize(p.rows().size());
    p.release();
  }
}

}  // namespace

BENCHMARK(BM_contains_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_prefix_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_prefix_town_key)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_open)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
