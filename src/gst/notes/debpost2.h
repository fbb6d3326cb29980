#pragma once
// The posting of a purchase-side note: stores the note of `note` with its lines
// from the cursor `lines` (the entry form's purtmp) by the save mode
// `note.addmod` (1 add, 2 modify, 3 delete, 7 cancel) as one whole posting through
// the ledger's one document posting: the header row in prmst, lines in prdata,
// stock rows in mr_trn ("O" for a debit note, "I" for a credit note), one "DN"
// voucher, item totals, the party's pltype and the audit row are written all or
// not at all, also across a killed process; im_ok comes last; then updtbal and,
// in a company that keeps stock, updtstk.
//
// Refused before the first write, with base::failure naming the fault: a net
// amount of 0 (add, modify), a date outside the year or in the "PV" lock (the
// note's date; for a modify, delete or cancel also the stored one), a cancelled
// note, a number of the kind already stored ("This Sr.No. Already Entered "), an
// unknown purchase type, a rate without its GST purchase row, an account a leg
// needs that is not set (pursetup, cess, extra cess, freight GST, the
// reverse-charge account `rev_tax` of setup), a value too wide for its column.
// A delete or cancel of a note whose stored net amount is 0 does nothing and
// returns false. On success prmst stands on the header row written (a delete: as
// it was).
#include <optional>
#include <string>

#include "gst/notes/debit_note.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::notes {

inline constexpr const char* debit_zero_net = "Net Amount is 0: the note is not saved.";
inline constexpr const char* no_purchase_row = "Purchase A/c Not Found in GST Setup ";

// The voucher of stored note `num` of `kind`: the first "DN" leg of the note (tag
// sbillno, checked by vou_pno); nullopt when it has none.
std::optional<ledger::voucher_key> debit_voucher(table::session& s, const std::string& kind,
                                                 long long num);

bool debpost2(table::session& s, runtime::context& ctx, purchase_note& note, table::area* lines,
              table::filesystem& fs = table::disk());

}  // namespace vemo::gst::notes
