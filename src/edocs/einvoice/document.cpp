/*
 * Checks the fields typed on the form and turns one bill or note, given as plain values, into the
 * JSON text of its e-invoice. check_fields hands its findings back and may fill in the distance;
 * einv_document does not call it, so it has to be run beforehand on the same fields. einv_document
 * first builds the items and totals, then tests the round-off and the state codes, and only then
 * writes the members in order. Bills and notes fill the same items and totals by separate routes
 * and share the writing. A refused document leaves as base::failure, with no text returned.
 */
#include "edocs/einvoice/document.h"

#include <algorithm>
#include <regex>

#include "base/failure.h"
#include "base/text.h"
#include "data/states.h"
#include "data/units.h"
#include "edocs/einvoice/json_text.h"
#include "edocs/einvoice/rebate.h"

namespace vemo::edocs {

namespace {

using base::alltrim;

// An empty text does not count as digits, so callers that allow a blank field test for blank
// first. A sign, a point or an inner space fails too.
bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string drop(std::string s, std::string_view chars) {
  // remove_if only moves the kept characters forward; the erase then cuts off the leftover tail.
  // The text was taken by value, so the caller's own stays as it was.
  s.erase(std::remove_if(s.begin(), s.end(),
                         [&](char c) { return chars.find(c) != std::string_view::npos; }),
          s.end());
  return s;
}

// Free text of the document: trimmed; the schema refuses a double quote in it.
std::string text(std::string_view s) { return drop(alltrim(s), "\""); }

// A PIN or distance checked as digits: the number without leading zeros.
std::string whole(std::string_view s) {
  // The result goes out as a bare JSON number, which may not have leading zeros: "007" gives "7",
  // and "000" or a blank gives "0". The characters are not tested here.
  std::string t = alltrim(s);
  size_t i = t.find_first_not_of('0');
  return i == std::string::npos ? "0" : t.substr(i);
}

std::string round_off_form(const decimal& ro) {
  // Rounding to two decimals comes before the test for a whole amount, so 0.004 counts as zero and
  // is written without decimals, while 0.5 is written with two.
  decimal r = base::round(ro, 2);
  if (base::round(r, 0) == r) return json_number(r, 0);
  return r.str(2);
}

void stop(const std::string& m) { throw base::failure(m); }

// The supply types in the form's order: caption and schema code.
struct supply_row {
  supply_type type;
  const char* caption;
  const char* code;
};
constexpr supply_row supplies[] = {
    {supply_type::b2b, "B2B", "B2B"},
    {supply_type::exp_igst, "Exp.with IGST", "EXPWP"},
    {supply_type::exp_no_igst, "Exp Without Igst", "EXPWOP"},
    {supply_type::sez_igst, "SEZ With IGST", "SEZWP"},
    {supply_type::sez_no_igst, "SEZ Without IGST", "SEZWOP"},
};

const supply_row& supply_of(supply_type t) {
  // A value that matches no row falls back to the first one, B2B, so the returned reference is
  // always a row of the table.
  for (const supply_row& r : supplies)
    if (r.type == t) return r;
  return supplies[0];
}

}  // namespace

const char* supply_caption(supply_type t) { return supply_of(t).caption; }
const char* supply_code(supply_type t) { return supply_of(t).code; }

std::string unit_code(std::string_view unit) {
  // Matched on the whole trimmed text, capitals included: "BUND" becomes "BDL", where the cut to
  // three characters alone would give "BUN".
  static const std::vector<std::pair<std::string, std::string>> map = {
      {"CASE", "BOX"}, {"PC", "PCS"},   {"KG", "KGS"},   {"SQ", "SQT"},   {"MT", "MTR"},
      {"DZ", "DOZ"},   {"DZ.", "DOZ"},  {"BOT", "BTL"},  {"BUND", "BDL"}, {"DRUM", "DRM"},
      {"CRT", "CTN"},  {"QNTL", "QTL"}, {"CNTM", "CMS"}, {"GRMS", "GMS"}};
  std::string u = alltrim(unit);
  for (const auto& [from, to] : map)
    if (u == from) {
      u = to;
      break;
    }
  // A unit the map does not name is cut to three characters and must still be known to
  // data::find_unit. Shorter units stay as they are.
  std::string code = u.substr(0, 3);
  return data::find_unit(code) ? code : "OTH";
}

std::string state_code(std::string_view t) {
  // Nothing is trimmed here: a leading space would give "0", so callers trim first.
  if (t.size() < 1 || t[0] < '0' || t[0] > '9') return "0";
  int n = t[0] - '0';
  // The second digit is optional. Going through a number drops a leading zero, and a GSTIN works
  // as well as a state name because it begins with its state's two digits.
  if (t.size() >= 2 && t[1] >= '0' && t[1] <= '9') n = n * 10 + (t[1] - '0');
  return std::to_string(n);
}

const std::vector<std::string>& state_list(doc_kind kind) {
  // Both lists are built once, on the first call for either kind, and live as long as the program,
  // so the returned reference stays valid.
  static const std::vector<std::string> bill = data::state_rows(data::einvoice_list),
                                        note = data::state_rows(data::note_list);
  return kind == doc_kind::note ? note : bill;
}

einv_checked check_fields(einv_fields& f, doc_kind kind) {
  const bool note = kind == doc_kind::note;
  einv_checked r;
  auto empty = [](const std::string& s) { return alltrim(s).empty(); };
  // Gives back a copy of the result as it stands, so notices collected before the stop are still
  // shown.
  auto stop_at = [&](const char* m) {
    r.stop = m;
    return r;
  };
  if (empty(f.buyer_state)) return stop_at("Party State Empty");
  if (empty(f.seller_state)) return stop_at("Party State Empty");
  // A note stops here, before the two notices below can be added; only a bill may go on with these
  // places blank.
  if (note && empty(f.seller_loc)) return stop_at("Party Seller Place Empty");
  if (note && empty(f.buyer_loc)) return stop_at("Buyers Location Empty");
  if (empty(f.seller_loc)) r.notices.push_back("Party Seller Place Empty");
  if (empty(f.buyer_loc)) r.notices.push_back("Buyers Location Empty");
  // The seller's PIN may have any number of digits, but the buyer's must have exactly six, even on
  // an export, where the document writes 999999 in its place.
  if (empty(f.seller_pin) || !digits(alltrim(f.seller_pin))) return stop_at("Party Pincode Empty");
  if (empty(f.buyer_pin)) return stop_at("Buyer Pincode Empty");
  if (alltrim(f.buyer_pin).size() != 6 || !digits(alltrim(f.buyer_pin)))
    return stop_at("Buyer Pin Code Empty ");
  // Name and PIN depend on each other: a name needs a PIN, and a PIN needs digits and a name of
  // three characters or more. Both blank passes and leaves the despatch block out; the ship-to
  // checks below follow the same rule.
  if (!empty(f.dsp_name) && empty(f.dsp_pin)) return stop_at("Despatch Pin Code Empty ");
  if (!empty(f.dsp_pin) && !digits(alltrim(f.dsp_pin))) return stop_at("Despatch Pin Code Empty ");
  if (!empty(f.dsp_pin) && alltrim(f.dsp_name).size() < 3)
    return stop_at("Despatch Name Empty (at least 3 characters)");
  if (!empty(f.shp_name) && empty(f.shp_pin)) return stop_at("Ship To Pin Code Empty ");
  if (!empty(f.shp_pin) && !digits(alltrim(f.shp_pin))) return stop_at("Ship To Pin Code Empty ");
  if (!empty(f.shp_pin) && alltrim(f.shp_name).size() < 3)
    return stop_at("Ship To Name Empty (at least 3 characters)");
  // A note leaves here with only its distance checked; the vehicle and transporter rules further
  // down are for bills.
  if (note) {
    if (f.eway && empty(f.distance)) f.distance = "0";
    if (!empty(f.distance) && !digits(alltrim(f.distance))) return stop_at("Only Numeric ");
    return r;
  }
  if (f.eway && alltrim(f.vehicle).size() > 15)
    return stop_at("Vehicle No Not Exceed then 15 Words");
  // Written into the caller's fields, so the filled-in distance is also what the document and
  // anything stored later will see.
  if (f.eway && empty(f.distance)) f.distance = "0";
  if (!empty(f.distance) && !digits(alltrim(f.distance))) return stop_at("Only Numeric ");
  if (f.eway && empty(f.tpt_gstin) && empty(f.vehicle))
    return stop_at("Enter Either GSTIN OF Transporter OR Enter Vehicle No");
  return r;
}

std::string einv_document(const einv_source& src, doc_shape shape) {
  const einv_fields& f = src.fields;
  const einv_bill& b = src.bill;
  const einv_company& c = src.company;
  const bool note = src.kind == doc_kind::note;

  // The first character is a letter or 1 to 9 and up to 15 more may follow: "INV/001" passes,
  // "007" does not.
  static const std::regex doc_no("^[a-zA-Z1-9][a-zA-Z0-9/-]{0,15}$");
  std::string no = alltrim(f.bill_no);
  if (!std::regex_match(no, doc_no))
    stop(std::string(note ? "Note No. " : "Bill No. ") + no +
         " cannot go into an e-invoice: at most 16 letters, digits, / or -, not beginning "
         "with 0, / or -");
  // Tested again because the distance is written unquoted, and anything but digits would break the
  // JSON.
  if (!alltrim(f.distance).empty() && !digits(alltrim(f.distance))) stop("Only Numeric ");

  // One entry of the item list.
  struct item {
    std::string desc, hsn, unit;
    decimal qty, free, price, taxable, rate, igst, cgst, sgst, cess;
    bool charge = false;
    // The gross amount (unit price x quantity) and the discount that takes it
    // to the taxable value; the gross is the taxable value where the product
    // falls below it (a rounded unit price, no quantity).
    decimal gross() const {
      // With a quantity of 300 and a taxable value of 1000.00, the price rounds to 3.333 and the
      // product to 999.90. The gross is then 1000.00, and the discount is zero instead of
      // negative.
      decimal g = base::round(price * qty, 2);
      return g > taxable ? g : taxable;
    }
  };
  std::vector<item> items;
  decimal ass, sgst, cgst, igst, cess, oth, disc, round_off = b.ro, inv_value = b.net_amt;

  if (note) {
    // The note's own totals; the tax halves add up to the tax.
    const bool within = b.sc == "S", incl = b.incl && !b.sc.empty();
    // One half is rounded and the other is the remainder, so a tax of 10.01 splits into 5.01 and
    // 5.00 and no paisa is lost. Outside the state the halves stay zero.
    auto split = [&](const decimal& tax, decimal& i, decimal& cg, decimal& sg) {
      if (within) {
        sg = tax.div(decimal(2), 2);
        cg = tax - sg;
      } else {
        i = tax;
      }
    };
    for (const auto& l : src.lines) {
      item x;
      x.desc = drop(alltrim(alltrim(l.iname) + " " + alltrim(l.idesc)), "\"'\\");
      // The HSN code keeps no dots or spaces: "8471.30" becomes "847130".
      x.hsn = drop(alltrim(l.hsn), ". ");
      x.unit = unit_code(l.unit);
      x.qty = l.qty;
      x.free = l.free;
      x.rate = l.tax;
      decimal tax = l.taxamt;
      x.taxable = l.amt;
      x.price = l.rate;
      if (incl) {
        // Takes the tax out of an inclusive amount: 118.00 at 18% gives 11800 / 118 = 100.00
        // taxable and 18.00 tax. The tax is the remainder, so the two still add up to the amount.
        // A zero quantity gets a zero price to avoid the division.
        x.taxable = (l.amt * decimal(100)).div(decimal(100) + l.tax, 2);
        tax = l.amt - x.taxable;
        x.price = l.qty.is_zero() ? decimal() : x.taxable.div(l.qty, 3);
      }
      split(tax, x.igst, x.cgst, x.sgst);
      if (!l.schgper.is_zero()) x.cess = (x.taxable * l.schgper).div(decimal(100), 2);
      ass += l.amt;
      items.push_back(x);
    }
    // The sum of the line amounts still contains the tax when rates include it, so the note's
    // stored taxable total replaces it.
    if (incl) ass = b.txb_amt;
    // The tax totals are split from the note's own tax, not summed from the items.
    split(b.taxamt, igst, cgst, sgst);
    cess = b.schg_amt;
    oth = b.tcsamt + b.postage + b.frtamt + b.packing;
    if (items.empty()) stop("The note has no line: an e-invoice needs at least one item");
  } else {
    // Totals over the lines, then the taxed charges.
    for (const auto& l : src.lines) {
      ass += l.taxable;
      sgst += l.sgstamt;
      cgst += l.cgstamt;
      igst += l.igstamt;
      cess += l.agstamt + l.extcess;
      item x;
      x.desc = drop(alltrim(alltrim(l.iname) + " " + alltrim(l.idesc)), "\"'\\");
      x.hsn = drop(alltrim(l.hsn), ". ");
      x.unit = unit_code(l.unit);
      x.qty = l.qty;
      x.free = l.free;
      x.price = base::round(l.rate, 3);
      // When the rate includes tax it cannot serve as the unit price, so the price is worked back
      // from the taxable value, to three decimals.
      if (b.incl) x.price = l.qty.is_zero() ? decimal() : l.taxable.div(l.qty, 3);
      x.taxable = l.taxable;
      x.rate = b.exempt ? decimal() : l.cgstrt + l.sgstrt + l.igstrt;
      x.igst = l.igstamt;
      x.cgst = l.cgstamt;
      x.sgst = l.sgstamt;
      x.cess = l.agstamt + l.extcess;
      items.push_back(x);
    }
    // A charge with GST follows the lines: IGST between states and on an export
    // or SEZ supply with IGST, halves within the state, no tax without IGST. A
    // negative charge is no item: untaxed it counts once, in the discount; with its
    // tax it is a discount on the lines of its rate, each line's taxable value and
    // tax lowered by its share, so that the totals stay the items' sums.
    const bool with_igst = f.supply == supply_type::exp_igst || f.supply == supply_type::sez_igst;
    const bool without_igst =
        f.supply == supply_type::exp_no_igst || f.supply == supply_type::sez_no_igst;
    // The taxable value of the bill: its lines, taxed charges and rebates.
    decimal billed_ass = ass;
    // A negative charge with its tax (`ch`: amount and rate) lowers the lines of its
    // rate by their shares on the bill's tax basis (full or abated), IGST where the
    // charge's is, else the two halves.
    auto rebate_on_lines = [&](const item& ch, const char* what) {
      // One entry per item, in the same order, because shares[k] is applied to items[k]. A charge
      // added earlier keeps its place with a value of zero, so it offers nothing to spread the
      // rebate over.
      std::vector<rated_line> rated;
      for (const item& x : items) rated.push_back({x.charge ? decimal() : x.taxable, x.rate});
      const std::vector<decimal> shares = rebate_shares(rated, ch.taxable, ch.rate, what);
      const bool halves = ch.igst.is_zero();
      for (size_t k = 0; k < items.size(); ++k) {
        if (shares[k].is_zero()) continue;
        item& x = items[k];
        const taxed_line low =
            lowered_line(x.taxable, halves ? x.sgst : x.igst, shares[k], x.rate, b.abate, halves);
        // The total moves by the change in this line, so it must be updated before x.taxable is
        // overwritten.
        ass += low.taxable - x.taxable;
        x.taxable = low.taxable;
        if (halves)
          x.cgst = x.sgst = low.gst;
        else
          x.igst = low.gst;
      }
      // The bill's side takes the whole negative charge, while `ass` moved by what the lines
      // actually gave up; any gap between the two ends in the round-off.
      billed_ass += ch.taxable;
    };
    auto taxed = [&](const decimal& amount, const decimal& rate, const decimal& tax,
                     const char* hsn, const char* what) {
      // A charge without a rate is no item; it is counted below in the other charges or the
      // discount.
      if (rate.is_zero()) return;
      if (without_igst && !tax.is_zero())
        stop(std::string("The bill charges GST on its ") + what + ", but a supply \"" +
             supply_caption(f.supply) + "\" carries none: correct the " + what +
             " GST rate in the bill's totals and save the bill");
      item ch;
      ch.charge = true;
      ch.hsn = hsn;
      ch.unit = "OTH";
      ch.qty = decimal(1);
      ch.price = ch.taxable = amount;
      ch.rate = b.exempt ? decimal() : rate;
      // At this point `igst` holds the lines' IGST and that of a charge already handled, so a sum
      // other than zero marks the bill as one between states.
      if (with_igst || (!without_igst && !igst.is_zero())) {
        ch.igst = tax;
        igst += tax;
      } else {
        // The second half is the remainder, so the halves add up to the charge's tax: 90.00 on
        // freight of 500.00 at 18% gives 45.00 and 45.00. A rebate's negative tax enters the
        // totals here too, and `billed` relies on that.
        ch.sgst = base::round(tax.div(2, 4), 2);
        ch.cgst = tax - ch.sgst;
        sgst += ch.sgst;
        cgst += ch.cgst;
      }
      // A zero amount adds no item. A negative one without tax is left for the discount below.
      if (amount > 0) {
        ass += amount;
        billed_ass += amount;
        items.push_back(ch);
      } else if (amount < 0 && !tax.is_zero()) {
        rebate_on_lines(ch, what);
      }
    };
    // Freight before packing in the list; packing's tax is added first, as before.
    const size_t lines = items.size();
    taxed(b.packing, b.pk_gstrt, b.pk_gsttax, "48191090", "packing");
    taxed(b.frtamt, b.frt_gstrt, b.frt_gsttax, "996792", "freight");
    // Swaps only when both charges became items; a rebate or an untaxed charge adds none, and then
    // the order is already right.
    if (items.size() == lines + 2) std::swap(items[lines], items[lines + 1]);
    oth = b.tcsamt;
    // A positive charge with a rate is already an item, and adding it here as well would count it
    // twice.
    if (b.frt_gstrt.is_zero() && b.frtamt > 0) oth += b.frtamt;
    if (b.pk_gstrt.is_zero() && b.packing > 0) oth += b.packing;
    if (b.postage > 0) oth += b.postage;
    if (b.postage < 0) disc += base::abs(b.postage);
    // The test is on the tax, not the rate: a negative charge with a rate but no tax was passed
    // over by `taxed` and is counted here.
    if (b.packing < 0 && b.pk_gsttax.is_zero()) disc += base::abs(b.packing);
    if (b.frtamt < 0 && b.frt_gsttax.is_zero()) disc += base::abs(b.frtamt);
    if (items.empty())
      stop("The bill has no line and no taxed charge: an e-invoice needs at least one item");
    // The tax totals are the items' sums. Where a rebate's tax and value worked out
    // on its lines differ from the bill's, the difference goes to the round-off, so
    // the invoice value stays the bill's. A reverse-charge bill's net leaves out the
    // tax its lines carry, which the recipient pays: the invoice value is the net
    // with that tax, as the items' values add up to it.
    const decimal billed = igst + cgst + sgst;
    // A net of 1000.00 whose lines carry 180.00 of tax gives an invoice value of 1180.00.
    if (b.rev_chg) inv_value += billed;
    igst = cgst = sgst = decimal();
    for (const item& x : items) {
      igst += x.igst;
      cgst += x.cgst;
      sgst += x.sgst;
    }
    // If the bill's tax is 162.00 and the items add up to 162.01 on the same taxable value, the
    // round-off falls by 0.01. Without a rebate `billed_ass` and `ass` are equal.
    round_off += billed - (igst + cgst + sgst) + billed_ass - ass;
  }
  // Tested on the rounded figure, for notes as well as bills; exactly 99.99 either way still
  // passes.
  if (base::abs(base::round(round_off, 2)) > decimal::parse("99.99"))
    stop("The e-invoice's round-off would be " + base::round(round_off, 2).str(2) +
         ", beyond the portal's -99.99 to 99.99: the bill's tax or net amount differs from its "
         "lines'. Correct the bill's totals and save the bill");

  const bool exp = is_export(f.supply);
  // Every state code of the document is one of the lists'; a text without one
  // (a state name on no list) is refused, never written as 0.
  auto state_of = [&](const std::string& text, const std::string& subject) {
    // The lookup uses two digits, so "7" is searched as "07", but the code is returned without the
    // zero. 96 and 97 are accepted without a lookup.
    const std::string code = state_code(alltrim(text));
    const bool listed =
        code == "96" || code == "97" ||
        data::state_of_number(code.size() < 2 ? "0" + code : code, data::gstin_table) != nullptr;
    if (!listed)
      stop(subject + " is on no list of states (\"" + alltrim(text) +
           "\"): press * in its State field and pick the state from the list");
    return code;
  };
  // The buyer's state is read from the GSTIN, not from the form's state field. An export takes 96
  // without looking at either the GSTIN or the place of supply.
  const std::string buyer_stcd =
      exp ? "96" : state_of(f.buyer_gstin, "The GSTIN state of " + alltrim(f.buyer_name));
  const std::string pos_code = exp ? "96" : state_of(b.pos, "The place of supply");
  // A note skips this check because its despatch state is written from the company's GSTIN.
  const std::string dsp_stcd =
      alltrim(f.dsp_pin).empty() || note
          ? std::string()
          : state_of(f.dsp_state, "The despatch state of " + alltrim(f.dsp_name));
  const std::string shp_stcd =
      alltrim(f.shp_pin).empty()
          ? std::string()
          : state_of(f.shp_state, "The ship-to state of " + alltrim(f.shp_name));
  json_text j;
  // The array opened here is closed under the same condition at the end; the two have to stay
  // paired.
  if (shape == doc_shape::upload) j.open_array();
  j.open_object();
  j.str("Version", "1.1");
  j.open_object("TranDtls")
      .str("TaxSch", "GST")
      .str("SupTyp", supply_code(f.supply))
      .str("IgstOnIntra", "N")
      .str("RegRev", b.rev_chg ? "Y" : "N")
      .close_object();
  // On a note only "C" gives a credit note; any other value gives a debit note.
  const char* typ = !note ? "INV" : b.vr == "C" ? "CRN" : "DBN";
  j.open_object("DocDtls").str("Typ", typ).str("No", no).str("Dt", b.date.dmy()).close_object();

  j.open_object("SellerDtls")
      .str("Gstin", alltrim(c.gstin))
      .str("LglNm", text(c.name))
      .str("TrdNm", text(c.name))
      .str("Addr1", text(c.add1));
  if (!alltrim(c.add2).empty()) j.str("Addr2", text(alltrim(c.add2) + " " + alltrim(c.add3)));
  j.str("Loc", text(f.seller_loc))
      .raw("Pin", whole(f.seller_pin))
      .str("Stcd", state_code(alltrim(c.gstin)))
      .close_object();

  j.open_object("BuyerDtls")
      .str("Gstin", exp ? "URP" : alltrim(f.buyer_gstin))
      .str("LglNm", text(f.buyer_name))
      .str("TrdNm", text(f.buyer_name))
      .str("Pos", pos_code);
  // The state code has a different place among the members on a bill and on a note, so it is
  // written at one of two points, never both.
  if (!note) j.str("Stcd", buyer_stcd);
  j.str("Addr1", text(f.buyer_addr))
      .str("Loc", text(f.buyer_loc))
      .raw("Pin", exp ? "999999" : whole(f.buyer_pin));
  if (note) j.str("Stcd", buyer_stcd);
  j.close_object();

  if (!alltrim(f.dsp_pin).empty()) {
    j.open_object("DispDtls").str("Nm", text(f.dsp_name)).str("Addr1", text(f.dsp_add1));
    if (!alltrim(f.dsp_add2).empty()) j.str("Addr2", text(f.dsp_add2));
    j.str("Loc", text(f.dsp_loc))
        .raw("Pin", whole(f.dsp_pin))
        .str("Stcd", note ? state_code(alltrim(c.gstin)) : dsp_stcd)
        .close_object();
  }
  if (!alltrim(f.shp_pin).empty()) {
    j.open_object("ShipDtls");
    if (!alltrim(f.shp_gstin).empty()) j.str("Gstin", alltrim(f.shp_gstin));
    j.str("LglNm", text(f.shp_name)).str("Addr1", text(f.shp_add1));
    if (!alltrim(f.shp_add2).empty()) j.str("Addr2", text(f.shp_add2));
    j.str("Loc", text(f.shp_loc)).raw("Pin", whole(f.shp_pin)).str("Stcd", shp_stcd).close_object();
  }

  j.open_object("ValDtls")
      .num("AssVal", ass, 2)
      .num("IgstVal", igst, 2)
      .num("CgstVal", cgst, 2)
      .num("SgstVal", sgst, 2)
      .num("CesVal", cess, 2)
      .raw("StCesVal", "0")
      .num("Discount", disc, 2)
      .num("OthChrg", oth, 2)
      .raw("RndOffAmt", round_off_form(round_off))
      .num("TotInvVal", inv_value, 2)
      .raw("TotInvValFc", "0")
      .close_object();

  j.open_array("ItemList");
  int sl = 0;
  for (const auto& x : items) {
    // Numbers run from 1 across lines and charges alike, in list order.
    j.open_object().str("SlNo", std::to_string(++sl));
    if (!x.charge) j.str("PrdDesc", x.desc);
    // Codes beginning with 99 are marked as services, so the freight item (996792) gets "Y" and
    // the packing item (48191090) gets "N".
    j.str("IsServc", x.hsn.starts_with("99") ? "Y" : "N").str("HsnCd", x.hsn);
    if (x.charge)
      j.raw("Qty", "1").raw("FreeQty", "0");
    else
      j.num("Qty", x.qty, src.prn_dec).num("FreeQty", x.free, 2);
    // TotAmt less Discount equals AssAmt for each item, because both are derived from gross().
    j.str("Unit", x.unit)
        .num("UnitPrice", x.price, 3)
        .num("TotAmt", x.gross(), 2)
        .num("Discount", x.gross() - x.taxable, 2)
        .num("PreTaxVal", x.taxable, 2)
        .num("AssAmt", x.taxable, 2)
        .num("GstRt", x.rate, 3)
        .num("IgstAmt", x.igst, 2)
        .num("CgstAmt", x.cgst, 2)
        .num("SgstAmt", x.sgst, 2)
        .raw("CesRt", "0")
        .raw("CesAmt", "0")
        .num("CesNonAdvlAmt", x.cess, 2)
        .raw("StateCesRt", "0")
        .raw("StateCesAmt", "0")
        .raw("StateCesNonAdvlAmt", "0")
        .raw("OthChrg", "0")
        .num("TotItemVal", x.taxable + x.sgst + x.cgst + x.igst + x.cess, 2)
        .close_object();
  }
  j.close_array();

  if (f.eway) {
    j.open_object("EwbDtls");
    std::string gst = alltrim(f.tpt_gstin), veh = alltrim(f.vehicle);
    std::string dist = alltrim(f.distance).empty() ? "0" : whole(f.distance);
    if (note) {
      // The transport document stands by itself on a note.
      j.raw("Distance", dist);
      if (!gst.empty()) {
        j.str("TransId", gst);
        if (!alltrim(f.tpt_name).empty()) j.str("TransName", text(f.tpt_name));
      }
      if (!alltrim(f.grno).empty()) j.str("TransDocNo", text(f.grno));
      if (!f.grdt.empty()) j.str("TransDocDt", f.grdt.dmy());
    } else {
      // On a bill the transport document's number and date go out only together with a transporter
      // GSTIN; without one they are left out even if typed.
      if (!gst.empty()) {
        j.str("TransId", gst);
        if (!alltrim(f.tpt_name).empty()) j.str("TransName", text(f.tpt_name));
        if (!alltrim(f.grno).empty()) j.str("TransDocNo", text(f.grno));
        if (!f.grdt.empty()) j.str("TransDocDt", f.grdt.dmy());
      }
      j.raw("Distance", dist);
    }
    // Without a vehicle number the transport mode is not written either, whatever was chosen on
    // the form.
    if (!veh.empty()) {
      j.str("VehNo", veh).str("VehType", "R").str("TransMode", std::to_string(f.mode));
    }
    j.close_object();
  }
  j.close_object();
  if (shape == doc_shape::upload) j.close_array();
  return j.out();
}

}  // namespace vemo::edocs
