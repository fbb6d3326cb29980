/*
 * Copies billmst rows with a blank im_agcode into a cursor of the same layout.
 */
#include "salesreports/agent/unlink.h"

#include "data/open.h"
#include "ledger/rows.h"

namespace vemo::salesreports::agent {

table::area* unlinked_bills(table::session& s) {
  // Closes what the session had open, so areas a caller took before this call must be opened
  // again.
  s.close_all();
  table::area& bm = data::open(s, "billmst");
  data::open_if_exists(s, "actmst");
  bm.clear_filter();
  ledger::tag_of(bm, "imvrnum");
  bm.set_order("imvrnum");
  table::area& out = s.create_cursor("unlink", bm.layout());
  bm.scan([&](table::area& b) {
    if (!b.text("im_agcode").empty()) return;
    out.append_blank();
    out.gather(b.scatter());
  });
  bm.go_top();
  if (out.reccount() == 0) return nullptr;
  out.go_top();
  return &out;
}

}  // namespace vemo::salesreports::agent
