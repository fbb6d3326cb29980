#pragma once
// The steps of the schema levels that fill columns from other data. Each works on
// the tables of the open year through the session and leaves none of them open.
#include <string>
#include <string_view>

#include "data/schema/ladder.h"

namespace vemo::data {

// billdata: every line whose older `id_bag` is above 0 gets id_bags = id_bag.
void bag_count(upgrade& u);
// items: appends the placeholder item "a.<<CREATE NEW ITEMS>>" unless an item's
// trimmed description begins with a lower-case "a". Its code is the next by the
// code rule (account_code.h); throws table_error when 9999 is taken.
void placeholder_item(upgrade& u);
// actmst: am_cldc "CR" for a closing balance below 0, "DR" above 0, blank at 0.
void balance_side(upgrade& u);
// items: an older text item_pack (the unit) goes to item_unit, and item_pack
// becomes N(10,3); a numeric item_pack of another width is only changed.
void packing_change(upgrade& u);
// printset, once `service` is added: service "Y" when billmst holds a bill of kind
// "S", else "N"; and `export` added with "Y" when it holds one of kind "E", else
// "N". An `export` already present keeps its value.
void service_export(upgrade& u);
// billmst: when printset's kostel is "Y" and an older `im_agt` exists, every bill
// with an agent in im_agt carries it in im_agcode.
void agent_carry_over(upgrade& u);
// The purchase numbers of chkpno, once vou_pno is there.
void purchase_numbers(upgrade& u);
// purmst: im_pbdt = im_date on every row.
void purchase_bill_dates(upgrade& u);
// actmst: gst_rc "R" on every account with a GSTIN.
void reverse_charge_mark(upgrade& u);
// printset: eway "N" and the names of the first three printed copies.
void eway_copy_names(upgrade& u);
// printset: col_disc "N".
void discount_column_off(upgrade& u);
// billmst: the place of supply im_pos of the bills present: the party's state
// code (from the first two digits of its GSTIN, else from its state name), a
// hyphen and the party's trimmed state name. Bills of the cash account "0001",
// of a party not in actmst, or of a party whose state is not known stay blank.
void place_of_supply(upgrade& u);

// purmst: im_bno = the trimmed series im_psr followed by im_num in digits, every row.
void purchase_bill_numbers(upgrade& u);
// purdata: id_bno likewise from id_psr and id_num.
void purchase_line_bill_numbers(upgrade& u);
// actmst: pltype of each supplier = im_sltype of its last purchase in record order
// (purchases of the cash account "0001" left out); the first account of a code takes it.
void supplier_purchase_type(upgrade& u);
// invsetup: predet of every sale type = in_prefix of printset, when that is not empty.
void sale_type_prefix(upgrade& u);

// audit: doc_dt = ent_dt on every row.
void audit_document_dates(upgrade& u);
// actmst: am_ptynew = am_name without blanks, ".", "&", "\\" and "/"; items:
// desc_new likewise from item_desc.
void account_search_keys(upgrade& u);
void item_search_keys(upgrade& u);
// setup2: tdssgst, tdscgst and tdsigst, each added with the code of a new account
// "SGST-TDS PAYABLE" (CGST, IGST), nature "0603" Sundry Payables, numbered by
// the account code rule (account_code.h). The column and its code are written together, and the account
// is appended when actmst lacks the code that setup2 names, so a level run again
// after a stop appends each account once.
void gst_tds_accounts(upgrade& u);
// items: the rates before the change of 22/09/2025, copied from the current ones.
void previous_sgst(upgrade& u);
void previous_cgst(upgrade& u);
void previous_igst(upgrade& u);
void previous_adl_tax(upgrade& u);

// The GST state code ("07") of a party: the first two characters of its GSTIN
// when they are digits, else the code of its state name; empty when neither says.
std::string party_state_code(std::string_view gstin, std::string_view state_name);

}  // namespace vemo::data
