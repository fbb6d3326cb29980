#pragma once
// The posting of a single-tax VAT sale bill (and of every export bill): stores
// the bill of `bill.sale` (mode `addmod` 1 add, 2 modify, 3 delete) with the
// calculation record `bill.calc` and the lines of the cursor `lines`: the
// billmst row, the billdata lines, one "SL" voucher (sale, untaxed share, VAT,
// surcharge, postage, duty and cesses, TCS, freight, packing, party, round-off,
// claim and rebate), the stock rows, the challan marks and the party's usual
// transporter, as one whole posting through the ledger's journal, whole or not
// at all, also across a killed process. A modify or delete first takes the
// stored bill's rows out; every mode brings the balances and stock totals it
// touched up to date. The bill and voucher numbers are drawn once, in the one
// hold of the append locks.
//
// Refused with base::failure, nothing written: a delete, or a bill of net 0,
// without the delete right; a bill of net 0; a bill numbered 0; an export bill carrying VAT,
// surcharge, duty, cess, TCS or an untaxed share; a new bill's hundi number
// stored meanwhile; a leg without an account; a voucher that does not balance;
// a value too wide for its column; a failed write. On success
// `bill.sale.header` holds the number the bill was stored under and billmst
// stands on its row.
#include <vector>

#include "gst/sales/gstpost1.h"
#include "gst/sales/sale_posting.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/bills/bill.h"

namespace vemo::vat {

inline constexpr const char* zero_net_message =
    "The net amount of the bill is 0; the bill was not saved.";

inline constexpr const char* number_zero_message = "Invoice Number 0 Re-create Invoice";

void invpost1(table::session& s, runtime::context& ctx, vat_bill& bill, table::area* lines,
              const gst::post_hooks& hooks = {}, table::filesystem& fs = table::disk());

// The legs and stock rows the stored bill `bill.sale.header` (kind and series in
// `bill.sale`) with its stored `lines` gives in the single-tax way, nothing
// written (the repost); `ro_in_vat` adds the round-off to the VAT leg.
gst::detail::rebuilt_bill invpost1_rows(table::session& s, runtime::context& ctx, vat_bill& bill,
                                        std::vector<table::row> lines, bool ro_in_vat,
                                        table::filesystem& fs = table::disk());

}  // namespace vemo::vat
