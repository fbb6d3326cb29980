#pragma once
// Types `word` into an open pick list and takes it back key by key, as a user
// narrowing the list and starting again; the items counted are the keys.
#include <benchmark/benchmark.h>

#include <string>

#include "common/picklist.h"

inline void type_and_erase(benchmark::State& state, vemo::common::picklist& p,
                           const std::string& word) {
  size_t keys = 0;
  for (auto _ : state) {
    for (char c : word) p.type(c);
    for (size_t i = 0; i < word.size(); ++i) p.backspace();
    keys += 2 * word.size();
    benchmark::DoNotOptimize(p.rows().size());
  }
  state.SetItemsProcessed(static_cast<int64_t>(keys));
}
