#pragma once
// Book closing without windows: the closing journal 9999, its legs tagged "AT",
// written (Proceed) and removed (Delete) each as one run of the one document
// posting, so a failure or a kill leaves the journal whole or absent. The amounts
// of stock, profit shares and gross profit are those the last run of the final
// accounts left in am_dummy and setup.gpamt.
#include <string>
#include <vector>

#include "base/date.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::finals {

struct closing_outcome {
  std::string stopped;                // a message that stopped it before any write
  std::vector<std::string> warnings;  // told, the closing goes on
  size_t legs = 0;                    // legs written
};

// Proceed: removes any closing journal (of any date) and writes the one of `day`.
closing_outcome close_books(table::session& s, const runtime::context& ctx, base::date day,
                            table::filesystem& fs = table::disk());
// Delete: removes every closing journal and clears any other "AT" tag.
void reopen_books(table::session& s, const runtime::context& ctx,
                  table::filesystem& fs = table::disk());
// Whether a leg tagged "AT" exists.
bool books_closed(table::session& s, table::filesystem& fs = table::disk());

inline constexpr const char* pl_undefined = "Profit & Loss A/c Not Defined in Setup ";
inline constexpr const char* td_undefined = "Trading A/c Not Defined in Setup ";
inline constexpr const char* no_depr = "Depriciation Voucher Still not Posted";
inline constexpr const char* no_interest = "Interest Voucher not Posted ";
inline constexpr const char* closed_done = "Book Closeing Completed";
inline constexpr const char* deleting = "Book Closing Entries Deleting ..... ";
inline constexpr const char* deleted_done = "Completed.....";
inline constexpr const char* out_of_year = "Date is out of financial Year";

}  // namespace vemo::ledger::finals
