/*
 * Tells whether a date falls in a voucher type's locked period by one scan of `lock`, then puts
 * the table's row back.
 */
#include "ledger/locks.h"

#include "base/text.h"
#include "data/open.h"

namespace vemo::ledger {

bool period_locked(table::session& s, std::string_view type, base::date d) {
  table::area* l = data::open_if_exists(s, "lock");
  if (!l || d.empty()) return false;
  const std::string want = base::alltrim(type);
  const uint32_t at = l->eof() ? 0 : l->recno();
  bool locked = false, seen = false;
  l->scan([&](table::area& a) {
    if (seen || base::alltrim(a.get("type").text()) != want) return;
    // Marked before the dates are read, so a first row with a blank date means unlocked.
    seen = true;
    const base::date from = a.get("lsdate").day(), to = a.get("ledate").day();
    locked = !from.empty() && !to.empty() && d >= from && d <= to;
  });
  if (at >= 1 && at <= l->reccount()) l->go(at);
  return locked;
}

}  // namespace vemo::ledger
