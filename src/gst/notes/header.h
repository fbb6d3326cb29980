#pragma once
// The header checks of the sale-side note form, without windows: the number, the
// date against the year, the "SV" lock and the previous note, the party with its
// credit limit, the sale types offered and their checks against the party, the
// place of supply, the bill/cash letter, the rate list and the against-bill
// reference. Each check shows its own messages through the messages interface and
// tells whether the value is taken; the form only moves values and the focus.
//
// `srmst` is read by its tag imvrnum, the party's legs by acdtn and its bills by
// imccode; no scan of vou_trn or billmst.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/notes/note.h"
#include "gst/sales/header.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::gst::notes {

struct note_env {
  table::session& s;
  runtime::context& ctx;
  runtime::messages& msg;
  sale_note& note;
  base::date today = base::date::today();
  bool adding() const { return note.addmod == 1; }
};

// The row of srmst holding note `num` of `kind` (tag imvrnum); 0 when none.
uint32_t find_note(table::session& s, std::string_view kind, long num);
// The highest number of the kind + 1 (1 when there is none).
long next_note_number(table::session& s, std::string_view kind);

// The find dialog `findret`: true with srmst on note `num` of `kind`; otherwise
// srmst goes to the kind's last note and `last` holds its number (0: none).
bool find_number(table::session& s, std::string_view kind, long num, long& last);
inline constexpr const char* note_not_found = "Invoice Not Found";

// "CR.No.": refused when 0 or held by a note of the kind.
bool number_ok(note_env& e, long num);
// "Date": refused outside the year or inside the first "SV" lock row; warned after
// today; on a new note refused before the date of note num - 1 when it exists.
bool date_ok(note_env& e, base::date d, long num);
// Whether `d` lies in the period of the first "SV" row of `lock`.
bool date_locked(table::session& s, base::date d);
inline constexpr const char* data_locked = "Data Lock for This Period";

// What the party boxes show once a party is taken.
struct party_fill {
  std::string code, name, add1, add2, town, gstin;
  base::decimal balance;
  bool typed = false;  // the cash account: name, address, town and GSTIN typed
  std::string pos;     // the place of supply now in force
  std::string sltype;  // the sale type proposed (printset.old_sltype), else as it was
  std::string incl;    // incl_tax of that sale type, "N" when none
};
// The party on which actmst stands. `typed_name` is the name in the form (kept for
// the cash account); `sltype` and `pos` the Type and P.O.S boxes. False when the
// credit limit refuses it (add mode), with the account's balance rewritten.
bool party_ok(note_env& e, std::string_view typed_name, std::string_view sltype,
              std::string_view pos, party_fill& out);

// The GST types the "Invoice Type " list offers a party: for a party with a GSTIN
// the registered types of its scope (S: the company's state, C: another); every
// GST type otherwise.
std::vector<gst::sale_type> offered_types(table::session& s, const gst::party_facts& p,
                                          std::string_view org_gstin);
// The type's checks against the party (none for scope "O").
bool type_ok(note_env& e, const gst::sale_type& t, const gst::party_facts& p);
// The place of supply once a type is taken: on a new note the party's proposal
// (the company's own state for account "0001" and when nothing is found).
std::string pos_after_type(const note_env& e, const gst::party_facts& p, std::string_view pos);
// "P.O.S" left with a row of the list: checked against the type's scope (none for "O").
bool pos_ok(note_env& e, const gst::sale_type& t, std::string_view pos);

// "Bill/Cash": "B" or "C".
bool bill_cash_ok(note_env& e, std::string_view bc);

// A sale bill of the against-bill list.
struct party_bill {
  std::string kind, series;
  long num = 0;
  base::date date;
  base::decimal net;
  std::string shown;  // the list's row
};
// Every sale bill of the party in billmst (tag imccode), in stored order.
std::vector<party_bill> party_bills(table::session& s, std::string_view party);
// "Agt.Bno." of a chosen bill: kind and series without blanks, the number, and for a
// bill dated 01/04/2019 on "/" and `org_fy`.
std::string bill_reference(const party_bill& b, std::string_view org_fy);
// "Dt." of the against-bill: empty, or not after the note date.
bool bill_date_ok(note_env& e, base::date refdt, base::date note_date);

}  // namespace vemo::gst::notes
