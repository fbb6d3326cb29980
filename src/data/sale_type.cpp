/*
 * Tells GST sale types apart by scanning invsetup: among rows that share a code, one marked G is
 * enough, and place_kept puts the current row back afterwards.
 */
#include "data/sale_type.h"

#include "base/text.h"
#include "data/open.h"

namespace vemo::data {

bool gst_sale_type(table::session& s, std::string_view sltype) {
  table::area* types = open_if_exists(s, "invsetup");
  if (!types || types->column("vatgst") < 0) return false;
  table::place_kept here(*types);
  const std::string code = base::alltrim(std::string(sltype));
  bool found = false;
  types->scan([&](table::area& t) {
    if (!found && base::alltrim(t.text("sl_code")) == code)
      found = base::alltrim(t.text("vatgst")) == "G";
  });
  return found;
}

}  // namespace vemo::data
