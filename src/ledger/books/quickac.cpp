/*
 * Finds the end date through a second view of vou_trn, then restores the session's selected area.
 */
#include "ledger/books/quickac.h"

#include "data/open.h"

namespace vemo::ledger::books {

base::date quick_end(table::session& s, base::date today, base::date org_end) {
  if (!org_end.empty() && today > org_end) return org_end;
  // Noted before opening, so that a quick_trn the caller already had open is not closed below.
  const bool was_open = s.find("quick_trn") != nullptr;
  const std::string selected = s.current_or_none() ? s.current_or_none()->alias() : "";
  table::area& v = data::open(s, "vou_trn", "quick_trn");
  data::set_order(v, "vtdtypno");
  v.go_bottom();
  const base::date last = v.eof() ? base::date() : v.get("vou_date").day();
  if (!was_open) s.close("quick_trn");
  if (!selected.empty() && s.find(selected)) s.select(selected);
  return last.empty() ? today : last;
}

}  // namespace vemo::ledger::books
