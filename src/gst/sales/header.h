#pragma once
// The header checks of the GST sale form, without windows: the state and unit
// lists, the place-of-supply proposals, the sale types a kind offers a party,
// and the checks run when the number, book number, date, bill/cash, party,
// sale type and place of supply are left. Each check shows its own messages
// through the messages interface (alert or message box, as the field's rule
// says) and tells whether the value is taken; the form only moves values and
// the focus.
//
// Tables are read through the session: `billmst` as the form restricted it
// (kind and series), `actmst`, `invsetup`, `lock`, `vou_trn` and `printset`,
// each opened when it is not open. Sums are exact decimals and read by seek
// (acdtn, imagt, imccode), never by a scan of vou_trn or billmst.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/sales/bill.h"
#include "gst/sales/bills.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::gst {

// The GST state list of data/states.h, 39 rows "NN-Name"; code 26 has two rows.
const std::vector<std::string>& gst_states();
// The proforma form's state list of data/states.h: 38 rows, one row 26.
const std::vector<std::string>& pro_states();
// The sale list of data/units.h, 45 rows "CODE-NAME".
const std::vector<std::string>& uom_list();
// The first row whose first two characters are those of the trimmed `text`;
// empty when none (a text shorter than two characters matches none).
std::string state_row_by_code(std::string_view text);
// The row of what is typed in the State field, case ignored: by code, else the
// first row whose text or name starts with it, else by state_row_by_name.
std::string state_row_typed(std::string_view text);
// The row of a state name by data::state_of_name: the list's names, official
// and older names, misspellings and abbreviations, matched whole ("Orissa",
// "NCT of Delhi", "WB"); empty when the name is on no list.
std::string state_row_by_name(std::string_view name);

// What the header reads of a party.
struct party_facts {
  std::string code;   // am_code
  std::string gstin;  // am_gstin, trimmed
  std::string state;  // am_state, trimmed
};
party_facts party_of(const table::area& actmst);

// The place of supply proposed for a party: the row of its GSTIN's state code,
// or without GSTIN the row of its state name; for the cash account "0001", and
// for a party without GSTIN or state, the company's own state row. Empty for a
// state name on no list: the user picks the state from the list.
std::string proposed_pos(const party_facts& p, std::string_view org_gstin);

// A GST sale type as the header reads it.
struct sale_type {
  std::string code;    // sl_code, trimmed
  std::string name;    // sl_name, trimmed
  std::string inv_vr;  // "G", "U", "B", "O" or blank
  std::string sc;      // scope: "S" within the state, "C" inter-state, "O" outside India
  std::string incl;    // incl_tax
  uint32_t recno = 0;
};
sale_type sale_type_of(const table::area& invsetup);

// Whether `kind` is a proforma (F), quotation (Q) or sale order (D): their sale
// types are any GST type for a party without GSTIN, only a registered type's
// refusals apply, and no type gives "99-Other Country".
bool proforma_kind(std::string_view kind);

// Whether the pick list "Invoice Type " offers `t` for a bill of `kind` to `p`.
bool offered(std::string_view kind, const party_facts& p, std::string_view org_gstin,
             const sale_type& t);
// The offered GST types (`vatgst` "G") in table order.
std::vector<sale_type> offered_types(table::session& s, std::string_view kind, const party_facts& p,
                                     std::string_view org_gstin);
// The GST type of exactly that trimmed code, with invsetup on it; nullopt when none.
std::optional<sale_type> find_sale_type(table::session& s, std::string_view code);

// Everything a check works on.
struct header_env {
  table::session& s;
  runtime::context& ctx;
  runtime::messages& msg;
  sale_bill& bill;
  base::date today = base::date::today();
  doc_tables docs = sale_docs;  // the document's tables
  // The party steps of a sale bill. Off (a document that posts nothing): no
  // party nature, TCS, credit-limit, second-discount, old-sale-type or notepad
  // step; the place of supply is proposed only while adding and, when nothing
  // is found, kept (else the company's state); the cash memos totalled are the
  // party's of the kind in the document table.
  bool bill_party = true;
  bool adding() const { return bill.addmod == 1; }
};

// Number: refused when 0 or held by a bill of the kind and series.
bool number_ok(header_env& e, long num);
// Book number of kind M: refused when empty or held by another bill.
bool book_number_ok(header_env& e, std::string_view minv, long num);
// Date: refused outside the year, inside the sale lock period, or (new bill)
// before the bill one number below; a date after today is warned about. On a new
// bill the declared header members are blanked and the rate list set to
// printset.def_list (returned in `rate_list`).
bool date_ok(header_env& e, base::date d, long num, int* rate_list = nullptr);
// Bill/cash: B or C; for kinds other than G a cash memo with an empty party
// code puts the cash account into `pcode`.
bool bill_cash_ok(header_env& e, std::string_view bc, std::string& pcode);

// Party lookup: by short name (tag short), then the code padded with zeros;
// actmst stays on the account found. False when neither finds it (the form then
// opens the account list).
bool find_party(table::session& s, std::string_view text);

enum class party_outcome { taken, refused, back_two };
// What the party fields show once a party is taken.
struct party_fill {
  std::string code, name, add1, add2, town, gstin;
  base::decimal balance;
  bool locked = true;    // false for the cash account: its fields are typed
  std::string pos;       // the place of supply now in force
  bool ask_pos = false;  // the party's state is on no list: pos is empty, to be picked
  bool cash_bill_shown = false;
  base::decimal cash_bill;  // the party's cash memos, when shown
  bool custinfo = false;    // am_ms "D": the customer details dialog opens
  bool notepad = false;     // the party notepad opens
  bool expinfo = false;     // kind P: the export details dialog opens
};
// The checks of the party field on the account actmst stands on (its nature, the
// registered or unregistered bill, the cash account on a credit bill, the credit
// limit), with the bill/cash letter and the place of supply in the form, and the
// fields and place of supply shown for it. On a new bill the proposals go into
// bill.header (IM_DISC, IM_DISC1, IM_AGCODE, and IM_SLTYPE when
// printset.old_sltype is "Y" and none is chosen yet). `typed_name` is the name in
// the form (kept for the cash account).
party_outcome party_ok(header_env& e, std::string_view bc, std::string_view pos,
                       std::string_view typed_name, party_fill& out);

// The credit limit of the party actmst stands on (`am_crlimit` not 0): a ledger
// balance above it is shown in a message box and stored with its side in
// `am_clbal` and `am_cldc` by the posting's balance update; false then. actmst keeps its row.
bool credit_limit_ok(header_env& e, table::area& act, std::string_view code);

// A chosen sale type against the party's GSTIN and state; a refusal is shown in a
// message box.
bool sale_type_ok(header_env& e, const sale_type& t, const party_facts& p);
// The place of supply after a sale type is taken: the party's proposal on a new
// bill, "97-Other Territory" for an export bill or a type outside India on a new
// bill, and "99-Other Country" for an export bill or a type of inv_vr "O" in any mode.
std::string pos_after_type(const header_env& e, const sale_type& t, const party_facts& p,
                           std::string_view pos);
// Place of supply left with `pos` (already a row of the list): checked against the type.
bool pos_ok(header_env& e, const sale_type& t, std::string_view pos);

// Agent lookup: the trimmed code padded with zeros to four characters, by code
// (tag agt_code); agtmst stays on it. False when empty or not found (the form then
// opens the agent pick list, or `agentlst` in the member mode).
bool find_agent(table::session& s, std::string_view text);
// What the agent fields show once an agent is taken.
struct agent_fill {
  std::string code, name;   // agt_code; trimmed agt_name, a blank, trimmed qmc_regno
  bool commission = false;  // a new bill: the commission proposed is `comm`
  base::decimal comm;
  std::string limit_line;  // the member mode's "Monthly Limit : ..." line
};
// The checks of the agent field on the agent agtmst stands on, for a bill dated
// `d`. In the member mode (printset.qmc "Y") the member's billed net amount in the
// month (bills of the kind and series, not cancelled, by seek on imagt) must stay
// within qmc_limit: else "over Limit Member " and refused. bill.lmt keeps the used
// amount on a new bill, 0 when modifying.
bool agent_ok(header_env& e, base::date d, agent_fill& out);

// The party's ledger balance: am_obal + debit legs - credit legs, by seek on acdtn.
base::decimal ledger_balance(table::session& s, std::string_view code, const base::decimal& obal);
// That balance stored into the party's am_clbal and am_cldc by the document
// posting's balance update, under its hold; `act` (actmst) keeps its row and order.
void store_ledger_balance(table::session& s, table::area& act, std::string_view code);
// The total im_net_amt of the party's cash memos among the bills of the kind
// and series, or of every kind with `all_kinds` (seek on imccode), in `table`.
base::decimal cash_bill_total(table::session& s, std::string_view code, std::string_view kind,
                              std::string_view series, bool all_kinds,
                              const char* table = "billmst");

}  // namespace vemo::gst
