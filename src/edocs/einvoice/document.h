#pragma once
// The e-invoice JSON document (schema version 1.1) of one GST sale bill, written
// from plain values: the bill header, its lines, the company and the fields of
// the e-invoice form. Texts are UTF-8 (decoded from the tables by the loader).
//
// Members follow the schema's order. Optional members the schema would refuse
// as empty or null are left out (despatch and ship-to without a PIN, export,
// payment, reference and additional documents, e-commerce GSTIN, empty second
// address lines, phone, e-mail, trade names, empty transport members). Double
// quotes are dropped from the texts, which the schema forbids them in.
//
// A line's TotAmt is unit price x quantity and its Discount what takes that to
// the taxable value (AssAmt). Freight and packing with GST follow the lines
// (IGST between states and on a supply with IGST, halves within the state, no
// tax on a supply without IGST). A negative one without tax is the document's
// discount; with its tax it is a rebate on the lines of its rate (rebate.h),
// whose tax is then their lowered taxable values at their rate. The tax totals
// are the items' sums; what they differ from the bill's by goes to the
// round-off, so the invoice value is the bill's.
//
// A credit or debit note against a sale (`srmst`) is the same document with the
// note's own totals and line values (doc_kind::note): its tax is the note's
// `im_taxamt`, split by the sale type, its charges go into OthChrg, and it has
// no charge items.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::edocs {

using base::decimal;

enum class supply_type { b2b, exp_igst, exp_no_igst, sez_igst, sez_no_igst };
// The form's captions and the schema's codes, in the form's order.
const char* supply_caption(supply_type t);
const char* supply_code(supply_type t);
inline bool is_export(supply_type t) {
  return t == supply_type::exp_igst || t == supply_type::exp_no_igst;
}

enum class doc_shape { upload, api };  // a one-element array for the portal, the bare object

// A sale bill of `billmst`, or a credit or debit note against a sale of `srmst`.
enum class doc_kind { bill, note };
inline const char* doc_table(doc_kind k) { return k == doc_kind::note ? "srmst" : "billmst"; }

struct einv_line {
  std::string iname, idesc, hsn, unit;
  decimal qty, free, rate, taxable;
  decimal sgstrt, cgstrt, igstrt, sgstamt, cgstamt, igstamt, agstamt, extcess;
  // A note's line: amount, GST amount and rate, cess percent.
  decimal amt, taxamt, tax, schgper;
};

// What the document reads of the `billmst` row.
struct einv_bill {
  std::string vr, sr;
  long num = 0;
  base::date date;
  std::string pos;       // "27-MAHARASHTRA"
  bool incl = false;     // line rates include tax
  bool rev_chg = false;  // the sale type charges tax in reverse
  bool exempt = false;   // the sale type's `igst_yn` "E": exempted, no tax at no rate
  decimal abate;         // the sale type's abatement % of the tax (`st_abate`)
  decimal packing, pk_gstrt, pk_gsttax, frtamt, frt_gstrt, frt_gsttax;
  decimal postage, tcsamt, ro, net_amt;
  // A note's totals and sale type: `sc` "S" within the state (an empty `sc` when
  // the sale type is missing: IGST, rates excluding tax).
  std::string sc;
  decimal txb_amt, taxamt, schg_amt;
};

struct einv_company {
  std::string gstin, name, add1, add2, add3, fy;
};

// The e-invoice form's fields, as typed (UTF-8).
struct einv_fields {
  std::string bill_no;
  supply_type supply = supply_type::b2b;
  std::string seller_loc, seller_pin, seller_state;
  std::string buyer_gstin, buyer_name, buyer_addr, buyer_loc, buyer_state, buyer_pin;
  std::string dsp_name, dsp_add1, dsp_add2, dsp_loc, dsp_state, dsp_pin;
  std::string shp_name, shp_gstin, shp_add1, shp_add2, shp_loc, shp_state, shp_pin;
  bool eway = false;  // "Click For E-Invoice With E-way Bill"
  std::string tpt_name, tpt_gstin, vehicle, distance;
  int mode = 1;  // 1 road, 2 rail, 3 air, 4 ship
  std::string grno;
  base::date grdt;
  std::string irn, ack, eway_no;
};

struct einv_source {
  doc_kind kind = doc_kind::bill;
  einv_company company;
  einv_bill bill;
  einv_fields fields;
  std::vector<einv_line> lines;
  int prn_dec = 3;  // decimals of quantities
};

// The checks the writer runs before writing, in order. `stop` is the message of
// the first check that stops the call (empty when none); `notices` the messages
// shown on the way. An empty distance with the e-way box ticked becomes "0".
struct einv_checked {
  std::vector<std::string> notices;
  std::string stop;
};
// A note's checks stop also on an empty seller or buyer location and make none
// on the e-way details.
einv_checked check_fields(einv_fields& f, doc_kind kind = doc_kind::bill);

// The document text, starting with "[" (upload) or "{" (api) and ending with its
// closing bracket or brace. Throws base::failure with the user's message for a
// bill the schema cannot carry (no item, a document number outside the schema's
// pattern, a PIN or distance that is not digits, despatch or ship-to without a
// name, a buyer, despatch or ship-to state or place of supply on no list of
// states, GST on a charge of a supply without IGST, a round-off beyond the
// schema's -99.99 to 99.99). The items of an exempted sale carry no rate; the
// invoice value of a reverse-charge bill is its net with its lines' tax.
std::string einv_document(const einv_source& src, doc_shape shape);

// The unit code of a line unit ("PC" -> "PCS", unknown -> "OTH").
std::string unit_code(std::string_view unit);
// The state code of a text by its first two characters ("07-Delhi" -> "7"; "0"
// when it does not begin with a digit).
std::string state_code(std::string_view text);
// The 39 rows of the form's state list, "NN-Name"; the note form's list has no
// Ladakh, "36-Telengana" and "99-Other Countries" (shown only: the document
// takes its state codes from the GSTINs and the place of supply).
const std::vector<std::string>& state_list(doc_kind kind = doc_kind::bill);

}  // namespace vemo::edocs
