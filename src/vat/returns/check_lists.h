#pragma once
// The cursors the return programs fill for the check grids: the bills whose tax
// is off (errvat), a customer's bills (cusdet) and a supplier's bills with the
// rate (prdet), one row a line. No widgets.
#include "table/session.h"

namespace vemo::vat {

table::area& create_errvat(table::session& s);
table::area& create_cusdet(table::session& s);
table::area& create_prdet(table::session& s);

}  // namespace vemo::vat
