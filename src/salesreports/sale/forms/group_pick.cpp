/*
 * Lists the group names in name order with their record numbers, shows them in a pop-up, then
 * turns the returned name back into its row and code.
 */
#include "salesreports/sale/forms/group_pick.h"

#include "base/text.h"
#include "data/open.h"

namespace vemo::salesreports::sale {

std::optional<frame::picked> pick_group(platform::form& f, table::session& s) {
  table::area& g = data::open(s, "grp_mst");
  data::set_order(g, "group_name");
  std::vector<std::string> names;
  std::vector<uint32_t> rows;
  g.scan([&](table::area& x) {
    names.push_back(base::alltrim(x.text("group_name")));
    rows.push_back(x.recno());
  });
  const auto chosen = frame::pick_value(f, "Group Master", names, g);
  if (!chosen) return std::nullopt;
  // With duplicate names the first in name order wins, because the pop-up returns a name and not a
  // row.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == *chosen) {
      g.go(rows[i]);
      return frame::picked{base::alltrim(g.text("group_code")), names[i]};
    }
  return std::nullopt;
}

}  // namespace vemo::salesreports::sale
