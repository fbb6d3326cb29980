#pragma once
// The posting of a sale-side note: stores the note of `note` with its lines from
// the cursor `lines` by the save mode `note.addmod` (1 add, 2 modify, 3 delete,
// 7 cancel) as one whole posting through the ledger's one document posting:
// header row in srmst, lines in srdata, stock rows in mr_trn, one "SR" voucher,
// item totals and the audit row are written all or not at all, also across a
// killed process; then updtbal and, in a company that keeps stock, updtstk.
//
// Refused before the first write, with base::failure naming the fault: a net amount
// of 0 (to a user without the delete right "You Are Not Authorised to Elimiate
// This Bill"), a date outside the year or in the "SV" lock, a sale type not in the
// setup, a GST sale row, cess or charge account that is missing, a value too wide
// for its column. On success note.header's IM_NUM holds the number saved under
// (another user's note of the number meanwhile: the kind's highest + 1), and srmst
// stands on the saved header row.
#include <optional>
#include <string>

#include "gst/notes/note.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::notes {

inline constexpr const char* not_authorised = "You Are Not Authorised to Elimiate This Bill";
inline constexpr const char* zero_net = "Net Amount is 0: the note is not saved.";

// The voucher of stored note `num` of `kind` ("Print Voucher"): the number, date and
// type of its first "SR" leg (tag sbillno); nullopt when it has none.
std::optional<ledger::voucher_key> note_voucher(table::session& s, const std::string& kind,
                                                long long num);

// `lines` holds the note's lines for an add and a modify (the entry form's tmpbill);
// a delete or cancel takes none.
void crpost2(table::session& s, runtime::context& ctx, sale_note& note, table::area* lines,
             table::filesystem& fs = table::disk());

}  // namespace vemo::gst::notes
