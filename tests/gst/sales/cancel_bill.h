#pragma once
// A stored sale bill cancelled as the bill list's "Cancel" does it: billmst on the
// bill, the question answered yes, the cancel posted through gstpost1.
#include <gtest/gtest.h>

#include <string>

#include "data/open.h"
#include "gst/sales/bill_changes.h"
#include "gst/sales/bills.h"
#include "gst/sales/gstpost1.h"
#include "runtime/scripted_messages.h"

namespace vemo::gst::testing {

inline void cancel_stored_bill(table::session& s, runtime::context& ctx, const std::string& kind,
                               const std::string& series, long num) {
  table::area& bm = data::open(s, "billmst");
  bm.clear_filter();
  const uint32_t at = find_bill(s, kind, series.empty() ? " " : series, num);
  ASSERT_NE(at, 0u) << kind << series << num;
  bm.go(at);
  runtime::scripted_messages msg;
  msg.answer(runtime::choice::yes);
  ASSERT_TRUE(cancel_bill(s, ctx, msg, "WRONG PARTY",
                          [&](sale_bill& b, table::area* lines) { gstpost1(s, ctx, b, lines); }));
}

}  // namespace vemo::gst::testing
