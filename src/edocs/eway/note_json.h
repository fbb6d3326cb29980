#pragma once
// The note option of the e-way bill JSON (edocs/eway/document.h): the e-way
// bill of a sale credit or debit note and of a purchase debit note, made from
// the note's own values and written by eway_json.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "edocs/einvoice/json_text.h"
#include "edocs/eway/document.h"

namespace vemo::edocs {

// A sale note as `srmst` and its lines (`tmpbill` or `srdata`) hold it, with
// its sale type (`sc`, `incl_tax`, `igst_yn` of `invsetup`).
struct sale_note_line {
  std::string iname, hsn, unit;
  base::decimal qty, rate, amt, tax, taxamt, schgper;
};
struct sale_note {
  std::string kind;  // "C" credit, "D" debit
  base::date date;
  std::string sc, igst_yn;
  bool incl = false;
  std::string account_gstin;
  base::decimal txb_amt, taxamt, schg_amt, tcsamt, postage, ro, frtamt, net_amt;
  std::vector<sale_note_line> lines;
};

// The source of a sale note's JSON. Totals: the lines' amounts and taxes (the
// note's taxable and tax amounts when its rates include tax); the other value
// TCS + postage + round-off + freight. A line's rates from its total rate: the
// halves within the state, the whole between states, none outside India; a
// line's taxable amount the amount less the tax it includes.
eway_source sale_note_source(const sale_note& n, const eway_company& c, const eway_details& d,
                             const std::string& desc, const std::string& act_from);

// The checks of the sale note's e-way form, in their order; the distance is
// tested only for the upload file. PINs and the distance take digits only.
eway_checked check_sale_note(const eway_source& src, eway_variant v);

// The sale note form's state lists: the fields' ("25-Daman & Diu", "99-OTHER
// COUNTRIES" last) and the opening one ("26-Daman & Diu", "36-Telengana",
// "99-Other Countries").
const std::vector<std::string>& note_state_list(bool opening = false);

// A purchase debit note as `prmst`, the party's and ship-to account and the
// note's lines (`purtmp` or `prdata`) hold it.
struct purchase_note_line {
  std::string iname, hsn;
  base::decimal qty, amt, psgamt, pcgamt, pigamt, pagamt, psgrt, pigrt, pagrt;
};
struct purchase_note {
  base::date date;
  std::string account_gstin, account_name;
  bool ship_account = false;  // `im_supcd` names an account
  base::decimal net_amt;
  std::vector<purchase_note_line> lines;
};

// The source of a purchase note's JSON: the company the consignor (its place
// `org_place`), the party the consignee, the address block of the ship-to
// account or of the party, the lines' stored taxes summed, "OthValue" 0, the
// lines' own rates. `c.add3` is the company's place.
eway_source purchase_note_source(const purchase_note& n, const eway_company& c,
                                 const eway_details& d, const std::string& desc);

// The party's checks of the purchase note's e-way form, before the party's
// distance and PIN are stored; an empty distance is "0" for the request body.
eway_checked check_purchase_party(const eway_details& d, eway_variant v);
// The company's, after them.
eway_checked check_purchase_company(const eway_company& c);

// The purchase note form's state lists: the party's ("97-Other Territory"
// last), the ship-to's ("36-Telangana", "96-OTHER COUNTRIES" after 97) and the
// opening one ("26-Daman & Diu" for "25-Daman & Diu").
enum class purchase_states { party, ship, opening };
const std::vector<std::string>& purchase_state_list(purchase_states which);

// --- used by eway_json
// "subSupplyType": 8 for a purchase note; for a sale credit note (goods coming
// in) 8 with a description and 7 without; a sale debit note's 3 outside India,
// else 1.
std::string note_sub_supply(const eway_note& n);
// "toPincode", "toStateCode" and the actual to-state of a note.
void note_destination(json_text& j, const eway_note& n, const eway_details& e, const char* act_to);

}  // namespace vemo::edocs
