#pragma once
// The e-way bill JSON of a sale invoice, in its two variants from one bill
// object: the portal's upload file ({"version":"1.0.0621","billLists":[bill]},
// the bill starting with "userGstin") and the provider's request body (the bill
// alone, three keys named otherwise and Part B filled otherwise). Texts are
// UTF-8, JSON-escaped; PINs and the distance are numbers without leading zeros,
// the transport mode a string "1" to "4", the cess rate a number. An item's
// description is its name when it has none, its unit "OTH" when it has none;
// freight and packing items are named "FREIGHT" and "PACKING". Empty second
// address lines and places are left out. Charges with GST follow the lines; a
// negative one is no item: with its tax it is a rebate on the lines of its rate
// as in the e-invoice (rebate.h), without it part of the other value. An
// exempted or zero-rated sale declares no tax, as it writes no rate; an abated
// sale type the lines' own tax. What the bill holds beyond the declared values
// and taxes goes into the other value, so that values, taxes and other value sum
// to the invoice value: the net, with a reverse-charge bill's tax on its lines.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::edocs {

enum class eway_variant { upload, request };

struct eway_details {
  std::string doc_no;
  int trans = 1;  // 1 regular, 2 bill to - ship to, 3 bill from - dispatch from, 4 both
  std::string party_gstin, party_name, addr1, addr2, place, party_state, party_pin;
  std::string ship_state, ship_pin;
  std::string dsp_addr, dsp_place, dsp_state, dsp_pin;
  int mode = 1;  // 1 road, 2 rail, 3 air, 4 ship
  std::string tpt_name, tpt_gstin, grno;
  base::date grdt;
  std::string vehicle, distance;
};

struct eway_company {
  std::string gstin, name, add1, add2, add3, pin, state;
};

struct eway_header {
  base::date date;
  base::decimal net_amt, packing, pk_gstrt, pk_gsttax, frtamt, frt_gstrt, frt_gsttax;
  base::decimal tcsamt, postage, ro;
};

struct eway_line {
  std::string iname, idesc, hsn, unit;
  base::decimal qty, rate, taxable, sgstrt, cgstrt, igstrt, sgstamt, cgstamt, igstamt, agstrt,
      agstamt;
};

// The note option (sale credit and debit notes; purchase debit notes): the
// totals are the lines' own (no regrouping, no charge items), the lines carry
// their rates, "subSupplyDesc" and "docType" follow the description, "toPincode"
// comes before "toStateCode", "transMode" before "transDistance".
struct eway_note {
  bool purchase = false;
  std::string kind;           // "C" or "D" of a sale note
  std::string sc;             // the sale type's scope: "S", "C", "O" or blank
  std::string desc;           // the description
  std::string act_from;       // the actual from-state; empty: the company's
  std::string account_gstin;  // the party account's GSTIN ("toGstin")
  bool ship_account = false;  // a purchase note naming a ship-to account
  base::decimal total, tax, cess;
  base::decimal sgst, cgst, igst;  // a purchase note's stored sums
};

// The challan option (kinds G, J, R): supply and sub-supply types by kind, "CHL",
// the description, no trade names, addresses or places, the tax sum of the lines
// split or put to IGST by the stored place of supply, every rate 0, "OthValue" 0,
// "totInvValue" the net plus the tax, 97 and 99 written as 99, every Part B key.
struct eway_challan {
  std::string kind, desc;
  std::string pos;       // the challan's stored place of supply
  std::string act_from;  // the actual from-state; empty: the company's
  base::decimal tax;     // the lines' tax sum
};

struct eway_source {
  eway_company company;
  eway_header header;
  bool outside = false;  // the sale type's `sc` is "O"
  std::string igst_yn;   // "E" exempted and "N" export without IGST write no rates
  bool rev_chg = false;  // the sale type's reverse charge: the tax is the recipient's
  base::decimal abate;   // the sale type's abatement % of the lines' tax
  eway_details details;
  std::vector<eway_line> lines;
  std::optional<eway_note> note;
  std::optional<eway_challan> challan;
};

// The checks of the e-way form before a file is written: the first stop message
// (empty when none) and the warnings on the way. Both variants run them.
struct eway_checked {
  std::vector<std::string> notices;
  std::string stop;
};
eway_checked check_eway(const eway_source& src);

// The e-way form's state list, "NN-Name" (39 rows): the list its state fields
// offer ("25-Daman & Diu", "96-OTHER COUNTRIES"), or the one its opening
// defaults search (`opening`: "26-Daman & Diu", "36-Telengana", "96-Other
// Countries").
const std::vector<std::string>& eway_state_list(bool opening = false);
// The opening list's row of a state name (data::state_of_name); empty when none.
std::string eway_state_by_name(std::string_view name);

// The JSON text. `notices` gets "File Can't Upload HSN CODE Empty or Wrong For
// Item: <name>" for each line whose HSN is not a number; the text is still made.
// Throws base::failure for a document number the format cannot carry (over 16
// characters, or characters other than letters, digits, "/" and "-").
std::string eway_json(const eway_source& src, eway_variant v,
                      std::vector<std::string>* notices = nullptr);

}  // namespace vemo::edocs
