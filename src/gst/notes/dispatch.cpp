#include "gst/notes/dispatch.h"

#include "base/text.h"
#include "data/open.h"

namespace vemo::gst::notes {

std::string dispatch_heading(std::string_view kind, long num, const base::date& d) {
  return "Num " + base::alltrim(kind) + std::to_string(num) + " DT " + d.dmy();
}

bool save_note_dispatch(table::session& s, uint32_t at, const table::row& fields) {
  table::area& note = data::open(s, "srmst");
  if (at == 0 || at > note.reccount()) return false;
  note.go(at);
  if (note.deleted()) return false;
  table::changes c;
  for (const auto& [col, v] : fields)
    if (note.column(col) >= 0) c.push_back({col, v});
  if (auto it = fields.find("IM_DSPATCH"); it != fields.end() && note.column("im_desti") >= 0)
    c.push_back({"IM_DESTI", it->second});
  note.replace(c);
  note.flush();
  return true;
}

bool irn_editable(std::string_view user, std::string_view stored) {
  return base::alltrim(stored).empty() || base::alltrim(user) == "ADMINISTRATOR";
}

}  // namespace vemo::gst::notes
