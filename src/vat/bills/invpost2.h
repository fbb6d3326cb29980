#pragma once
// The posting of a multi-tax VAT sale bill (kinds V, R, S, C): stores the bill
// of `bill.sale` (mode `addmod` 1 add, 2 modify, 3 delete) with the
// calculation record `calc` of invinfo2 and the lines of the cursor `lines`:
// the billmst row, the billdata lines, the "SL" voucher (sale and tax legs by
// the sale type's sale account, by item group with printset group_post, or per
// rate on the VAT rows of vatsetup; surcharge, postage, round-off, freight,
// packing and the party), in battery mode the exchange voucher of the negative
// rates, the stock rows, the challan marks and the party's transporter and
// agent, as one whole posting through the ledger's journal, whole or not at
// all, also across a killed process. A modify or delete first takes the
// stored bill's rows out (billmst on it); every mode brings the balances and
// stock totals it touched up to date. The bill and voucher numbers are drawn
// once, in the one hold of the append locks; the exchange voucher takes the
// number after the bill's own.
//
// Refused with base::failure, nothing written: a bill of net 0
// (zero_net_message; without the delete right "You Are Not Authorised to
// Elimiate This Bill"); a bill numbered 0; a leg without an account (a rate
// without its VAT row, an item without its group's sale account, the "PCU"
// row, a charge account of the sale type); a voucher that does not balance; a
// value too wide for its column; a failed write. On success
// `bill.sale.header` holds the number the bill was stored under and billmst
// stands on its row. A delete passes an empty `calc` and no lines.
#include <vector>

#include "gst/sales/gstpost1.h"
#include "gst/sales/sale_posting.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/bills/bill.h"
#include "vat/bills/invinfo2.h"

namespace vemo::vat {

void invpost2(table::session& s, runtime::context& ctx, vat_bill& bill, const invinfo2_record& calc,
              table::area* lines, const gst::post_hooks& hooks = {},
              table::filesystem& fs = table::disk());

// The legs and stock rows the stored bill `bill.sale.header` with its stored
// `lines` gives in the multi-tax way from the figures of `calc` (its taxcalc
// rows; the header carries the sale, tax, surcharge, round-off and net the legs
// take), nothing written (the repost).
gst::detail::rebuilt_bill invpost2_rows(table::session& s, runtime::context& ctx, vat_bill& bill,
                                        const invinfo2_record& calc, std::vector<table::row> lines,
                                        table::filesystem& fs = table::disk());

}  // namespace vemo::vat
