#pragma once
// The bill behind a sale or purchase voucher leg of a ledger view: what the
// bill forms read on their first showing, set as the billing menus set it, so
// that they open also when no billing menu has been opened since the start.
//
// Both steps expect `vou_trn` open and standing on the leg. A sale bill whose
// sale type is a GST type (`vatgst` "G" in invsetup) is shown by the GST bill
// form, and a purchase kept under another kind than "P" by the GST purchase
// form, each with its own line cursor: the VAT forms would post such a bill
// without its GST columns, or find no purchase at all.
#include <string>

#include "runtime/context.h"
#include "table/session.h"

namespace vemo::vat::billtools {

enum class bill_form { billing, gstinv, purchase, gstpur };

struct drill_open {
  bill_form form = bill_form::billing;
  long number = 0;  // the bill number (sales) or the purchase serial im_pno
  bool operator==(const drill_open&) const = default;
};

// The numeric value of a text as VAL() reads it: leading blanks skipped, an
// optional sign, then the digits up to the first other character; 0 when none.
long val(std::string_view text);

// `editinv`: vr and invsr from the leg, num 0, showdet from itemshow, fstload
// on; tmpbill made empty (the VAT line layout, with itmshort inactive when
// short_srch is "Y"; the GST layout of the kind for a GST bill); billmst in
// order imvrnum limited to the kind (and the series when mul_sr is "Y") on its
// last bill. The number is the value of vou_bno.
drill_open editinv_steps(table::session& s, runtime::context& ctx);

// `editpur`: the purchase tables open, actmst in code order, showdet 1, vr "P",
// pno 0, fstload on; the first purmst row (current order, no filter of its own)
// of the leg's supplier and number, else the last row; purtmp made empty. For a
// row of another kind: the GST purchase context with vr that kind.
drill_open editpur_steps(table::session& s, runtime::context& ctx);

}  // namespace vemo::vat::billtools
