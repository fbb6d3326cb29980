#pragma once
// The header checks of the VAT sale bill, without windows: what the number,
// date, bill/cash, party, sale type and agent fields check and fill when they
// are left. Each check shows its own messages through the messages interface
// (the message form or a message box, as the field's rule says) and tells
// whether the value is taken; the form moves the values and the focus. The
// lookups shared with the GST sale (party by short name or code, agent by code,
// ledger balance, cash memo total, credit limit) are gst/sales/header.h's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/sales/header.h"
#include "table/session.h"

namespace vemo::vat {

using gst::header_env;
using gst::party_outcome;

// Number: refused when 0 or held by a bill of the kind (and series when on),
// found through e.docs.
using gst::number_ok;

// What the date's Add steps leave to the form.
struct date_reset {
  bool reset = false;   // the totals, transport and rate list are reset
  int rate_list = 0;    // printset.def_list
  bool cash_memo = false;  // kind C with no earlier bill/cash: the field takes "C"
};
// Date: refused outside the year or inside the first "SV" lock (both ends
// included); a date after `e.today` and, on a new bill, one before that of the
// number below are warned about (the latter twice). On a new bill whose party
// is not taken yet (`party_taken` false) the header record is blanked (with
// every column of billmst) and `out` tells the resets.
bool date_ok(header_env& e, base::date d, long num, bool party_taken, date_reset* out = nullptr);

// Bill/cash: "B" or "C"; on R or S a cash memo with an empty party code takes
// the cash account "0001".
bool bill_cash_ok(header_env& e, std::string_view bc, std::string& pcode);

// The message of the TIN rules for a party on a bill of `kind`, and whether the
// party stays refused.
struct tin_message {
  std::string text;
  bool refused = true;
};
std::optional<tin_message> tin_rule(std::string_view kind, std::string_view party_tin,
                                    std::string_view org_tin, bool allow_ret);

// What the party fields show once a party is taken.
struct party_fill {
  std::string code, name, add1, add2, town, tin;
  base::decimal balance;
  bool locked = true;  // false for the cash account: name, addresses, town, TIN typed
  // Adding: the party's list discount, bill discount and agent.
  bool proposals = false;
  base::decimal list_disc, bill_disc;
  std::string agcode, agname;
  std::string sltype;  // printset.old_sltype "Y" and no type yet: the party's type
  bool custinfo = false;  // am_ms "D"
  bool expinfo = false;   // kind E
  bool chl_import = false;
  bool cash_bill_shown = false;
  base::decimal cash_bill;
};
// The checks of the party field on the account actmst stands on, with the
// bill/cash letter, the name typed (kept for the cash account), the stored
// bill's address (the cash account's fields on a bill being changed) and the
// sale type in the form.
party_outcome party_ok(header_env& e, std::string_view bc, std::string_view typed_name,
                       std::string_view sltype, party_fill& out);

// The kinds of sale type (`inv_vr`) a bill of `kind` offers; empty: every type.
std::vector<std::string> offered_kinds(std::string_view kind);
// A sale type as the header shows it.
struct sale_type {
  std::string code, name, incl;
  base::decimal tax, sur;
  uint32_t recno = 0;
  bool gst = false;  // a GST sale type (vatgst "G"), refused on a VAT bill
};
// The type of exactly that trimmed code, with invsetup on it (filter cleared).
std::optional<sale_type> find_sale_type(table::session& s, std::string_view code);
// The types the pick list "Invoice Type " offers a bill of `kind`, in table
// order; no GST type.
std::vector<sale_type> offered_types(table::session& s, std::string_view kind);
// The tax-rate text: the rate 5 wide with 2 decimals, then "+" and the surcharge
// the same way when it is not 0 (" 4.00", "12.50+10.00").
std::string rate_text(const base::decimal& tax, const base::decimal& sur);

// A VAT bill's sale type refusals: a GST type, and no type to offer.
inline constexpr const char* gst_type_on_vat_bill =
    "GST Sale Type Not Allowed in VAT Bill: Choose a VAT Sale Type";
inline constexpr const char* no_vat_sale_type =
    "No VAT Sale Type for this Bill: Add One by \"M. Invoice Setup\" of the Vat -Module";

// The collection days of the list, in order.
const std::vector<std::string>& collection_days();

}  // namespace vemo::vat
