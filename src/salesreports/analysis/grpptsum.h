#pragma once
// The group-wise party-wise sale summary `grpptsum`: the party-wise sale of
// the marked groups (sale/ptytop.h) at the stored line amounts, with the
// counted bills' whole net, taxable and discount amounts, into `topitem`
// ranked by amount. Cancelled bills are left out by the header mark; returns
// and notes are not read.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

struct grpptsum_request {
  base::date dt, dt1;
  bool marked_parties = false;  // choice1 2
};

struct grpptsum_result {
  table::area* topitem = nullptr;  // on its first row
  std::string grpnm;               // the marked groups' names joined by ","
};
grpptsum_result grpptsum(table::session& s, const grpptsum_request& r);

}  // namespace vemo::salesreports::analysis
