#pragma once
// The transport particulars of inter-state and import vouchers: the vouchers of
// a period that credit a sale account of the categories "SIS"/"SHO" (debit a
// purchase account of "PIF", "PIT", "POF", "POT"), one row each with the listed
// line's narration, amount and five transport columns and the party; and the
// rows written back into every leg of their vouchers, whole, through the one
// document posting. Each account's legs are one run of acdtn, a voucher's one
// run of vtdtypno.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

enum class transport_side { sale, purchase };

struct transport_row {
  base::date day;
  std::string type;
  long no = 0;
  std::string desc;
  base::decimal amt;
  std::string tpt, grno, vat36, desgd;  // vou_tpt, vou_grno, vou_vat36, vou_desgd
  base::decimal qty;
  std::string supp, name, town;  // the party
};

// Adds to `rows` the vouchers of `from` to `to` not yet among them, keeping the
// rows in voucher order (date, type, number). Returns the rows added.
size_t collect_transport(table::session& s, transport_side side, base::date from, base::date to,
                         std::vector<transport_row>& rows, table::filesystem& fs = table::disk());

// Writes the five columns of each row into every leg of its voucher, in one
// posting: all or nothing. Returns the legs written.
size_t save_transport(table::session& s, const std::vector<transport_row>& rows,
                      table::filesystem& fs = table::disk());

}  // namespace vemo::vat
