#pragma once
// The return lock: the voucher lines of a period frozen into lockvat, from which a
// return can be made again on the data it was first made from. No widgets.
//
// A lock replaces the lockvat rows dated in the period by a copy of every vou_trn
// row dated in it (whatever its type, account or origin tag; columns taken by
// name, those lockvat lacks left out). The copy is written through the one
// document posting in one hold of vou_trn's append lock, so it is the period as it
// stood at one moment, and a failed write or a killed process leaves the earlier
// copy whole. Rows of other dates stay. The lock refuses nothing: vouchers of a
// locked period may still be added, changed and deleted.
//
// The commodity splits (com_trn) of the period are kept the same way in lockcom,
// beside lockvat (made there, empty, when the year has none), with a mark row on
// each day of the period (no voucher type): a day without a mark was locked before
// the lock kept the splits, and reads its splits as it did then.
#include <cstdint>

#include "runtime/messages.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/returns/quarter.h"

namespace vemo::vat {

inline constexpr const char* relock_question =
    "This period Data already Lock Do You Want to Relock Data";
inline constexpr const char* locking_notice = "PLEASE WAIT.....";
inline constexpr const char* locked_notice = "VAT RETURN LOCKED......";

inline constexpr const char* lock_splits = "lockcom";

// Whether the current row of lockcom is a day's mark rather than a split.
bool lock_mark(const table::area& lockcom);

struct lock_outcome {
  bool locked = false;  // false: No to the relock question, nothing changed
  uint32_t removed = 0, copied = 0;
};

// Whether lockvat holds a row dated in `p`.
bool period_locked(table::session& s, const period& p, table::filesystem& fs = table::disk());

// Locks `p`: asks the relock question (Yes preselected) when the period holds
// lock rows, then writes the copy. Throws base::failure when the write fails (the
// earlier copy stays).
lock_outcome lock_return(table::session& s, runtime::messages& msg, const period& p,
                         table::filesystem& fs = table::disk());

}  // namespace vemo::vat
