#pragma once
// The GST purchase posting: stores a purchase (kind "G") or a purchase order (kind
// "O") by the save mode (1 add, 2 modify, 3 delete) as one whole posting through
// the ledger's journal: header `purmst`, lines `purdata` from the cursor `purtmp`,
// stock rows `mr_trn`, the "PV" vouchers (purchase, commission, GST-TDS, TDS,
// ineligible transfer), item totals, the party's `pltype` and the audit row are
// written all or not at all, also across a killed process; `im_ok` comes last.
// Every value is checked against its column and every voucher for its accounts
// and its balance before the first write: a failure throws base::failure with the
// user's message and writes nothing.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/purchase/totals.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::purchase {

// The text fields of the totals form.
struct totals_text {
  base::date itcdt, grdt, orddt, validupto;
  std::string tpt, grno, agtcode, narr, ordno, note1, note2;
};

struct purchase_save {
  int addmod = 1;
  long pno = 0;          // the own serial: to remove on modify and delete, set on add
  table::row header;     // the header values by upper-case column name (IM_VR, IM_DATE, ...)
  totals_fields totals;  // the totals form's amounts
  totals_text info;
  // The stored header as the form showed it: a modify or delete is refused when
  // another user changed the purchase meanwhile (nothing shown: not checked).
  ledger::shown_row shown;
};

inline constexpr const char* net_zero = "Net Amount is 0: the purchase was not saved.";
inline constexpr const char* bill_entered = "This Invoice Already Entered ";
inline constexpr const char* purchase_undone =
    "The purchase was not saved; the books are as they were before.";
inline constexpr const char* purchase_undone_later =
    "The purchase was not saved; it is undone when this year is opened again.";

void gstppost2(table::session& s, runtime::context& ctx, purchase_save& p,
               table::filesystem& fs = table::disk());

}  // namespace vemo::gst::purchase
