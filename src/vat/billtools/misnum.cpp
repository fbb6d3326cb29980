/*
 * Finds the gaps in one kind's bill numbers. each_number() hands every number of the kind to a
 * callback: one caller keeps the lowest and highest, the other sets a flag per number of the
 * range, and the numbers left unflagged become the rows of tmpmiss.
 */
#include "vat/billtools/misnum.h"

#include <algorithm>
#include <functional>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "table/store.h"

namespace vemo::vat::billtools {

namespace {

using table::area;
using table::value;

// Calls fn(number) for every bill of the kind, in the order of imvrnum.
void each_number(table::session& s, const std::string& kind, const std::function<void(long)>& fn) {
  area& bm = data::open(s, "billmst");
  const table::structure& l = bm.layout();
  const int vr = bm.column("im_vr"), nm = bm.column("im_num");
  const std::string k = base::padr(kind, 1);
  ledger::for_each_with_prefix(bm, "imvrnum", k, [&](uint32_t, const std::string& rec) {
    if (table::column_value(l[size_t(vr)], rec, l).text() != k) return;
    fn(static_cast<long>(table::column_value(l[size_t(nm)], rec, l).number().rescale(0).units()));
  });
}

}  // namespace

table::area& create_tmpmiss(table::session& s) {
  return s.create_cursor("tmpmiss", data::layout({{"vr", 'C', 1}, {"num", 'N', 5}}));
}

number_range proposed_range(table::session& s, const std::string& kind) {
  bool any = false;
  number_range r;
  each_number(s, kind, [&](long n) {
    // The first number sets both ends; without `any`, the starting 0 would remain as the lowest.
    r.from = any ? std::min(r.from, n) : n;
    r.to = any ? std::max(r.to, n) : n;
    any = true;
  });
  return r;
}

std::vector<long> missing_numbers(table::session& s, const std::string& kind, long from, long to) {
  std::vector<long> missing;
  // tmpmiss holds five digits, as bill numbers do.
  from = std::max(from, 0L);
  // The limits also keep `held` to at most 100000 flags.
  to = std::min(to, 99999L);
  if (to >= from) {
    // From 10 to 14 with bills 10, 12 and 12, flags 0 and 2 are set, leaving 11, 13 and 14; a
    // repeated number changes nothing.
    std::vector<bool> held(static_cast<size_t>(to - from + 1), false);
    each_number(s, kind, [&](long n) {
      if (n >= from && n <= to) held[static_cast<size_t>(n - from)] = true;
    });
    for (size_t i = 0; i < held.size(); ++i)
      if (!held[i]) missing.push_back(from + static_cast<long>(i));
  }
  // Made for an empty range too, so no rows of an earlier list remain.
  area& t = create_tmpmiss(s);
  const std::string k = base::padr(kind, 1);
  for (long n : missing) t.append({{"vr", value(k)}, {"num", value(base::decimal(static_cast<long long>(n)))}});
  t.go_top();
  return missing;
}

}  // namespace vemo::vat::billtools
