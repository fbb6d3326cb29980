#pragma once
// The challan print of a challan list and the look-up of a purchase order by
// number. `challan_detail` fills the cursor `chldet` from the challans listed in
// `tmpsale1` (the rows its filter shows) and their lines in `chldata`;
// `find_order` finds a row of `pomst` by kind and number through its tag imvrnum.
#include <string_view>

#include "table/session.h"

namespace vemo::gst::side {

enum class challan_print { detail, summary };

// `chldet` made afresh (desc C(50), icode C(4), iname C(50), iqty N(12,3),
// iamt N(12,2)). A line's item text is the trimmed item name (blank when the item
// is missing), a blank and the trimmed description, cut to 50. Detail: per
// challan a heading row "Chl No. <num> DT. <dd/mm/yyyy> , <party>" and one row
// per line in table order. Summary: one row per item text (compared without
// trailing blanks) with quantity and amount added up and the item code of the
// last line added. Without tmpsale1 or chldata the cursor stays empty.
table::area& challan_detail(table::session& s, std::string_view kind, challan_print how);

struct order_found {
  bool found = false;
  long num = 0;  // the number found, else that of pomst's last row (0 when empty)
};
// The purchase order `kind` + `num` (right-aligned in 5) in pomst: pomst stands on
// it; when not found, on its last row in its current order.
order_found find_order(table::session& s, std::string_view kind, long num);

}  // namespace vemo::gst::side
