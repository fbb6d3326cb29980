#pragma once
// The posting of a VAT-era sale return (`retpost1` single tax, `retpost2` a
// rate per line) in mode `ret.sale.addmod` (1 add, 2 modify, 3 delete): the
// srmst header, the srdata lines (quantity not 0), one "SR" voucher that
// debits the sale, tax and charges and credits the party (or the cash
// account of a cash memo), the incoming stock rows and the item totals of a
// stock-keeping company, and the challan marks, as one whole posting through
// the ledger's document posting (the sale posting's steps with the return's
// tables and words). A modify or delete first takes the stored return's rows
// out; a new return's number that its kind already holds becomes the kind's
// highest + 1, and `ret.sale.header` then holds the number stored.
//
// Refused with base::failure, nothing written: a return of net 0 (without the
// delete right "You Are Not Authorised to Elimiate This Bill"); a party or
// sale type that does not exist; a leg without an account (a rate without
// its VAT row); a voucher that does not balance; a value too wide for its
// column; a failed write.
//
// `delinvr` deletes the return `num` of kind `kind` after the right, the
// period lock and the question, and gives the number to show afterwards (the
// return before it, else the first of the kind, 0 when none is left), or
// nullopt when nothing was deleted.
#include <optional>
#include <string>

#include "ledger/document.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/salereturns/sale_return.h"

namespace vemo::vat {

inline constexpr const char* return_zero_net =
    "The net amount of the return is 0; the return was not saved.";
inline constexpr const char* delete_not_authorised = "You Are Not Authorised to Use This Command";
inline constexpr const char* return_locked = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* return_not_found = "Invoice Not Found";

void retpost1(table::session& s, runtime::context& ctx, vat_return& ret, table::area* lines,
              table::filesystem& fs = table::disk());
void retpost2(table::session& s, runtime::context& ctx, vat_return& ret, table::area* lines,
              table::filesystem& fs = table::disk());

std::optional<long> delinvr(table::session& s, runtime::context& ctx, runtime::messages& msg,
                            const std::string& kind, long num, bool multi,
                            const ledger::shown_row& shown = {},
                            table::filesystem& fs = table::disk());

}  // namespace vemo::vat
