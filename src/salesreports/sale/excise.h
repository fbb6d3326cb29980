#pragma once
// The excise sale report `excise`: one row per bill of the period (imvrnum
// order) that is not cancelled, of every kind or of kind "V" or "R" alone,
// with excise only or all: the sum of its lines' quantities, its gross amount
// less the four discount amounts, and its excise figures; into exrep numbered
// into srn by date and number (tag bndt).
#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

struct excise_request {
  base::date dt, dt1;
  char kind = 0;            // 0 every kind, else 'V' or 'R'
  bool excise_only = true;  // "Excise Invoice Only": im_examt not 0
};

table::area& excise_report(table::session& s, const excise_request& r);

}  // namespace vemo::salesreports::sale
