#pragma once
// The balance list `zoom` without windows: the builder zoomrep over the accounts
// by name, the titles of the list, its totals and its narrowing to a town or a
// state. Balances come from the one balance routine, book-closing legs counted.
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::ledger::finals {

// `choice`: 1 debtors, 2 creditors, 3 general accounts, 4 all, 5 narrowed.
struct zoom_options {
  int choice = 4;
  std::string preop = "Y";  // "N" leaves the opening part out
  std::string nilac = "N";  // "Y" lists the nil accounts that have entries
  base::date fdt, tdt;
};

// The empty cursor `zoom` (code, name, srn, particulars, stn, credit, debit,
// state) ordered by its tag `name`; an area of that alias is replaced. The
// amounts are N(15,2), so that a balance beyond 999999999.99 is listed whole.
table::area& create_zoom(table::session& s);

// Empties `zoom` and `ledger` (when open) and fills them with the accounts that
// `o` lists; `zoom` is left ordered by name, numbered in that order, unfiltered,
// on its first row. actmst and vou_trn are opened shared when not open.
void zoomrep(table::session& s, const zoom_options& o);

// The list's title (detcap) for choices 1 to 4, and for a list narrowed to `place`.
std::string zoom_title(const zoom_options& o);
std::string narrowed_title(std::string_view place, const zoom_options& o);

struct zoom_totals {
  base::decimal dr, cr;
};
// The sums of debit and credit over the visible rows; the row stays.
zoom_totals zoom_sums(table::area& zoom);

// The visible rows numbered 1, 2, ... in the current order, left on the first row.
void renumber(table::area& zoom);

// `zoom` narrowed to the rows whose trimmed `column` ("stn" or "state") equals
// the trimmed `place`, over the whole list (a filter before is replaced), numbered.
void narrow(table::area& zoom, std::string_view column, std::string_view place);

// The cursor `citytmp` (`city` C(30)) of the distinct non-empty values of
// actmst's `column` ("am_town" or "am_state"), in order, on its first row.
table::area& places_of(table::session& s, std::string_view column);

}  // namespace vemo::ledger::finals
