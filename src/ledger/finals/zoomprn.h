#pragma once
// The balance list `zoom` as the text report "ZOOM.<org_prn>": 94 columns,
// printer codes always written, a page break above 58 lines with "TOTAL C/F" and
// "TOTAL B/F", a ruled spacer after every `line_spc` rows (setup, opened when
// not open; 0 when it has none), and "T O T A L" when the totals are not both 0.
// It reads `zoom` in its current order and filter, and leaves it on its first row.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::finals {

struct zoom_print {
  int choice = 4;          // as zoom_options; 5 for a list narrowed to `place`
  std::string prop = "Y";  // the pre-opening answer: "N" says so in the heading
  base::date fdt, tdt;
  std::string place;  // the town or state of choice 5
};

// The heading's title line.
std::string zoom_print_title(const zoom_print& o);

// Writes the report file in the report folder and returns its path.
std::filesystem::path zoomprn(table::session& s, const runtime::context& ctx, const zoom_print& o);

}  // namespace vemo::ledger::finals
