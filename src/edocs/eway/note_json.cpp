/*
 * Turns a sale or purchase note into the common e-way source, checks what the user entered, and
 * settles the note's supply code and destination. The source functions copy the form's details
 * beside the note's amounts and add up its lines; they refuse nothing. The checks give one stop
 * text at most, plus notices that do not block. An upload is held to stricter rules on distance
 * than a request.
 */
#include "edocs/eway/note_json.h"

#include <algorithm>

#include "base/text.h"
#include "data/states.h"
#include "edocs/einvoice/document.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using base::decimal;

// Empty text is not a number here, so callers skip optional empty fields before asking. Only 0 to
// 9 count, with no sign, point or inner space.
bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number of digits as the file writes it: no zeros in front.
std::string whole(std::string_view s) {
  std::string t = alltrim(s);
  // 0120 gives 120, while 000 and an empty text both give 0. JSON does not allow a number to start
  // with extra zeros.
  size_t i = t.find_first_not_of('0');
  return i == std::string::npos ? "0" : t.substr(i);
}

// The number the leading digits of a text give; 0 when there are none.
bool reads_as_zero(const std::string& s) {
  std::string t = alltrim(s);
  size_t n = 0;
  while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
  // 12 KM reads as 12 and is not zero; KM has no leading digits and counts as zero, like 000.
  return whole(t.substr(0, n)) == "0";
}

// Works on its own copy, so the caller's list is unchanged. It relies on the row to be replaced
// being the last; an empty list stays empty.
std::vector<std::string> with_last(std::vector<std::string> rows, const std::string& last) {
  if (!rows.empty()) rows.back() = last;
  return rows;
}

}  // namespace

eway_source sale_note_source(const sale_note& n, const eway_company& c, const eway_details& d,
                             const std::string& desc, const std::string& act_from) {
  eway_source src;
  src.company = c;
  src.details = d;
  src.outside = n.sc == "O";
  src.igst_yn = n.igst_yn;
  eway_header& h = src.header;
  h.date = n.date;
  h.net_amt = n.net_amt;
  h.tcsamt = n.tcsamt;
  h.postage = n.postage;
  h.ro = n.ro;
  h.frtamt = n.frtamt;
  eway_note o;
  o.kind = n.kind;
  o.sc = n.sc;
  o.desc = desc;
  o.act_from = act_from;
  o.account_gstin = n.account_gstin;
  o.cess = n.schg_amt;
  for (const auto& l : n.lines) {
    eway_line x;
    x.iname = l.iname;
    x.hsn = l.hsn;
    x.unit = l.unit;
    x.qty = l.qty;
    x.rate = l.rate;
    // When prices include tax, the tax is taken out of the amount: 118 at 18 percent gives 118 *
    // 100 / 118 = 100.00. The division keeps six places so that only the final rounding to two
    // shapes the result.
    x.taxable = n.incl ? base::round((l.amt * 100).div(l.tax + 100, 6), 2) : l.amt;
    // Under S the rate is split in halves, 18 giving 9 and 9; under C the whole rate is IGST. With
    // another sc the three rates keep their defaults.
    if (n.sc == "S") x.sgstrt = x.cgstrt = l.tax.div(2, 3);
    if (n.sc == "C") x.igstrt = l.tax;
    x.agstrt = l.schgper;
    o.total += l.amt;
    o.tax += l.taxamt;
    src.lines.push_back(x);
  }
  // The sums above added line amounts that still contain the tax, so an inclusive note takes its
  // own totals instead.
  if (n.incl) {
    o.total = n.txb_amt;
    o.tax = n.taxamt;
  }
  src.note = o;
  return src;
}

// The tests run in order and the first failure ends them, so the user sees one stop at a time.
eway_checked check_sale_note(const eway_source& src, eway_variant v) {
  eway_checked r;
  const eway_details& e = src.details;
  // Returns a copy of r, so notices gathered before the stop go out with it.
  auto stop = [&](const char* m) {
    r.stop = m;
    return r;
  };
  const bool up = v == eway_variant::upload;
  if (alltrim(e.party_state).empty()) return stop("Party State Empty");
  if (alltrim(e.party_pin).empty()) return stop("Party Pincode Empty");
  // A wrong length is only a notice: a PIN of five digits still passes, while one with letters is
  // stopped by the last test.
  if (alltrim(e.party_pin).size() != 6) r.notices.push_back("Invalid Pin Code of Party");
  if (alltrim(e.vehicle).size() > 15) return stop("Vehicle No Not Exceed then 15 Words");
  // A request may leave the distance empty or zero; an upload may not.
  if (up && alltrim(e.distance).empty()) return stop("Distance KM Empty");
  if (up && reads_as_zero(e.distance)) return stop("Wrong KM Feed Enter Only Numeric Value");
  if (alltrim(e.tpt_gstin).empty() && alltrim(e.vehicle).empty())
    return stop("Enter Either GSTIN OF Transporter OR Enter Vehicle No");
  if (alltrim(src.company.pin).empty()) return stop("Enter Company Pin Code in Company Profile");
  if (alltrim(src.company.state).empty()) return stop("Enter Company State in Company Profile");
  // Optional fields may be empty, but what is filled must be digits throughout. This catches a
  // distance such as 12 KM, which the zero test lets through.
  for (const std::string* s : {&e.party_pin, &e.ship_pin, &e.distance, &src.company.pin})
    if (!alltrim(*s).empty() && !digits(alltrim(*s))) return stop("Only Numeric ");
  return r;
}

// Both lists are built on the first call and kept, so the returned reference stays valid after the
// call.
const std::vector<std::string>& note_state_list(bool opening) {
  static const std::vector<std::string> fields = with_last(eway_state_list(), "99-OTHER COUNTRIES"),
                                        open =
                                            with_last(eway_state_list(true), "99-Other Countries");
  return opening ? open : fields;
}

eway_source purchase_note_source(const purchase_note& n, const eway_company& c,
                                 const eway_details& d, const std::string& desc) {
  eway_source src;
  src.company = c;
  src.details = d;
  // The name from the account replaces the one in the form's details.
  src.details.party_name = n.account_name;
  src.header.date = n.date;
  src.header.net_amt = n.net_amt;
  eway_note o;
  o.purchase = true;
  // The format takes a description of at most 20 characters.
  o.desc = alltrim(desc).substr(0, 20);
  o.account_gstin = n.account_gstin;
  o.ship_account = n.ship_account;
  for (const auto& l : n.lines) {
    eway_line x;
    x.iname = l.iname;
    x.hsn = l.hsn;
    x.qty = l.qty;
    x.taxable = l.amt;
    // The line's single psgrt serves as both the SGST and the CGST rate, while the two amounts are
    // added up separately below.
    x.sgstrt = x.cgstrt = l.psgrt;
    x.igstrt = l.pigrt;
    x.agstrt = l.pagrt;
    o.total += l.amt;
    o.sgst += l.psgamt;
    o.cgst += l.pcgamt;
    o.igst += l.pigamt;
    o.cess += l.pagamt;
    src.lines.push_back(x);
  }
  src.note = o;
  return src;
}

// Unlike check_sale_note, it does not ask for a vehicle or a transporter's GSTIN, and it leaves
// the company to check_purchase_company.
eway_checked check_purchase_party(const eway_details& e, eway_variant v) {
  eway_checked r;
  auto stop = [&](const char* m) {
    r.stop = m;
    return r;
  };
  const bool up = v == eway_variant::upload;
  if (alltrim(e.party_state).empty()) return stop("Party State Empty");
  if (alltrim(e.party_pin).empty()) return stop("Party Pincode Empty");
  if (alltrim(e.party_pin).size() != 6) r.notices.push_back("Invalid Pin Code of Party");
  if (alltrim(e.vehicle).size() > 15) return stop("Vehicle No Not Exceed then 15 Words");
  if (up && alltrim(e.distance).empty()) return stop("Distance KM Empty");
  if (up && reads_as_zero(e.distance)) return stop("Wrong KM Feed Enter Only Numeric Value");
  for (const std::string* s : {&e.party_pin, &e.ship_pin, &e.distance})
    if (!alltrim(*s).empty() && !digits(alltrim(*s))) return stop("Only Numeric ");
  return r;
}

// The digits are tested only after both fields are known to be filled, so an empty PIN gets its
// own message.
eway_checked check_purchase_company(const eway_company& c) {
  eway_checked r;
  if (alltrim(c.pin).empty())
    r.stop = "Enter Company Pin Code in Company Profile";
  else if (alltrim(c.state).empty())
    r.stop = "Enter Company State in Company Profile";
  else if (!digits(alltrim(c.pin)))
    r.stop = "Only Numeric ";
  return r;
}

const std::vector<std::string>& purchase_state_list(purchase_states which) {
  // The list of the purchase note form writes Daman & Diu under 26; the fields'
  // lists under its GSTIN code 25.
  static const std::vector<std::string> opening = data::state_rows(data::purchase_note_list);
  // Each list is built from the one before, so the order of the three matters: party starts as a
  // copy of opening, and ship as a copy of party with its row 25 already in place.
  static const std::vector<std::string> party = [] {
    std::vector<std::string> rows = opening;
    for (auto& r : rows)
      if (r == "26-Daman & Diu") r = "25-Daman & Diu";
    return rows;
  }();
  static const std::vector<std::string> ship = [] {
    std::vector<std::string> rows = party;
    for (auto& r : rows)
      if (r.starts_with("36-")) r = "36-Telangana";
    rows.push_back("96-OTHER COUNTRIES");
    return rows;
  }();
  return which == purchase_states::party ? party : which == purchase_states::ship ? ship : opening;
}

// The order of the tests decides: a note of kind C with sc O gives 7 or 8 and never reaches the 3.
std::string note_sub_supply(const eway_note& n) {
  if (n.purchase) return "8";
  // Returned goods come in: a sales return, else "others" with the description.
  if (n.kind == "C") return alltrim(n.desc).empty() ? "7" : "8";
  if (n.sc == "O") return "3";
  return "1";
}

// Writes the PIN, the billing state and, under the name in act_to, the state the goods really go
// to.
void note_destination(json_text& j, const eway_note& n, const eway_details& e, const char* act_to) {
  const std::string party = state_code(alltrim(e.party_state));
  const std::string ship =
      alltrim(e.ship_state).empty() ? std::string() : state_code(alltrim(e.ship_state));
  if (n.purchase) {
    j.raw("toPincode", whole(n.ship_account ? e.ship_pin : e.party_pin));
    // Party code 97 fills both states and the ship-to state is ignored. Otherwise, with a ship
    // account, party 27 and ship-to 24 give toStateCode 27 and 24 under act_to.
    if (party == "97")
      j.raw("toStateCode", "97").raw(act_to, "97");
    else
      j.raw("toStateCode", party).raw(act_to, n.ship_account && !ship.empty() ? ship : party);
    return;
  }
  // A bill-to - ship-to movement goes to the ship-to PIN when one is given.
  const bool to_ship = e.trans == 2 && !alltrim(e.ship_pin).empty();
  // The PIN follows trans, but the actual state follows the ship-to box alone, whatever trans
  // says. For sc O with no ship-to state the codes are 99 and 97.
  j.raw("toPincode", whole(to_ship ? e.ship_pin : e.party_pin))
      .raw("toStateCode", n.sc == "O" ? "99" : party)
      .raw(act_to, !ship.empty() ? ship
                   : n.sc == "O" ? "97"
                                 : party);
}

}  // namespace vemo::edocs
