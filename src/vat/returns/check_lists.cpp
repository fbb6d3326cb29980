/*
 * Creates the three empty cursors behind the check grids; the customer and supplier lists share
 * one layout, which differs only by the rate column.
 */
#include "vat/returns/check_lists.h"

namespace vemo::vat {

namespace {

// The check grids read these fields by name, so a field renamed here must be renamed in their
// column lists too. vno, vdate and vtype identify the voucher to open.
table::structure bills_of_party(bool with_rate) {
  table::structure l;
  l.add("bndt", 'D', 8);
  l.add("bn", 'C', 20);
  for (const char* n : {"taxf1", "expm1", "taxb1", "hform", "tax1"}) l.add(n, 'N', 14, 2);
  l.add("vno", 'N', 6);
  l.add("vdate", 'D', 8);
  l.add("vtype", 'C', 2);
  if (with_rate) l.add("rate", 'N', 6, 2);
  return l;
}

}  // namespace

table::area& create_errvat(table::session& s) {
  table::structure l;
  l.add("date", 'D', 8);
  l.add("bno", 'C', 20);
  l.add("party", 'C', 50);
  l.add("sale", 'N', 14, 2);
  l.add("rate", 'N', 6, 2);
  l.add("vat", 'N', 14, 2);
  l.add("actvat", 'N', 14, 2);
  l.add("vno", 'N', 6);
  l.add("vtype", 'C', 2);
  return s.create_cursor("errvat", l);
}

table::area& create_cusdet(table::session& s) { return s.create_cursor("cusdet", bills_of_party(false)); }
table::area& create_prdet(table::session& s) { return s.create_cursor("prdet", bills_of_party(true)); }

}  // namespace vemo::vat
