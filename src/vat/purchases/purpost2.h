#pragma once
// The VAT purchase posting: stores a purchase of kind "P" by the save mode (1 add,
// 2 modify, 3 delete) as one whole posting through the ledger's journal: header
// `purmst` under its own serial (drawn at save under the append lock of
// `purmst`), lines `purdata` from the cursor `purtmp`, stock rows `mr_trn`, item
// totals, the "PV" purchase voucher and, under `kostel`, the commission voucher;
// `im_ok` comes last. The stored rows are found by tags: the purchase by `impno`,
// its lines, stock rows and legs by the supplier's tags, each checked by serial
// and kind. Before the first write every value is checked against its column,
// every leg for its account and the voucher for its balance: a failure throws
// base::failure with the user's message and writes nothing.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/purchases/totals.h"

namespace vemo::vat::purchases {

// The other boxes of the totals form.
struct totals_info {
  std::string tpt, grno, agcode, narr;
  base::date grdt;
  decimal agtcom;
};

struct purchase_save {
  int addmod = 1;
  long pno = 0;       // the serial: to remove on modify and delete; set on add
  table::row header;  // the header values by upper-case column (IM_VR, IM_DATE, IM_NUM, ...)
  totals_fields totals;
  totals_info info;
  // The stored header as the form showed it: a modify or delete is refused when
  // another user changed the purchase meanwhile (nothing shown: not checked).
  ledger::shown_row shown;
};

inline constexpr const char* net_zero = "Net Amount is 0: the purchase was not saved.";
inline constexpr const char* bill_entered = "This Invoice Already Entered ";
inline constexpr const char* number_too_long =
    "The invoice number holds at most 10 digits: the purchase was not saved.";
inline constexpr const char* no_purchase_ac = "Purchase A/c Not Found in VAT Setup ";
inline constexpr const char* no_vat_ac = "VAT A/c Not Found in VAT Setup ";
inline constexpr const char* agent_without_account = "Post Account Not Define in Agent Master ";
inline constexpr const char* purchase_undone =
    "The purchase was not saved; the books are as they were before.";
inline constexpr const char* purchase_undone_later =
    "The purchase was not saved; it is undone when this year is opened again.";

void purpost2(table::session& s, runtime::context& ctx, purchase_save& p,
              table::filesystem& fs = table::disk());

}  // namespace vemo::vat::purchases
