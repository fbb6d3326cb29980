#pragma once
// What the line dialogs write into the current row of the sale line cursor
// `tmpbill`: `id_qty` (quantity), `id_idesc2` (the length expression of a
// cloth line), `id_notpad` (memo: the line note) and `id_pklist` (the packing
// detail). Each throws table_error when the cursor is at its end.
#include <optional>
#include <string_view>

#include "base/decimal.h"
#include "table/area.h"

namespace vemo::common {

// "Meter Calculation": a total other than 0 becomes the quantity and the
// trimmed length text the second description; a blank or 0 total writes nothing.
void save_length(table::area& tmpbill, const std::optional<base::decimal>& total,
                 std::string_view length_text);
// "Note Pad": the note as typed.
void save_note(table::area& tmpbill, std::string_view note);
// "Packing Detail": in capitals, cut to 50 characters.
void save_packing(table::area& tmpbill, std::string_view detail);

// `selbar`: the current row's `sel` turns "Y" when it is not, blank when it
// is; the row does not move.
void selbar(table::area& a);

}  // namespace vemo::common
