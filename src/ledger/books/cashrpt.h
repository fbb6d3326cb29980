#pragma once
// Cash in hand `cbrpt` ("Cash Progressive Report"), without windows: the cash
// account's opening balance, then one line for every calendar day on which it
// moved, with the day's receipts (debits), payments (credits) and the running
// balance, paged at 58 lines with a continuation line. It reads the cash
// account's row of actmst (tag act_code; a blank account when missing) and its
// legs as one run of tag acdtn; tables are opened shared when not open.
//
// And the checks of the options form `cashrpt`.
#include <filesystem>
#include <optional>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::books {

struct cash_in_hand_options {
  base::date fdt, tdt;
  std::string psf = "S";  // "S" screen, "P" printer
};

// Writes "CASH.PRN" in the report folder and returns its path.
std::filesystem::path cbrpt(table::session& s, const runtime::context& ctx,
                            const cash_in_hand_options& o);

// The refusal of "FROM" and of "TO" (nullopt when the date is taken); an empty
// date is the empty base::date.
std::optional<std::string> from_refused(const base::date& from, const runtime::year_vars& y);
std::optional<std::string> to_refused(const base::date& to, const base::date& from,
                                      const runtime::year_vars& y);

}  // namespace vemo::ledger::books
