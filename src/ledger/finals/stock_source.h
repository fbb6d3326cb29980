#pragma once
// Where the trading account's stock figures come from, for the options forms
// to say: the opening stock is the opening balance of the accounts of nature
// "1400"; the closing stock is the figure typed in "Closing Stock" (or sent
// there by the stock summary). The items' own opening stock values reach the
// books only through such an account, so a difference between the two is told.
#include <string>

#include "base/decimal.h"
#include "table/session.h"

namespace vemo::ledger::finals {

struct stock_sources {
  base::decimal accounts;  // opening balances of the accounts of nature 1400
  base::decimal items;     // item_opval of the items (0 without the table)
};

// Reads actmst and, when the year has it, items (under an alias of its own,
// closed again).
stock_sources read_stock_sources(table::session& s);

// The text the forms show beside "Closing Stock".
std::string stock_source_text(const stock_sources& x);

}  // namespace vemo::ledger::finals
