#pragma once
// The VAT side's purchase orders, without windows: one header row in `pomst` and
// its lines in `podata`, of the kind of the order shown ("O" from the menu; a
// blank kind in tables that hold such orders), keyed by kind and number (tags
// imvrnum and idvrnum). A save or a delete goes through the one document posting
// as table rows only: no voucher, no stock row, no balance, no audit row.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/document.h"
#include "orders/purchase/pocalc.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::orders::purchase {

enum class po_mode { add = 1, modify = 2 };

// What the entry form gives a save besides the figures and the lines.
struct po_header {
  std::string kind;  // `vr`
  long num = 0;      // "Sr,No" (adding) or the order shown (modifying)
  base::date date;
  std::string ccode;  // "Party Code"; never entered: blank
  std::string pty;    // "Party Name" as it stands
  std::string note;   // "Remark"
  // The stored header shown (modifying): refused when another user changed the
  // order meanwhile (nothing shown: not checked).
  ledger::shown_row shown;
};

struct po_totals {
  decimal qty, amt;
};
// The sums of the lines' id_qty and id_amt.
po_totals totals_of(table::area& tmpsale);

struct po_saved {
  bool stored = false;  // false: the quantities add up to 0 and nothing was written
  long num = 0;         // the number stored under
};

// Stores the order: the header (kind, number, date, party, name, the quantity
// total, the ten figures with im_txb_amt = gross - discount, im_postage 0, the
// remark; every other column empty) and one `podata` row for each line of
// `tmpsale` whose quantity is not 0, in order, with the shared columns but the
// note memo and the header's kind, number, date and party. With a total quantity
// of 0 nothing is written or removed. Adding, a number that is 0 or taken becomes
// the kind's highest + 1 under pomst's append lock; modifying, the stored rows go
// in the same posting. Throws base::failure when the posting fails.
po_saved save_po(table::session& s, po_mode mode, const po_header& h, const po_figures& f,
                 table::area& tmpsale, table::filesystem& fs = table::disk());

// Removes the kind's order `num`, lines and header; false when it is not stored.
// Refused when it is no longer the one `shown`.
bool delete_po(table::session& s, std::string_view kind, long num,
               const ledger::shown_row& shown = {}, table::filesystem& fs = table::disk());

// Empties `tmpsale` and loads the lines of the kind's order `num` in stored
// order: oldcd = the item code, the item's current name (blank when the item is
// gone). Returns the rows.
int load_po(table::session& s, std::string_view kind, long num, table::area& tmpsale);

// The figures of the order pomst stands on.
po_figures figures_of(const table::area& pomst);

// The row of the kind's order `num`, 0 when none.
uint32_t row_of(table::area& pomst, std::string_view kind, long num);
// The order `pomst` stands on as the form shows it: its header and the
// fingerprint of its podata lines, which a modify or delete checks.
ledger::shown_row shown_po(table::session& s, table::area& pomst);
// The kind's highest number (0 when none).
long highest(table::area& pomst, std::string_view kind);

struct found {
  bool found = false;
  long num = 0;  // the order pomst is put on, 0 when none
};
// pomst put on the kind's order `num`; when there is none, on the kind's last
// (past the end when the kind has none).
found go_to(table::area& pomst, std::string_view kind, long num);
// One order back (`step` -1) or forward (+1) in number order from `num`, staying
// on the first or last; from no order shown, the last.
found step_from(table::area& pomst, std::string_view kind, long num, int step);
// After order `num` was removed: the order following it, else the last, else none.
found after_delete(table::area& pomst, std::string_view kind, long num);

// The line takes the item `items` stands on: code, name and unit; when the code
// differs from the line's oldcd, the rate becomes item_rate4 when that is not 0,
// and then the party's rate for the item in `party_rates` when there is one.
void take_item(table::area& tmpsale, const table::area& items, table::area* party_rates,
               std::string_view party);
// Quantity x rate to the paisa into id_amt of the current line.
void work_line(table::area& tmpsale);

// Limits pomst to the rows whose kind is `vr` as it stands at each access (`vr`
// is the context's, which outlives the table's use).
void filter_to_kind(table::area& pomst, const std::string& vr);

}  // namespace vemo::orders::purchase
