#pragma once
// One pass of every row of a large table split in parts of record order side by
// side, for sums over the whole table: each part sums into sums of its own, which
// the caller adds up in part order after.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/parts.h"
#include "table/area.h"
#include "table/key_scan.h"

namespace vemo::data {

// Every row of `a` not marked deleted, once, under one read hold (as
// table::for_each_row): parts(n) is told the count of parts first (1 to
// base::pass_threads()), then row(part, recno, bytes) gets each row, the rows of
// a part in record order, parts running side by side when the rows lie in place
// and are many, else all in part 0 on the calling thread. row must not use `a`.
template <class Split, class Row>
void rows_in_parts(table::area& a, Split&& parts, Row&& row) {
  const table::read_hold hold(a);
  const uint32_t n = a.reccount();
  const size_t len = static_cast<size_t>(a.layout().record_length());
  const char* all = n && len ? table::rows_in_place(a, 1, n) : nullptr;
  const unsigned threads = base::pass_threads();
  if (!all || threads < 2 || n < base::rows_apart_from) {
    parts(size_t{1});
    table::for_each_row(a,
                        [&](uint32_t recno, std::string_view rec) { row(size_t{0}, recno, rec); });
    return;
  }
  const uint32_t each = (n + threads - 1) / threads;
  const size_t count = (n + each - 1) / each;
  parts(count);
  base::run_parts(count, [&](size_t t) {
    const uint32_t lo = static_cast<uint32_t>(t) * each + 1;
    const uint32_t hi = std::min(n, lo + each - 1);
    const char* p = all + size_t{lo - 1} * len;
    for (uint32_t rn = lo; rn <= hi; ++rn, p += len)
      if (*p != '*') row(t, rn, std::string_view(p, len));
  });
}

}  // namespace vemo::data
