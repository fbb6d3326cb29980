#pragma once
// The header checks of the purchase-side note form `gstdnote`, without windows:
// the note number and its proposal, the date against the year and the "PV" lock,
// the bill/cash letter, the supplier with the type and place of supply it
// proposes, the purchase types and their checks against the supplier, the state
// list of the form, the two bill dates, the posting-head switch and the check of
// the lines at saving. Each check shows its own messages and tells whether the
// value is taken; the form only moves values and the focus.
//
// `prmst` is read by its tag imvrnum; no scan of it.
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/notes/debit_note.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

struct debit_env {
  table::session& s;
  runtime::context& ctx;
  runtime::messages& msg;
  purchase_note& note;
  base::date today = base::date::today();
  bool adding() const { return note.addmod == 1; }
};

inline constexpr const char* debit_number_taken = "This Sr.No. Already Entered ";
inline constexpr const char* debit_cancelled = "This NOTE CANCEL HENCE NO MODIFICATION CAN DONE";
inline constexpr const char* debit_lock = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* debit_out_of_year = "Date is Out of Financial Year";

// The row of prmst holding note `num` of `kind` (tag imvrnum); 0 when none.
uint32_t find_debit(table::session& s, std::string_view kind, long long num);
// The highest number of the kind letter + 1 (1 when there is none); the older
// purchase returns of kind "D" count.
long long next_debit_number(table::session& s, std::string_view kind);
// The rows of the kind in number order (paging).
std::vector<uint32_t> debit_rows(table::session& s, std::string_view kind);
// The date Add proposes: today, or the year's last date when today is later.
base::date proposed_debit_date(const runtime::context& ctx, base::date today);

// "Sr.No.": 0 refused; in add mode a number the kind holds refused.
bool debit_number_ok(debit_env& e, long long num);
// Whether `d` lies in the period of the first "PV" row of `lock`.
bool debit_locked(table::session& s, base::date d);
// "Vouch.Dt.": refused outside the year or inside the "PV" lock (through alert).
bool debit_date_ok(debit_env& e, base::date d);
// "Bill/Cash": "B" or "C".
bool debit_bill_cash_ok(debit_env& e, std::string_view bc);
// "Dt." of "Agt.Bno.": empty or not after the note date; "Dt." of "Party Cr.no.":
// a later date is warned about and taken.
bool against_bill_date_ok(debit_env& e, base::date refdt, base::date note_date);
void party_note_date(debit_env& e, base::date pcrdt, base::date note_date);
// "Oth Col. Y/N": "Y", "N" or blank.
bool debit_oth_col_ok(debit_env& e, std::string_view v);

// What the supplier boxes show once a party is taken (actmst on its row).
struct supplier_fill {
  std::string code, name, add1, add2, town, gstin;
  base::decimal balance;
  bool typed = false;  // the cash account: name, address, town and GSTIN typed
  std::string sltype;  // the type proposed (pltype, else PSR or PCR by state)
  std::string pos;     // the place of supply proposed, else as it was
};
// `typed_name` is the name box (kept for the cash account); `stored` the stored
// cash note's address and town (add1, add2, town), empty for a new note.
supplier_fill supplier_of(debit_env& e, std::string_view typed_name, std::string_view sltype,
                          std::string_view pos, const supplier_fill& stored = {});

// The reverse-charge flag once type `code` is taken: "N" for the registered types
// but PCC, unchanged otherwise.
std::string reverse_after_type(std::string_view code, std::string_view flag);
// The refusal of a type chosen from the list for the supplier (empty: taken).
std::string debit_type_refusal(std::string_view code, std::string_view gstin,
                               std::string_view org_gstin);

// The state list of the form, and the row of a box's text by its first two
// characters (empty when none: the list opens).
std::vector<std::string> debit_states();
std::string debit_state_row(std::string_view text);

// "F3 Save" on the lines: without posting heads the heads are cleared; with them
// the lines of quantity 0 go and a line without its head refuses the save
// ("Enter All Account Head").
bool debit_lines_ok(debit_env& e, table::area& lines, bool oth_col);

}  // namespace vemo::gst::notes
