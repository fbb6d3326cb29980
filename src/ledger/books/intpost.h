#pragma once
// The interest chart's vouchers, dated on the chart date: the interest journal
// (each charted account credited with its interest, the interest account of the
// kind debited) and the TDS journal (each account debited with its TDS, surcharge
// and cess, the TDS payable account credited). Each voucher, its pairs and its
// header, is one run of the one document posting, whole or not at all; its number
// is drawn under that posting's hold: the date's highest "JV" + 1 for the
// interest, the date's highest of any type + 1 for the TDS (9999 left out). The
// accounts touched are brought up to date by its updtbal. Refused, each with its
// message, while the book-closing journal exists, on a locked date and without
// the account of the setup; an account that already holds such a leg on the date
// is passed over with its message.
#include <string>
#include <vector>

#include "ledger/books/inttchart.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* chart_locked1 = "Data is locked for This Date ";
inline constexpr const char* chart_locked2 = "Interest Voucher Can not Posted ";
inline constexpr const char* partner_ac_empty =
    "Interest to Partner A/c Empty in Parameter Setup Module ";
inline constexpr const char* depositor_ac_empty =
    "Interest to Depositor A/c Empty in Parameter Setup Module ";
inline constexpr const char* tds_ac_empty = "TDS Paybale A/c Empty in Parameter Setup Module ";
inline constexpr const char* specify_ac = "  Please Specify Interest A/c ";
inline constexpr const char* interest_posted = "There is Aleady INTEREST Voucher Posted in This Date ";
inline constexpr const char* tds_posted = "There is Aleady TDS Voucher Posted in This Date ";
inline constexpr const char* delete_first = "First Delete Voucher Than it will Post ";
// Voucher entry's refusal while the books are closed.
inline constexpr const char* chart_closed1 = "It Seen You Have Post Book Closed Entry";
inline constexpr const char* chart_closed2 = "First Delete Book Closed Entry Then Add New Voucher";

// What a posting wrote: its number and the pairs of legs (0: nothing written).
struct chart_voucher {
  long long number = 0;
  size_t pairs = 0;
};

// postint: the interest voucher of `rows` (their interest above 0).
chart_voucher post_interest(table::session& s, const runtime::context& ctx, runtime::messages& m,
                            const chart_options& o, const std::vector<chart_row>& rows,
                            table::filesystem& fs = table::disk());
// posttds: the TDS voucher of `rows` (their TDS above 0).
chart_voucher post_tds(table::session& s, const runtime::context& ctx, runtime::messages& m,
                       const chart_options& o, const std::vector<chart_row>& rows,
                       table::filesystem& fs = table::disk());

}  // namespace vemo::ledger::books
