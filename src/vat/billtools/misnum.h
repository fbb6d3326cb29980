#pragma once
// The missing number list of one kind of bills: the numbers of a range that no
// bill of `billmst` carries (any series of the kind counts), found in one walk
// of the kind's run of the tag `imvrnum`, into the cursor `tmpmiss`.
#include <string>
#include <vector>

#include "table/session.h"

namespace vemo::vat::billtools {

struct number_range {
  long from = 0, to = 0;
  bool operator==(const number_range&) const = default;
};

// The lowest and the highest number of the kind's bills; 0 to 0 when it has none.
// Opens billmst when it is not open.
number_range proposed_range(table::session& s, const std::string& kind);

// The numbers `from` to `to` that no bill of the kind carries, ascending (none
// when `to` is below `from`; the range is kept within 0 to 99999, the numbers
// a bill can carry); `tmpmiss` (vr C(1), num N(5)) is made anew with one
// row per number. Deleted bills count as missing.
std::vector<long> missing_numbers(table::session& s, const std::string& kind, long from, long to);

// The empty cursor `tmpmiss`.
table::area& create_tmpmiss(table::session& s);

}  // namespace vemo::vat::billtools
