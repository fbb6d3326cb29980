/*
 * Trims and upper-cases both the typed text and the comm_name it is compared with.
 */
#include "vat/quarterly/goods.h"

#include "base/text.h"
#include "data/open.h"

namespace vemo::vat::quarterly {

bool known_commodity(table::session& s, const std::string& text) {
  const std::string want = base::upper(base::alltrim(text));
  // Comes before the table is opened, so blank text passes even where `trade` is missing.
  if (want.empty()) return true;
  table::area* trade = data::open_if_exists(s, "trade");
  if (!trade || trade->column("comm_name") < 0) return false;
  return trade->locate([&](const table::area& a) {
    return base::upper(base::alltrim(a.text("comm_name"))) == want;
  });
}

}  // namespace vemo::vat::quarterly
