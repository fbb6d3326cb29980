#pragma once
// The tools that change many items at once, over the items in view (the rows
// the filter of `items` lets through, in its present order): the bulk HSN and
// GST fill and the HSN replace of `itembulk`, the GST change for one HSN of
// `itembulk`, the rate change of `chggst`, the list-rate change `chgrate` and
// the price list `plist`; and the use check of the delete `delitem`. Each
// item is one replace under the table's record lock; the current rates up to
// 21/09/2025 (`osgst` ...) are never touched. `items` is left on its first row
// in view.
#include <optional>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters::itemtools {

// --- itembulk
// The rates "New GST %" and "OLD GST %" accept: 0, 0.1, 0.25, 1.50, 3, 5, 12, 18, 28, 6, 40.
bool permitted_bulk_rate(const base::decimal& r);
inline constexpr const char* bulk_rate_message = "Enter GST% 0,0.1,0.25,1.50,3,5,12,18,28,6,40";

// Fill: "*" clears every HSN, another code fills the empty ones; a rate above
// 0 fills SGST, CGST (half each) and IGST where each is 0; a cess above 0
// fills where it is 0, below 0 clears it. Nothing already filled changes.
void bulk_fill(table::area& items, const std::string& hsn, const base::decimal& gst,
               const base::decimal& cess);
// Replace: every item whose trimmed HSN is `hsn` takes `replace`; blank `hsn`
// changes nothing. The number of items changed.
int bulk_replace(table::area& items, const std::string& hsn, const std::string& replace);
// GST change for one HSN ("ALLHSN": any) of the items whose IGST is `old_gst`:
// cess, SGST and CGST half the new rate, IGST last.
void bulk_gst_change(table::area& items, const std::string& hsn, const base::decimal& old_gst,
                     const base::decimal& new_gst, const base::decimal& cess);

// --- chggst: each of SGST, CGST (half the old) and IGST (the old) tested on its own.
void change_gst(table::area& items, const base::decimal& old_gst, const base::decimal& new_gst);

// --- chgrate
// The five rate lists, in the order the dialog offers them.
struct rate_list {
  const char* caption;
  const char* column;
};
const std::vector<rate_list>& chgrate_lists();  // Rate1, Rate2, Rate3, Rate5, MRP
// The refusal of the choices, or nullopt.
std::optional<std::string> chgrate_refusal(int base_list, int target_list,
                                           const base::decimal& percent,
                                           const base::decimal& rupees);
// A new rate: base + round(base x % / 100, 2); or base + rupees, 0 on a zero base.
base::decimal raised_rate(const base::decimal& base_rate, const base::decimal& percent,
                          const base::decimal& rupees);
// Writes the target list of every item in view (also when the result is 0);
// the number of items.
int change_rates(table::area& items, const char* base_column, const char* target_column,
                 const base::decimal& percent, const base::decimal& rupees);

// --- plist
// The columns of "List 1" to "List 4".
const char* price_list_column(int list);  // 1 item_rate, 2 item_rate2, 3 item_rate3, 4 item_rate5
// Makes `ilist` empty (replacing a cursor of that name).
table::area& make_ilist(table::session& s);
// "Get Data": one row per item in view (not code "0000"): present rate and the
// raised rate from the full present rate, both rounded to 2 decimals.
void fill_ilist(table::session& s, table::area& items, int list, const base::decimal& percent);
// "Upate  Rate": `iuv` of each row into `list` of the item of that code among
// those in view; rows whose item is missing are skipped. The number written.
int update_price_list(table::session& s, table::area& items, int list);

// --- delitem
// Why the item on which `items` stands may not be deleted: a row of
// `billdata`, `purdata` or `mr_trn` naming it (found through their item
// tags, searched in that order); nullopt when none does. Tables the year
// lacks are skipped; those opened stay open.
std::optional<std::string> delitem_refusal(table::session& s, table::area& items);

}  // namespace vemo::masters::itemtools
