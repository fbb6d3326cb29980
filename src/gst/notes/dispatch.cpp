/*
 * Builds the heading of a dispatch screen, decides who may edit an e-invoice number, and updates
 * one srmst row by its record number through a ledger posting that carries this single table
 * update.
 */
#include "gst/notes/dispatch.h"

#include "base/text.h"
#include "ledger/document.h"

namespace vemo::gst::notes {

std::string dispatch_heading(std::string_view kind, long num, const base::date& d) {
  return "Num " + base::alltrim(kind) + std::to_string(num) + " DT " + d.dmy();
}

bool save_note_dispatch(table::session& s, uint32_t at, const table::row& fields) {
  // Under the posting hold, so no posting removes the note between look and write.
  ledger::posting p(s);
  table::area& note = p.table("srmst");
  // Record numbers start at 1, so 0 means no row; the range is tested before go moves there.
  if (at == 0 || at > note.reccount()) return false;
  note.go(at);
  if (note.deleted()) return false;
  table::changes c;
  for (const auto& [col, v] : fields)
    if (note.column(col) >= 0) c.push_back({col, v});
  if (auto it = fields.find("IM_DSPATCH"); it != fields.end() && note.column("im_desti") >= 0)
    c.push_back({"IM_DESTI", it->second});
  // Nothing to write counts as success; false is kept for a missing row.
  if (c.empty()) return true;
  ledger::document d;
  d.balances = d.stock = false;
  d.check_accounts = false;
  ledger::table_writes w{"srmst"};
  w.updates.emplace_back(at, std::move(c));
  d.tables.push_back(std::move(w));
  p.post(d);
  return true;
}

bool irn_editable(std::string_view user, std::string_view stored) {
  return base::alltrim(stored).empty() || base::alltrim(user) == "ADMINISTRATOR";
}

}  // namespace vemo::gst::notes
