/*
 * Turns what is typed in a Code cell into an item, and an item into the line's values and amount.
 */
#include "orders/counter/line_entry.h"

#include "base/text.h"
#include "ledger/rows.h"

namespace vemo::orders::counter {

uint32_t item_of_text(table::area& items, std::string_view typed) {
  const std::string text = base::alltrim(std::string(typed));
  if (text.empty()) return 0;
  // The search also returns longer short names, so only an exact match counts.
  for (uint32_t r : ledger::rows_with_prefix(items, "item_short", text)) {
    items.go(r);
    if (items.text("item_short") == text) return r;
  }
  // Short codes are padded: "12" looks for "0012".
  if (text.size() > 4) return 0;
  return ledger::row_of_code(items, "item_code", base::padl(text, 4, '0'));
}

void take_item(const table::area& items, memo_line& l, const std::string& old_code) {
  l.icode = items.text("item_code");
  l.unit = items.text("item_unit");
  l.iname = items.text("item_desc", table::trimmed::right);
  // The same code again keeps the line's tax and rate.
  if (l.icode != base::alltrim(old_code)) {
    l.tax = items.column("item_tax") >= 0 ? items.number("item_tax") : decimal();
    l.rate = base::round(items.number("item_rate"), 2);
  }
  l.amt = line_amount(l);
}

// 2.5 at 12.40 gives 31.00.
decimal line_amount(const memo_line& l) { return base::round(l.qty * l.rate, 2); }

bool saves_memo(std::string_view typed) {
  const std::string t = base::alltrim(std::string(typed));
  return t == "*" || t == "-";
}

}  // namespace vemo::orders::counter
