/*
 * Moves through, deletes from and picks out of a table of sale types by record number. The
 * functions keep no state: the caller passes the number shown and stores the one returned.
 */
#include "setup/forms/type_rows.h"

#include <vector>

#include "base/text.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"

namespace vemo::setup {

uint32_t type_after_move(table::area& inv, uint32_t shown, int by) {
  if (shown == 0) return 0;
  inv.go(shown);
  inv.skip(by);
  // Stepping past either end gives back the number that came in, though the table itself has
  // moved.
  return by > 0 ? (inv.eof() ? shown : inv.recno()) : (inv.bof() ? shown : inv.recno());
}

// `shown` must be a real record, since 0 is not tested here.
uint32_t delete_type(table::area& inv, uint32_t shown) {
  inv.go(shown);
  inv.delete_row();
  inv.skip(1);
  if (inv.eof()) inv.go_bottom();
  return inv.eof() ? 0 : inv.recno();
}

uint32_t pick_type(platform::program& prog, table::area& inv, uint32_t shown, QWidget* parent,
                   std::string_view separator) {
  std::vector<platform::choice> types;
  std::vector<uint32_t> rows;
  inv.scan([&](table::area& a) {
    types.push_back({platform::shown(
        a.get("sl_code").text() + std::string(separator) + base::rtrim(a.get("sl_name").text()),
        a)});
    // Kept in step with the choices, so the list's index finds the record.
    rows.push_back(a.recno());
  });
  int at = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == shown) at = static_cast<int>(i);
  platform::choice_list list(prog, "Invoice Type ", std::move(types), at, parent);
  if (auto taken = list.choose()) return rows[static_cast<size_t>(*taken)];
  return shown;
}

}  // namespace vemo::setup
