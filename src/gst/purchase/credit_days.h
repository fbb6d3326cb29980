#pragma once
// The credit-days report `crdays` over the purchase list's `salelst`: its rows
// without cash memos (item lines stay), ordered by the basis's date, numbered,
// and given the party's credit days, the days elapsed to the report date and
// the days beyond the credit days. The basis follows the captions: 1 "With
// Feeding Date " counts from the entry date (`date`), 2 "With Bill Date " from
// the supplier's bill date (`bdt`).
#include "base/date.h"
#include "table/session.h"

namespace vemo::gst::purchase {

enum class credit_basis { entry_date = 1, bill_date = 2 };

inline constexpr const char* enter_date = "Enter Date....";

// Filters and orders salelst and fills `tsr`, `crd`, `tdays` and `adays` of the
// rows walked (a row whose account is missing keeps its credit figures). The
// cursor is left on its first row, filter and order in place for the layout.
void credit_days(table::session& s, base::date report_date, credit_basis basis);

// "Close": the filter and order of salelst removed, the cursor on its first row.
void credit_days_closed(table::session& s);

}  // namespace vemo::gst::purchase
