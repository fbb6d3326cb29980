#pragma once
// What the line dialogs do to the current row of the caller's line cursor, and
// the lists they read, without windows. A column the cursor lacks is not
// written (the same dialogs serve cursors of several layouts).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::dialogs {

using base::decimal;

// The number and the trimmed text in `col` of the current row (the area's readers).
inline decimal number_at(const table::area& a, std::string_view col) { return a.number(col); }
inline std::string text_at(const table::area& a, std::string_view col) { return a.text(col); }
// Writes those of `c` whose columns the cursor has, in one replace.
void write_present(table::area& a, const table::changes& c);

// `pasterow`: every column of row `from` but the memo `id_notpad` over the
// current row; then on the last row a blank row is added and made current,
// otherwise the next row is. A row `from` that no longer exists pastes nothing.
struct paste_result {
  bool pasted = false;
  bool appended = false;
};
paste_result paste_row(table::area& lines, uint32_t from);

// `srnform`: the detail cleared, the note the serial list and the quantity the
// total; false (nothing written) when either figure is 0.
bool write_serials(table::area& line, long long first, long long total);

// `glass`/`glassc` Close: the typed inch sizes stored; when the raised sizes do
// not add to 0, quantity = the square feet, unit "Sqft" and (with pieces) the pieces.
void write_glass(table::area& line, const decimal& inch1, const decimal& inch2,
                 std::optional<decimal> pieces);

// `manualtax` when its field is left: the manual tax, half each to SGST and CGST
// within the state (otherwise all to IGST) and the taxable value the amount less it.
void write_manual_tax(table::area& line, const decimal& tax, bool within_state);

// The cursor `tmpbatch` of `batch`: the distinct batch, manufacture and expiry
// dates of the saved sale lines `billdata` of the item, blank batches left out.
table::area& sold_batches(table::session& s, std::string_view icode);
// A row of the "*" list of `batch`: batch (12 wide), "   | ", mfg date, "    | ", exp date.
std::string sold_batch_text(const table::area& tmpbatch);

// The cursor `tmpbatch` of `sbatch`: per batch of the item's stock rows (tag
// mrticdt, batch numbers compared trimmed) received, issued and stock; a batch
// whose stock is 0 is left out; date, particulars and rate from its earliest row.
table::area& stock_batches(table::session& s, std::string_view icode);

// The banker of `vehinfo`: the agent whose code is the typed code padded on the
// left with zeros to 4; nullopt when none. nearest_agent() puts `agtmst` in name
// order on the first name not before the typed text (the last when none).
struct banker {
  std::string code, name;
};
std::optional<banker> find_banker(table::area& agtmst, std::string_view typed);
void nearest_agent(table::area& agtmst, std::string_view typed);

}  // namespace vemo::gst::dialogs
