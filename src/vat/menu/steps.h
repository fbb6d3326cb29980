#pragma once
// What the VAT billing menu decides and prepares, without windows: which buttons
// it shows, and the counter-sale button's steps.
#include <string>

#include "runtime/context.h"
#include "table/session.h"

namespace vemo::vat {

// The menu's opening rules.
struct menu_face {
  bool tin = false;          // "A. Vat -Invoice", "E. Export Invoice", "H  Vat -Sale Return"
  bool estimate = false;     // the retail button reads "ESTIMATE " (prnstyle "ES")
  bool pcs_stock = false;    // "Pcs Wise Stock" (sawsize "Y")
  bool repost = false;       // "V. Repost Invoice" (user ADMINISTRATOR)
  bool repost_runs = false;  // its click opens repost: no TIN and no GSTIN
  bool counters = false;     // counter memos instead of the VAT cash bill (counters "Y")
};
menu_face face_of(table::session& s, const runtime::context& ctx);

// The counter-sale button with counters on, for counter `kind` ("A" or "B"):
// billmst in order imvrnum, limited to the kind, on its last memo; returns that
// memo's number (0 when the counter has none).
long counter_steps(table::session& s, const std::string& kind);

}  // namespace vemo::vat
