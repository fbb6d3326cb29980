#pragma once
// The balance and stock totals update that every posting ends with.
//
// updtbal: for each code of the cursor `tmpac` (column acode), the account's
// am_clbal = am_obal + its debit legs - its credit legs, read by seek on acdtn
// (never a scan of vou_trn), and am_cldc "DR", "CR" or blank by the sign. A code
// without an account is passed over. Each distinct code is summed once; the sum and
// the store run under the account's record lock. Leaves actmst in the order
// act_code and vou_trn in the order acdtn; shows "Balance Update......" and
// "Completed.......".
//
// updtstk: for each code of `tmpqac` (column acode) found in items: closing =
// item_oqty + quantities received - quantities issued, free = free issued - free
// received, by seek on mrticdt; with printset.gluto "Y" closing is lowered by free /
// item_pack rounded to 3 decimals (free itself when item_pack is 0); stores
// item_fsale = free and item_cls = closing (0 when showstk is "N"). Opens printset
// when it is not open. Leaves items in the order item_code and mr_trn in mrticdt.
//
// Neither routine writes am_tdr, am_tcr, item_add or item_sale.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/decimal.h"

#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger {

using progress = std::function<void(std::string_view)>;

// The work lists tmpac and tmpqac (acode C(4)), created empty (replacing any).
table::area& create_tmpac(table::session& s);
table::area& create_tmpqac(table::session& s);

void updtbal(table::session& s, const progress& show = {}, table::filesystem& fs = table::disk());
void updtstk(table::session& s, table::filesystem& fs = table::disk());

// Debits and credits to add to an account's running totals (am_tdr, am_tcr).
using running_totals = std::map<std::string, std::pair<base::decimal, base::decimal>>;

// What the recomputes below do with the running totals: leave them (adding
// `added`), or store them recomputed from the same sums (am_tdr and am_tcr the
// debit and credit legs, item_add and item_sale the quantities received and
// issued, as the stock rebuild counts them): after a rollback.
enum class totals_mode { keep, recompute };

// The same recomputes over a set of codes (what the lists hold, once each). The
// running totals of `added` are added in the same store, under the same lock.
void update_balances(table::session& s, const std::set<std::string>& codes,
                     table::filesystem& fs = table::disk(), const running_totals& added = {},
                     totals_mode mode = totals_mode::keep);
void update_stock(table::session& s, const std::set<std::string>& codes,
                  table::filesystem& fs = table::disk(), totals_mode mode = totals_mode::keep);

// The codes of a work list, trimmed, each once.
std::set<std::string> listed_codes(table::area& list);

}  // namespace vemo::ledger
