#pragma once
// The store of the VAT side's sale orders (`sopost`): one header row in `somst`
// and its lines in `sodata`, of kind "O", keyed by kind and number (tags imvrnum
// and idvrnum). A save or a delete goes through the one document posting as table
// rows only, whole or not at all: no voucher, no stock row, no balance, no item
// figure.
#include <cstdint>
#include <string>

#include "ledger/document.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::orders::saleorder {

inline constexpr const char* order_kind = "O";
inline constexpr const char* zero_net = "Net Amount is 0: the order is not saved.";
inline constexpr const char* order_not_found = "order Not Found";

enum class so_mode { add = 1, modify = 2 };

// "O" and the number right-aligned in 5 ("O    7").
std::string key_of(long num);
// The row of order `num` in `somst`, 0 when there is none.
uint32_t row_of(table::area& somst, long num);
// The order `somst` stands on as the form shows it: its header and the
// fingerprint of its sodata lines, which a modify or delete checks.
ledger::shown_row shown_order(table::session& s, table::area& somst);
// The highest order number: of kind "O", or with `all` of every row of the table
// (0 when none). Deleted rows do not count.
long highest(table::area& somst, bool all = false);

// The header columns the entry form gives (im_date ... im_disc, im_bc).
extern const char* const entry_columns[];
// The header columns the totals form gives.
extern const char* const totals_columns[];

struct saved {
  long num = 0;  // the number stored under
};

// Stores order `num`: the header from `values` (columns by name as entry_columns
// and totals_columns, any others left out; a column the table lacks passed over;
// every other column empty), kind "O", im_bc "B" and, last, im_ok "Y"; and one
// `sodata` row for each row of `lines` (tmpbill) whose quantity is not 0, in order,
// with the shared columns, the note, and the header's kind, number, date and party.
// Refuses a net amount of 0 (base::failure zero_net, nothing written). Adding, a
// number that is 0 or taken becomes the kind's highest + 1, drawn under somst's
// append lock; modifying, the stored order's rows go and the number is kept (an
// order deleted meanwhile is stored anew). A number too wide for im_num is refused
// naming the column. A modify of an order no longer the one `shown` is refused.
// Throws base::failure when the posting fails (nothing written).
saved save_order(table::session& s, so_mode mode, long num, const table::changes& values,
                 table::area& lines, const ledger::shown_row& shown = {},
                 table::filesystem& fs = table::disk());

// Deletes order `num`, header and lines; false when it is not stored. Refused
// when it is no longer the one `shown`.
bool delete_order(table::session& s, long num, const ledger::shown_row& shown = {},
                  table::filesystem& fs = table::disk());

// Empties `tmpbill` and loads the lines of order `num` in stored order: the
// item's current name (blank when the item is gone) and tmpicode = the item
// code. Returns the rows loaded.
int load_order(table::session& s, long num, table::area& tmpbill);

struct found {
  bool found = false;
  long num = 0;  // the order found, else the last (0 when none)
};
// `somst` (order imvrnum) put on order `num`; when there is none, on the last
// order of the kind (past its end when none).
found find_number(table::area& somst, long num);
// The order before (`step` -1) or after (+1) `num` in number order, `num` itself
// at the ends; somst is put on it.
found step_from(table::area& somst, long num, int step);

// After order `num` was deleted: somst on the last order numbered below it, else
// on the first order (past its end when none is left).
found after_delete(table::area& somst, long num);

// The vat menu's "1. Sale Order": `vr` "O", `num` 0, `showdet` from itemshow,
// `tmpbill` made empty in the sale order layout, `somst` in order imvrnum limited
// to kind "O" on its last order. Returns that order's number (0 when none).
long sale_order_steps(table::session& s, runtime::context& ctx);

}  // namespace vemo::orders::saleorder
