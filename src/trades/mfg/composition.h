#pragma once
// A manufactured item's bill of materials in `mfg_comp`: one row per
// component, each repeating the item's code, name, batch quantity and unit.
// Read by the item's code in one pass in record order (the table has no tag);
// saved whole through the one document posting, the item's former rows
// replaced, or nothing written.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::trades::mfg {

using base::decimal;

struct component {
  std::string icode, iname;
  decimal used_qty;
  std::string used_unit;
};

struct composition {
  std::string micode, miname;
  decimal mfg_qty;
  std::string mfg_unit;
  std::vector<component> parts;
};

// The refusal of a batch quantity of 0 when saving.
inline constexpr const char* no_batch = "Enter Mfg. Qty";

// The item's stored composition (batch from its first row); none when the item
// has no live row.
std::optional<composition> read_composition(table::session& s, const std::string& micode);

// Replaces the item's rows with one row per part whose used quantity is not 0,
// in order. A batch of 0 throws base::failure(no_batch) with nothing written;
// a failed write throws with "The composition was not saved" and leaves the
// former composition.
void save_composition(table::session& s, const composition& c,
                      table::filesystem& fs = table::disk());

// The distinct manufactured items (code, name) with a composition, in name
// order.
std::vector<std::pair<std::string, std::string>> composed_items(table::session& s);

}  // namespace vemo::trades::mfg
