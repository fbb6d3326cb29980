#pragma once
// The sale posting: stores the bill of `bill` with its lines from the cursor
// `tmpbill`, by the save mode `bill.addmod`, as one whole posting through the
// ledger's journal. Throws base::failure with the user's message and writes
// nothing when a check fails.
#include "gst/sales/bill.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::gst {

void gstpost1(table::session& s, runtime::context& ctx, sale_bill& bill);

}  // namespace vemo::gst
