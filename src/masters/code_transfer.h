#pragma once
// The account code transfer: voucher lines of one account moved to another
// within a date range, on the debit side, the credit side or both.
//
// The lines are found through the tags acdtn (`vou_acode`), acdtn1
// (`vou_scode`) and supbill (`vou_supp`) of `vou_trn`, and all of them are
// gathered before the first write, since a recoded line moves within those
// tags. A non-empty old code also recodes the party and supplier codes of the
// lines in range, each line's own `vou_dc` deciding the side. Codes compare
// over their four characters, so an empty old code takes only the lines
// without an account code. The writes go through the document posting: all of
// them or none, also across a kill. Balances follow at the next balance update.
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::masters {

inline constexpr const char* transfer_needs_new_code = "Enter New Code";
inline constexpr const char* transfer_period_locked =
    "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* transfer_done = "Account Transfer ....";
inline constexpr const char* transfer_undone =
    "The transfer was not made; the voucher lines are as they were before.";
inline constexpr const char* transfer_undone_later =
    "The transfer was not made; it is undone when this year is opened again.";

struct transfer_request {
  std::string old_code, new_code;
  base::date from, to;
  char side = 'A';  // 'D' debit, 'C' credit, 'A' both
};

// The rows one column of the transfer recodes.
struct transfer_rows {
  std::vector<uint32_t> acode, scode, supp;
  bool empty() const { return acode.empty() && scode.empty() && supp.empty(); }
};

// The record numbers the transfer would change, column by column.
transfer_rows gather_transfer(table::session& s, const transfer_request& r);

// The lock rule is ledger::period_locked (ledger/locks.h).

// Performs the transfer; the number of lines changed. Throws base::failure
// with transfer_needs_new_code for an empty new code and with
// transfer_period_locked when a line to change lies in a locked period, both
// before any write; the same code as old and new changes nothing.
int transfer_codes(table::session& s, const transfer_request& r,
                   table::filesystem& fs = table::disk());

}  // namespace vemo::masters
