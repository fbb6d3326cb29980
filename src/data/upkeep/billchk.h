#pragma once
// Bills against vouchers: every sales bill against its sale voucher and back,
// every purchase against its purchase voucher and back and, for a company that
// keeps stock (org_stk "Y"), every bill and purchase line against its stock row
// and back, with the quantities per bill; then the cancelled bills. Changes no data.
//
// Opens actmst, items, billmst, billdata, purdata, purmst, mr_trn, vou_trn and
// printset shared (the form closes every table when it opens). The lines, each cut at 100
// characters, are appended to the cursor `alert` (note C(100)), made when missing;
// "All Data is Ok " is added when the cursor is still empty.
#include <string>
#include <vector>

#include "data/upkeep/indexing.h"

namespace vemo::data {

std::vector<std::string> billchk(table::session& s, bool keeps_stock, const progress& show = {},
                                 table::filesystem& fs = table::disk());

}  // namespace vemo::data
