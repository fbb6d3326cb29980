#pragma once
// Rules of the four small masters edited in place by grid forms: the ledger
// order `lgr_type`, the service-tax rows `ser_tax`, the transporters `tpt_mast`
// and the party groups `gp_mast`. Every change is written at once; there is no
// save or cancel.
#include <string>
#include <string_view>

#include "runtime/messages.h"
#include "table/area.h"

namespace vemo::setup {

inline constexpr const char* gstin_wrong = "GSTIN Wrong ";

// Deletes the rows whose `column` is empty (blank); the area is left at its top.
// Returns how many were deleted.
int drop_empty(table::area& a, std::string_view column);

// The GSTIN cell of the current `tpt_mast` row left with `gstin`: stored; a
// GSTIN shorter than 15 characters after trimming draws the box "GSTIN Wrong "
// and is kept; an empty PAN takes characters 3 to 12 of the trimmed GSTIN.
void transporter_gstin(table::area& tpt, std::string_view gstin, runtime::messages& m);

// The account cells of `ser_tax`: the code column and the name column it fills.
struct service_account {
  const char* code;
  const char* name;
};
inline constexpr service_account service_accounts[] = {
    {"acode", "aname"}, {"srcode", "srname"}, {"sccode", "scname"}, {"edcode", "edname"}};

// Writes an account's code and name into the current `ser_tax` row.
void take_service_account(table::area& ser, const service_account& c, const std::string& code,
                          const std::string& name);

}  // namespace vemo::setup
