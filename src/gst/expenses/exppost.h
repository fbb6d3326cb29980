#pragma once
// The rows of `gstexp` and the posting of an inward expense bill.
//
// gstexp has no tag: the highest serial, a serial's row, the list and the find
// read it in table order. A bill's voucher is found from its stored row: the party
// leg (the cash leg on "0001" for a cash bill) by tag acdtn on the account, the
// voucher date and "GX", taken when its vou_ano is the serial; then the voucher's
// rows by its date, type and number.
//
// Save and delete go through the one document posting (ledger/document.h) as one
// whole: the row of gstexp, the removal of the old voucher, the new voucher (a
// "CV" for a cash bill, a "JV" for a credit bill, every leg tagged "GX" with the
// serial in vou_ano) with its header, and am_hsn, am_gstrt and am_lc of line 1's
// expense account; then updtbal over the accounts touched. The serial of an added
// bill (highest + 1) and the voucher number (the date's highest + 1) are drawn
// under the posting's locks, where an added bill's invoice number and party are
// checked again. A tax row, cess row or round-off account that a leg needs and the
// setup lacks refuses the save before the first write (base::failure naming it).
#include <cstdint>
#include <string>
#include <vector>

#include "gst/expenses/expense.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::gst::expenses {

// gstexp under its name, opened shared; a year folder without one gets an empty
// table of gstexp_layout() beside vou_trn first.
table::area& open_gstexp(table::session& s, table::filesystem& fs = table::disk());

// The highest serial among the rows (0 when none).
long highest_serial(table::area& gstexp);
// The first row of the serial in table order; 0 when none.
uint32_t row_of_serial(table::area& gstexp, long sno);
// The first row whose invoice number is `inv` (trailing blanks ignored, letters as
// typed); 0 when none.
uint32_t find_invoice(table::area& gstexp, std::string_view inv);
// A line of the list "List of Inward GST Expenses" for the current row:
// "07/06/2024 !     1!A-123           !SUPPLIER ...!     1180.00".
std::string list_line(const table::area& gstexp);
// The rows that are not deleted, in table order.
std::vector<uint32_t> bill_rows(table::area& gstexp);

inline constexpr const char* bill_undone =
    "The bill was not saved; the books are as they were before.";
inline constexpr const char* bill_undone_later =
    "The bill was not saved; it is undone when this year is opened again.";
inline constexpr const char* bill_gone = "This bill is no longer in the books.";
inline constexpr const char* delete_question = "Are You Sure to DELETE Entry";

enum class save_mode { add = 1, edit = 2, erase = 3 };

struct saved_bill {
  bool saved = false;  // false: a check of Save refused (told through alert)
  long sno = 0;        // the serial saved under
  uint32_t row = 0;    // its row of gstexp
};

// Save of the bill on screen (`sno`: the serial shown; drawn again on add): the
// checks of Save, each refusal told through alert, "Enter GST AMOUNT" told and
// passed; then the posting. Throws base::failure when the posting refuses or fails.
// An edit or delete is refused when the serial's row is no longer the row `shown`
// (nothing shown: not checked).
saved_bill save_bill(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                     save_mode mode, long sno, const table::row& bill,
                     const ledger::shown_row& shown = {}, table::filesystem& fs = table::disk());
// Removes the voucher of the serial's bill and its row; a bill whose voucher is
// gone loses its row alone.
void delete_bill(table::session& s, const runtime::context& ctx, long sno,
                 const ledger::shown_row& shown = {}, table::filesystem& fs = table::disk());

}  // namespace vemo::gst::expenses
