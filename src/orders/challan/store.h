#pragma once
// The store of a challan: one header row in `chlmst` and its lines in `chldata`,
// keyed by kind and number (tags imvrnum and idvrnum). A save or delete goes through
// the one document posting as table rows only, whole or not at all: no voucher, no
// stock row, no balance, no audit row.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "ledger/document.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::orders::challan {

using base::decimal;

enum class chl_mode { add = 1, modify = 2 };

// The kind letter and the number right-aligned in 5 ("G    7").
std::string key_of(std::string_view kind, long num);

// The row of the kind's challan `num` in `chlmst`, 0 when there is none.
uint32_t row_of(table::area& chlmst, std::string_view kind, long num);
// The challan `chlmst` stands on as the form shows it: its header and the
// fingerprint of its chldata lines, which a modify or delete checks.
ledger::shown_row shown_challan(table::session& s, table::area& chlmst);
// The highest number among the kind's challans + 1 (1 for the first); deleted
// challans do not count.
long next_number(table::area& chlmst, std::string_view kind);

// The header columns a save takes from the form's boxes; any other column of
// `boxes` is left out.
extern const char* const box_columns[];

struct totals {
  decimal qty, amt, bags;
};
// The sums of the lines' id_qty, id_amt and id_bags.
totals totals_of(table::area& lines);

struct saved {
  bool stored = false;  // false: every quantity was 0 and nothing was written
  long num = 0;         // the number stored under
};

// Saves challan `kind` + `num`: the header from `boxes` (columns by name, as
// box_columns) with the totals of `lines`, and each row of `lines` (tmpsale) whose
// quantity is not 0, in order, with the header's kind, number, date and party.
// With a total quantity of 0 nothing is written or removed. Adding, a number that
// is 0 or taken by now becomes the kind's highest + 1, drawn under chlmst's append
// lock. Modifying, the stored challan's rows go and its invoicing marks (inv_ok,
// inv_no, inv_vr, inv_dt) and e-way transport (im_tptgst, im_grno, im_grdt) carry
// into the new row; a challan deleted meanwhile is stored anew. A challan no
// longer the one `shown` is refused. Throws base::failure when the posting fails
// (nothing written).
saved save_challan(table::session& s, chl_mode mode, std::string_view kind, long num,
                   const table::changes& boxes, table::area& lines,
                   const ledger::shown_row& shown = {}, table::filesystem& fs = table::disk());

// Deletes the kind's challan `num`, header and lines; false when it is not stored.
// Refused when it is no longer the one `shown`.
bool delete_challan(table::session& s, std::string_view kind, long num,
                    const ledger::shown_row& shown = {}, table::filesystem& fs = table::disk());

// The saw-mill size text of the current line: L "X" B "X" H, each five wide with
// two decimals, a blank, the pieces five wide and " PC".
std::string size_text(const table::area& line);

// Empties `tmpsale` and loads the lines of the kind's challan `num` in stored
// order: the item master's current name (blank when the item is gone), `oldcd` =
// the item code and, with `sizes`, the size text in id_idesc2. Returns the rows.
int load_challan(table::session& s, std::string_view kind, long num, table::area& tmpsale,
                 bool sizes = false);

}  // namespace vemo::orders::challan
