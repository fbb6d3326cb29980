#pragma once
// Writes rows of a benchmark's year straight through the store, `make(i)` giving
// the columns of row i as (name, value) pairs.
#include <cstdint>
#include <filesystem>
#include <string>

#include "table/format/codec.h"
#include "table/format/dbf.h"

template <class F>
void fill_rows(const std::filesystem::path& folder, const std::string& name, uint32_t n, F make) {
  namespace vt = vemo::table;
  auto t = vt::dbf_store::open(vt::disk(), (folder / (name + ".dbf")).string(), true);
  const vt::structure& l = t->layout();
  const std::string blank = vt::blank_record(l);
  for (uint32_t i = 0; i < n; ++i) {
    std::string rec = blank;
    for (auto& [col, v] : make(i)) vt::encode(l[static_cast<size_t>(l.find(col))], rec, v, l);
    t->add(rec);
  }
}
