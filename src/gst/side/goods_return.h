#pragma once
// The goods return of a saved bill (`retinv`): one voucher on the return date
// that mirrors the bill's sale voucher (a JV for a credit bill, a CV for a cash
// memo, whose cash leg is left out and replaced by a credit of the net amount to
// the cash account), with the bill's goods taken back into stock when asked.
// The voucher goes through the ledger's posting interface (whole or not at all,
// numbered under the append lock of vou_trn, closed by updtbal and updtstk); the
// bill keeps its rows and only records the date in `im_retdt`.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::side {

struct return_leg {
  std::string code, acname, desc;
  base::decimal dr, cr;
};

// The bill billmst stands on, its reversal list (also into the cursor `vouprn`).
struct goods_return {
  std::string kind, series, party;
  long num = 0;
  base::date bill_date, returned;  // returned: the bill's im_retdt
  bool cash = false;               // im_bc "C"
  base::decimal net;
  bool voucher_found = false;
  std::vector<return_leg> legs;
  std::string narration() const;  // "GOODS RETURN AGT. BNO. AG-12"
  std::string reference() const;  // "AG12"
  std::string type() const { return cash ? "CV" : "JV"; }
};
goods_return load_return(table::session& s, const runtime::context& ctx);

// The refusal of a return date: outside the year, or before the bill date.
std::optional<std::string> date_refusal(const runtime::context& ctx, const goods_return& g,
                                        const base::date& day);

// Posts the reversal on `day` (with the bill's lines as inward stock rows when
// `stock`) and sets the bill's im_retdt. Throws base::failure for a refused date
// and for a bill whose sale voucher was not found ("Sale Voucher Not Found").
ledger::voucher_key post_return(table::session& s, const runtime::context& ctx,
                                const goods_return& g, const base::date& day, bool stock,
                                table::filesystem& fs = table::disk());

}  // namespace vemo::gst::side
