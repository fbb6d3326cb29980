#pragma once
// Save, delete and re-posting of receipt entries, each one document of the one
// posting (ledger/document.h): the rec_mst row, the entry's settlement rows, its
// main and rebate vouchers and its audit row are written whole or not at all,
// also when the process is killed; updtbal runs over every account touched.
//
// Under the posting hold, the entry number is drawn under rec_mst's append lock
// (the kind's highest + 1) and the allocations are checked under rec_det's against
// the rows other entries stored meanwhile. The voucher numbers are drawn once: the
// main voucher the next of its date, the rebate voucher the next after it.
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "ledger/document.h"
#include "ledger/receipts/records.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::receipts {

struct save_request {
  receipt r;  // the values on screen; r.no is the number shown
  bool adding = true;
  // The allocation list when the dialog ran during this add or edit, for the
  // party `allocated_party`; otherwise an add writes no settlement rows and an
  // edit keeps those it has.
  std::optional<std::vector<allocation>> allocations;
  std::string allocated_party;
  // The stored entry as the form showed it: an edit is refused when another user
  // changed it meanwhile (nothing shown: not checked).
  shown_row shown;
};

struct save_result {
  long long no = 0;             // the entry's number
  bool number_changed = false;  // an add drew another number than the one shown
};

// Save refuses an allocation that another entry's rows, stored meanwhile, put
// beyond its bill's amount; `row` is its place in the list.
struct bill_settled : base::failure {
  bill_settled(const std::string& m, size_t r) : base::failure(m), row(r) {}
  size_t row;
};

// What refuses an entry before the first write (the field named), or "".
std::string refusal(const receipt& r);

save_result save(table::session& s, const runtime::context& ctx, const save_request& q,
                 table::filesystem& fs = table::disk());
// Deletes the entry: its legs with their headers, its settlement rows and its row;
// refused when the entry is no longer the one `shown`.
void remove(table::session& s, const runtime::context& ctx, const std::string& kind, long long no,
            const shown_row& shown = {}, table::filesystem& fs = table::disk());
// Removes every leg tagged "RR" or "RP" with its header and posts every entry's
// vouchers anew (vou_fdt its date, vou_user the present user); returns the number
// of entries posted.
size_t repost(table::session& s, const runtime::context& ctx,
              table::filesystem& fs = table::disk());

}  // namespace vemo::ledger::receipts
