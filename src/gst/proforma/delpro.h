#pragma once
// `delpro`, the delete command of the proforma form (Ctrl+D, choice 1: the
// document shown) and of its list (Del, choice 2: the document of the list's
// row): the user's right, the question, then propost1's delete, and the document
// to show afterwards. Messages are plain message boxes.
#include <string>

#include "ledger/document.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::proforma {

inline constexpr const char* not_authorised_to_use = "You Are Not Authorised to Use This Command";
inline constexpr const char* pro_not_found = "PRO-Invoice Not Found";

struct delpro_result {
  bool done = false;  // confirmed and carried out (false: refused, or answered No)
  bool deleted = false;
  // The document shown afterwards: the number one below the one deleted, else the
  // kind's first (0 when the kind has none); the number asked for when nothing
  // was deleted.
  long show = 0;
};

// Deletes document `kind` + `num` (0: nothing to delete, the kind's first is
// shown), refused when it is no longer the one `shown` (the entry form's
// sale_bill::shown; nothing shown: not checked). Throws base::failure when the
// delete's writes fail or it is refused (nothing changed).
delpro_result delpro(table::session& s, runtime::context& ctx, runtime::messages& msg, int choice,
                     const std::string& kind, long num, const ledger::shown_row& shown = {},
                     table::filesystem& fs = table::disk());

}  // namespace vemo::gst::proforma
