#pragma once
// A party's pending bills `pendpay` without windows. A receivable account ("R")
// lists its debit transfer legs, a payable one ("P") its credit transfer legs
// (one run of acdtn; cash legs skipped), under the opening balance, with the
// bill-wise allocations of rec_det (one run of rpcdt with the party's prefix)
// set against them by the one bill key (ledger/bill_key.h); payments on account
// without a number settle a payable account's rows oldest first. Rows whose balance is
// zero are dropped; the age runs to the end date. With the previous year's
// detail the opening balance gives way to that year's open bills (its actmst,
// vou_trn and rec_det opened by path as lmaster, trn and lrecdet, shared and
// read only), which this year's allocations without a number settle oldest
// first. Fills the cursors `pendbill` and `recbill`; nothing else is written.
//
// pendbill: pdate D, pabc C(1), pbno N(5), pamt N(15,2), prec N(15,2),
// pbal N(15,2), pdays N(4), pintt N(10,2), desc C(25).
// recbill: rdate D, rabc C(1), rbno N(5), ramt N(12,2), left empty.
#include <memory>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/books/other_year.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* pendbill_caption = "Pending Payment Bill Wise";
inline constexpr const char* no_previous_year = "Previous Year Not Exist";

struct pending_request {
  char side = 'R';  // 'R' receivable, 'P' payable
  std::string code;
  base::date end;
  std::string name, town;  // actnm, actown: the account in the previous year
};

struct pending_totals {
  base::decimal amount, settled;  // sums of pamt and prec
  base::decimal balance() const { return amount - settled; }
};

// Both cursors made anew and filled, pendbill at its first row.
pending_totals build_pending(table::session& s, const runtime::context& ctx,
                             const pending_request& r);

// The list with the previous year's detail, and the tables of that year that
// were not found (the list then holds this year's opening as one row, as
// build_pending makes it).
struct last_year_list {
  pending_totals totals;
  std::vector<std::string> missing;
};

// What the user is told when `l.missing` is not empty.
std::string missing_tables_message(const last_year_list& l);

// The previous year's tables are opened into `years` (aliases lmaster, trn,
// lrecdet; an earlier run's closed first) when this year's opening balance is
// not zero. Returns nullopt, and leaves the cursors as they were, when that
// year's folder is missing.
std::optional<last_year_list> build_pending_last_year(table::session& s,
                                                      const runtime::context& ctx,
                                                      const pending_request& r,
                                                      year_tables& years);

// The totals of the rows of pendbill.
pending_totals pending_sums(table::session& s);

}  // namespace vemo::ledger::books
