#pragma once
// The print of one challan (`chlprn`): its lines rebuilt into `tmpsale` (merged by
// sizes in the saw-mill mode, or by item, rate and detail with `club_qty`), the
// totals, the amount in words and the values its layouts read; the layout of its
// kind and page size, and the copy labels.
#include <string>
#include <string_view>

#include "base/date.h"
#include "gst/side/documents.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::orders::challan {

inline constexpr const char* chalan_num_empty = "Chalan Num Empty";
inline constexpr const char* print_not_found = "challan Not Found";

struct challan_print {
  bool found = false;
  // The header's and the party's columns by upper-case name, the company's ORG_*,
  // PTY, TTAMT, TTQTY, TAXAMT and RUPEES.
  gst::side::layout_values vars;
  long num = 0;
  std::string email;  // the party's am_email
  base::date date;
};

// Challan `kind` + `num` prepared: chlmst put on it, `tmpsale` refilled with the
// printed lines (item names and short names from the master, `oldcd` the item
// code, `sn` the serial in the saw-mill mode) and left on its first row. Not
// found: nothing changes and `found` is false.
challan_print prepare_challan_print(table::session& s, const runtime::context& ctx,
                                    std::string_view kind, long num);

// The copy label of copy 1 or 2; empty for any other.
std::string copy_label(int copy);

struct print_layout {
  std::string name;
  bool labelled = false;  // one labelled print per copy
};
// The layout of `kind` and page size in `folder`: kind C chlprn1, else chlprn;
// kinds G, J, R gchlprn1 (full page gchlprn3), else gchlprn (gchlprn2), the
// numbered ones labelled per copy.
print_layout challan_layout(const std::string& folder, std::string_view kind, bool full_page);

// The mail subject: "Challan G-15 Dated 05/11/2024".
std::string mail_subject(std::string_view kind, long num, const base::date& day);

}  // namespace vemo::orders::challan
