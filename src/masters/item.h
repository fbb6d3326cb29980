#pragma once
// The item record's rules over `items`: the placeholder row, the unit list,
// the two sets of GST rates and the choice between them by document date, the
// allowed IGST rates, the completion of opening value and purchase rate, the
// code rule with the prefix `item_alpha`, the save (a new item takes its code
// again under the table's append lock) and the delete rule. No windows: the
// messages interface asks and tells.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

inline constexpr const char* item_placeholder = "a.<<CREATE NEW ITEMS>>";
// A row whose trimmed name begins with a lower-case "a" stands for creating an item.
bool placeholder_item(std::string_view name);

// The 46 rows of the item master's unit list (data/units.h), a blank row first
// ("BAG-BAGS", ...), and the unit a row stands for: its first three characters,
// trimmed.
const std::vector<std::string>& unit_list();
std::string unit_of(std::string_view row);

// --- GST rates
struct gst_rates {
  base::decimal sgst, cgst, igst, cess;
};
// The last day of the earlier rate set.
inline const base::date earlier_gst_until{2025, 9, 21};
// Whether a document of `doc_date` takes the current rates (after 21/09/2025).
bool current_gst_set(const base::date& doc_date);
// The rates of the item on which `items` stands for a document of `doc_date`:
// `sgst`, `cgst`, `igst`, `adl_tax` after 21/09/2025, else `osgst`, `ocgst`,
// `oigst`, `oadl_tax`. A column the table lacks reads 0. Every document form
// takes an item's rates through this one choice.
gst_rates item_gst_rates(const table::area& items, const base::date& doc_date);

// The current IGST rate is 0 or one of 0.10, 0.25, 1, 1.50, 3, 5, 6, 7.50, 12, 18, 28, 40.
bool allowed_igst(const base::decimal& igst);
inline constexpr const char* wrong_gst_rate = "Wrong GST Rate Please Check";
// A typed SGST: CGST takes the same value, IGST their sum.
struct from_sgst {
  base::decimal cgst, igst;
};
from_sgst split_sgst(const base::decimal& sgst);

// "Op.Value" = round(Op.Stock x Pur.Rate, 2) when it is 0 and both others are not;
// "Pur.Rate" = round(Op.Value / Op.Stock, 3) likewise. nullopt: nothing to complete.
std::optional<base::decimal> complete_opening_value(const base::decimal& oqty,
                                                    const base::decimal& pur_rate,
                                                    const base::decimal& opval);
std::optional<base::decimal> complete_purchase_rate(const base::decimal& oqty,
                                                    const base::decimal& opval,
                                                    const base::decimal& pur_rate);

// --- codes
// `item_alpha` of `printset`: no prefix, or one or two letters.
std::string item_alpha(table::session& s);
// The next item code by the prefix, or nullopt when the rule has none left.
// Leaves `items` without a filter after its last row, its order kept.
std::optional<std::string> propose_item_code(table::session& s, table::area& items);
// The code typed in a look-up, padded to four with leading zeros ("12" gives "0012").
std::string padded_code(std::string_view typed);

// --- save
struct saved_item {
  std::string code;
  bool code_changed = false;  // a new item got another code than shown
};
// Writes the item: `values` by column name (names that are no column are
// skipped; `item_code` and `desc_new` are set here). A new item takes the next
// code again under the append lock; when the code shown was taken meanwhile
// the user is told the code it got. No code left: a message and nothing
// written. A changed item is found again by code; when another user deleted
// it, "ITEM CODE NOT FOUND" and nothing is written. A current IGST outside
// the allowed rates is refused first. `items` is left on the saved row.
std::optional<saved_item> save_item(table::session& s, table::area& items, runtime::messages& msg,
                                    const table::row& values, bool add, const std::string& code);

// --- delete
// Why the item on which `items` stands may not be deleted: a sale line
// (`billdata`), a purchase line (`purdata`) or a stock row (`mr_trn`) naming
// its code, checked in that order through their item tags. Tables the year
// lacks are skipped; those found are opened and left open. nullopt: free.
std::optional<std::string> item_delete_refusal(table::session& s, table::area& items);
// "Are You Sure To Delete" (No preselected), then the rule; Yes on a free item
// deletes it and stands `items` on the next row by name (the last row when it
// was the last). True when deleted.
bool delete_item(table::session& s, table::area& items, runtime::messages& msg);

// --- print
// The cursor `tmpitem` of the item list print: one row per item in name order,
// placeholder rows left out. Made again when it exists; `items` is left on its
// last row by name.
table::area& fill_tmpitem(table::session& s, table::area& items);

}  // namespace vemo::masters
