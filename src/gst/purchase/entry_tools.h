#pragma once
// The side tools of the purchase entry form, on the document `purmst` stands on:
// its HSN summary `billsum` for the back of the bill, the bar-code stickers
// `barstk` (with `tmpbar`) from the shown lines in `purtmp`, and the check of
// the posting heads that purchase lines carry of their own, over every line of
// `purdata`. Each builds a scratch cursor; none writes a table.
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::purchase {

// The stored lines of the document `pm` stands on, in table order: by `idccdt`
// (party and date), checked by serial and kind.
std::vector<uint32_t> stored_lines(table::session& s, table::area& pm);

// `billsum` made afresh: one row per trimmed HSN (the item's `hsn` for a line
// without) and SGST, CGST and IGST rates, with the sums of quantity, amount,
// SGST, CGST, IGST and additional cess. Left on its first row.
table::area& purchase_hsn_summary(table::session& s);

// `billsum` made afresh and empty, in the purchase side's layout.
table::area& purchase_billsum(table::session& s);

// Appends to `sum` the lines `rows` of `lines` (purdata, prdata or purtmp), one
// row per trimmed HSN (the item's `hsn` for a line without, by item_code of
// `items`) and SGST, CGST and IGST rates, in the order first met; a row takes
// the cess rate of its first line and sums quantity, amount, SGST, CGST, IGST and
// cess. Leaves `lines` on its last row read.
void add_hsn_lines(table::area& sum, table::area& lines, const std::vector<uint32_t>& rows,
                   table::area* items);

// The mail subject of the HSN summary: "Invoice " + trimmed bill number +
// " Dated " + bill date + " HSN SUMMARY".
std::string hsn_summary_subject(const table::area& pm);

// The stickers needed for a quantity: a fractional quantity rounds up.
base::decimal sticker_count(const base::decimal& qty);

// `barstk` empty and the one-row `tmpbar` made afresh, in the sticker form's layout.
table::area& sticker_cursors(table::session& s);

// `barstk` (one row per line of purtmp) and the one-row `tmpbar` made afresh.
table::area& purchase_stickers(table::session& s);

// The notes of the posting-head check, one per faulty line of any purchase
// (kind other than "O") with a posting head, in `idvrnum` order; `vatsetup` is
// read once. Empty: "ALL OK".
std::vector<std::string> check_posting_heads(table::session& s);
inline constexpr const char* all_ok = "ALL OK";

// The message list `alert` (note C(150)) made afresh with the notes.
table::area& alert_list(table::session& s, const std::vector<std::string>& notes);

}  // namespace vemo::gst::purchase
