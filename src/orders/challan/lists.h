#pragma once
// The challan lists of the entry form, reading and writing no stored table: the
// detail list `detailc` in the cursor `tmpsale1` (the kind's challans of a period,
// for all parties or one, with the bill that took each over) and the list
// `listchl` in the cursor `chllist` (cash and credit columns, optionally one text
// row per line).
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::orders::challan {

inline constexpr const char* enter_date = "Enter Date";
inline constexpr const char* invalid_range = "Invalid Date Range";

// `tmpsale1` made afresh, empty and unfiltered.
table::area& detail_cursor(table::session& s);

// Fills `tmpsale1` with the challans of `kind` dated from..to in number order,
// of the party `party` only when given: kind, number, date, party code, name and town
// (the typed name and no town for the cash account), net, and the bill that took
// it over (`invno` kind and number, `invdt`) when `inv_no` is not 0; then
// show_pending(). tmpsale1 is left on its first row shown. `head` is the header
// table read: chlmst, or pomst for the purchase orders' list (which has no bill).
base::decimal build_detail(table::session& s, const runtime::context& ctx, std::string_view kind,
                           const base::date& from, const base::date& to,
                           const std::optional<std::string>& party, bool pending,
                           const char* head = "chlmst");

// The choice of "Complete" (every row) or "Pending " (rows without a bill) on
// tmpsale1; the total of net over the rows it shows, the list on the first.
base::decimal show_pending(table::area& list, bool pending);

enum class paid_by { both, cash, credit };

struct list_choice {
  base::date from, to;
  paid_by bc = paid_by::both;
  bool item_detail = false;
  std::optional<std::string> party;  // "Selective": the party's code
};

// `chllist` made afresh with the challans of `kind` that the choice keeps, in
// number order: date, number, taxable, freight, the net in `cash` (im_bc "C") or
// `credit`, the party's name (the typed name + "(CASH)" for the cash account);
// with item_detail, after each challan one row per line with its text in `line`.
table::area& build_list(table::session& s, const runtime::context& ctx, std::string_view kind,
                        const list_choice& c);

// A line's text of the list: the item name padded to 20, L "X" B (each 8.2), the
// pieces (5), quantity (10.3), rate (10.2) and amount (12.2).
std::string list_line(const std::string& name, const base::decimal& l, const base::decimal& b,
                      const base::decimal& pcs, const base::decimal& qty,
                      const base::decimal& rate, const base::decimal& amt);

}  // namespace vemo::orders::challan
