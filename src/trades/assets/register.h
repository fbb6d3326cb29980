#pragma once
// The asset register over table `asset`: one row per machine taken into stock
// ("I") or issued out ("O"). The next entry number, the entry list of a period
// (`asslist`), the machines in stock on a date (`asstock`) and the store of an
// entry through the one document posting. Nothing here posts a voucher, a
// stock row or an item total.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::trades::assets {

// The message of an "In/Out" other than "I" or "O".
inline constexpr const char* in_out_message = "Enter I-stock inward, 0- Outward issue or withdraw";

// The highest entry number of the live rows plus one (1 for none).
long long next_entry(table::area& asset);

// The vendor columns as taken from the account the account master stands on:
// the name, first address line and town cut to the widths of `asset`.
struct vendor {
  std::string code, name, add1, town;
};
vendor vendor_of(const table::area& actmst);

struct entry {
  long long num = 0;
  base::date day;
  std::string icode, iname;
  vendor party;
  std::string serial, type, remark;
};

// The values of row `recno` of `asset`.
entry entry_at(table::area& asset, uint32_t recno);

struct stored_entry {
  uint32_t recno = 0;
  long long num = 0;
  bool redrawn = false;  // the number proposed at Add was taken meanwhile
};

// Stores `e`: appended when `recno` is 0, else written over that row. Adding,
// a number another entry holds by now is drawn again under the table's append
// lock. An "In/Out" other than "I" or "O" throws base::failure with
// in_out_message before anything is written; a failed write throws with
// "The entry was not saved" and leaves the table as it was.
stored_entry store_entry(table::session& s, uint32_t recno, const entry& e,
                         table::filesystem& fs = table::disk());

// Deletes row `recno` through the one document posting.
void delete_entry(table::session& s, uint32_t recno, table::filesystem& fs = table::disk());

// The entry list: from..to both included, of one machine type and of one
// serial (surrounding blanks ignored) when given; read in record order, then
// ordered by number and date and numbered from 1. The cursor `asslist`.
struct list_query {
  base::date from, to;
  std::optional<std::string> icode, serial;
};
table::area& entry_list(table::session& s, const list_query& q);

// The stock on `as_on` from the year's first day `from`: per machine type +1
// for each "I", -1 for each other entry of the period, over the items in name
// order (one item when `icode` is given); types whose count is 0 left out. The
// cursor `asslist` (sr, iname, stock).
table::area& stock_list(table::session& s, base::date from, base::date as_on,
                        const std::optional<std::string>& icode = {});

// The distinct pairs of serial and machine name, in the order first met in
// record order (cursor `tmpserial`).
table::area& serials(table::session& s);

}  // namespace vemo::trades::assets
