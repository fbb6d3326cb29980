#pragma once
// The debit note posting (VAT purchase return): stores a return of kind "D" and
// type "PST", "PIS" or "TPD" by the save mode (1 add, 2 modify, 3 delete) as one
// whole posting through the ledger's journal: header `prmst`, lines `prdata` from
// the cursor `purtmp`, outward stock rows `mr_trn` (when the company keeps stock),
// item totals, and one "PR" voucher that debits the party (or cash) and credits the
// purchase, VAT and charge accounts; `im_ok` comes last. A modified return is
// removed and written again under a new voucher number of its date.
//
// The number of a new return is the highest `im_num` of every `prmst` row plus
// one. Under prmst's append lock a proposed number taken meanwhile is drawn again
// and a typed one is refused. The stored rows are found by tags: the header by
// `imvrnum`, lines by `idacnum`, stock rows by `mrrfvrty`, legs by `supbill`, the
// voucher header by `vmdtypno`. Before the first write every value is checked
// against its column, every leg for its account and the voucher for its balance;
// a failure throws base::failure with the user's message and writes nothing.
#include <string>

#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/purchases/purpost2.h"
#include "vat/purchases/totals.h"

namespace vemo::vat::purchases {

struct return_save {
  int addmod = 1;
  table::row header;      // prmst values by upper-case column (IM_VR, IM_NUM, IM_DATE, ...)
  bool proposed = false;  // IM_NUM is the form's proposal: drawn again when taken meanwhile
  totals_fields totals;
  totals_info info;  // transport, GR number and date, note (im_note)
  ledger::shown_row shown;  // the stored header shown (purchase_save::shown)
};

inline constexpr const char* return_zero_net = "Net Amount is 0: the debit note was not saved.";
inline constexpr const char* return_number_taken = "This Sr.No. Already Entered ";
inline constexpr const char* return_gone = "This debit note is no longer in the books.";
inline constexpr const char* return_undone =
    "The debit note was not saved; the books are as they were before.";
inline constexpr const char* return_undone_later =
    "The debit note was not saved; it is undone when this year is opened again.";

// A row of the return form: kind "D" and type "PST", "PIS" or "TPD".
bool own_return(const table::area& pr);
// The number a new return takes: the highest `im_num` of every prmst row + 1.
long long next_return_number(table::area& pr);

void prpost2(table::session& s, runtime::context& ctx, return_save& r,
             table::filesystem& fs = table::disk());

}  // namespace vemo::vat::purchases
