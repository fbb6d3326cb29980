#include "edocs/eway/document.h"

#include <algorithm>
#include <map>
#include <regex>

#include "base/failure.h"
#include "base/text.h"
#include "data/states.h"
#include "edocs/einvoice/document.h"
#include "edocs/einvoice/json_text.h"
#include "edocs/einvoice/rebate.h"
#include "edocs/eway/challan_json.h"
#include "edocs/eway/note_json.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using base::decimal;

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string whole(std::string_view s) {
  std::string t = alltrim(s);
  size_t i = t.find_first_not_of('0');
  return i == std::string::npos ? "0" : t.substr(i);
}

// The rate texts of a line, as the rate table gives them.
struct rates {
  std::string sgst = "0", cgst = "0", igst = "0", cess = "0";
};

// A sale note's line writes its cess rate whatever the rates; a purchase
// note's line is neither exempted nor zeroed by its unit rate.
rates rate_texts(const eway_line& l, const std::string& igst_yn, const eway_note* n = nullptr) {
  rates r;
  const bool sale_note = n && !n->purchase, purchase = n && n->purchase;
  // The format takes the cess rate as a number.
  auto cess = [&] {
    r.cess = base::round(l.agstrt, 0) > l.agstrt ? json_number(base::round(l.agstrt, 0) - 1, 0)
                                                 : json_number(base::round(l.agstrt, 0), 0);
  };
  if (l.rate.is_zero() && !purchase) return r;
  if (sale_note) cess();
  if ((igst_yn == "E" || igst_yn == "N") && !purchase) return r;
  if (!l.sgstrt.is_zero()) {
    static const std::map<std::string, std::string> listed = {
        {"0.1", "0.05"}, {"1.5", "1.5"}, {"2.5", "2.5"}, {"6", "6"}, {"9", "9"}, {"14", "14"}};
    auto it = listed.find(json_number(l.sgstrt, 2));
    if (it != listed.end()) {
      r.sgst = r.cgst = it->second;
      if (it->first == "14" && !sale_note) cess();
    } else {  // a rate the table does not list: the line's own
      r.sgst = json_number(l.sgstrt, 3);
      r.cgst = json_number(l.cgstrt, 3);
    }
  }
  if (!l.igstrt.is_zero()) {
    static const std::map<std::string, std::string> listed = {
        {"0.1", "0.10"}, {"3", "3"}, {"5", "5"}, {"12", "12"}, {"18", "18"}, {"28", "28"}};
    auto it = listed.find(json_number(l.igstrt, 2));
    if (it != listed.end()) {
      r.igst = it->second;
      if (it->first == "28" && !sale_note) cess();
    } else {
      r.igst = json_number(l.igstrt, 3);
    }
  }
  return r;
}

std::string hsn_of(std::string_view h) {
  std::string s = alltrim(h);
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '.'; }), s.end());
  return s;
}

std::string no_quotes(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
  return alltrim(s);
}

// A text member the format takes only with at least one character: left out
// when empty.
void text_if(json_text& j, const char* key, const std::string& v) {
  if (!v.empty()) j.str(key, v);
}

// The consignor and consignee of goods coming in: the party sends, the company
// receives. A challan keeps its empty names, addresses and places and writes 97
// and 99 as 99; its actual from-state is the typed one, else the party's.
void inward_parties(json_text& j, const eway_company& c, const eway_details& e, const eway_note* nt,
                    const eway_challan* ch, const char* act_from, const char* act_to) {
  const std::string company_code = state_code(alltrim(c.gstin));
  const std::string party_gstin = alltrim(nt ? nt->account_gstin : e.party_gstin);
  j.str("fromGstin", party_gstin.empty() ? "URP" : party_gstin);
  if (ch) {
    const std::string code = challan_to_code(e.party_state);
    j.str("fromTrdName", "").str("fromAddr1", "").str("fromAddr2", "").str("fromPlace", "");
    j.raw("fromPincode", whole(e.party_pin))
        .raw("fromStateCode", code)
        .raw(act_from, alltrim(ch->act_from).empty() ? code : state_code(ch->act_from));
    j.str("toGstin", alltrim(c.gstin)).str("toTrdName", "").str("toAddr1", "");
    j.str("toAddr2", "").str("toPlace", "");
    j.raw("toPincode", whole(c.pin)).raw("toStateCode", company_code).raw(act_to, company_code);
    return;
  }
  const std::string party = nt && nt->sc == "O" ? "99" : state_code(alltrim(e.party_state));
  const std::string ship =
      alltrim(e.ship_state).empty() ? std::string() : state_code(alltrim(e.ship_state));
  const bool from_ship = e.trans == 2 && !alltrim(e.ship_pin).empty();
  j.str("fromTrdName", alltrim(e.party_name)).str("fromAddr1", alltrim(e.addr1));
  text_if(j, "fromAddr2", alltrim(e.addr2));
  text_if(j, "fromPlace", alltrim(e.place));
  j.raw("fromPincode", whole(from_ship ? e.ship_pin : e.party_pin))
      .raw("fromStateCode", party)
      .raw(act_from, !ship.empty()         ? ship
                     : nt && nt->sc == "O" ? "97"
                                           : party);
  j.str("toGstin", alltrim(c.gstin))
      .str("toTrdName", alltrim(c.name))
      .str("toAddr1", alltrim(c.add1));
  text_if(j, "toAddr2", alltrim(c.add2));
  text_if(j, "toPlace", alltrim(c.add3));
  j.raw("toPincode", whole(c.pin))
      .raw("toStateCode", company_code)
      .raw(act_to,
           nt && !alltrim(nt->act_from).empty() ? state_code(alltrim(nt->act_from)) : company_code);
}

}  // namespace

const std::vector<std::string>& eway_state_list(bool opening) {
  static const std::vector<std::string> fields = data::state_rows(data::eway_list),
                                        open = data::state_rows(data::eway_open_list);
  return opening ? open : fields;
}

std::string eway_state_by_name(std::string_view name) {
  const data::state* s = data::state_of_name(name, data::eway_open_list);
  return s ? data::state_row(*s, data::eway_open_list) : std::string();
}

namespace {}  // namespace

eway_checked check_eway(const eway_source& src) {
  eway_checked r;
  const eway_details& e = src.details;
  auto stop = [&](const char* m) {
    r.stop = m;
    return r;
  };
  auto numeric = [](const std::string& s) { return alltrim(s).empty() || digits(alltrim(s)); };
  if (alltrim(e.party_state).empty()) return stop("Party State Empty");
  if (alltrim(e.party_pin).size() != 6) r.notices.push_back("Invalid Pin Code of Party");
  if (alltrim(e.vehicle).size() > 15) return stop("Vehicle No Not Exceed then 15 Words");
  if (alltrim(e.party_pin).empty()) return stop("Party Pincode Empty");
  if (e.trans == 2 || e.trans == 4) {
    if (alltrim(e.ship_state).empty()) return stop("Ship to State Empty");
    if (alltrim(e.ship_pin).empty()) return stop("Ship to Pincode Empty");
  }
  if ((e.trans == 3 || e.trans == 4) && alltrim(e.dsp_pin).empty())
    return stop("Dispatch Pincode Empty");
  if (alltrim(e.tpt_gstin).empty() && alltrim(e.vehicle).empty())
    return stop("Enter Either GSTIN OF Transporter OR Enter Vehicle No");
  if (alltrim(src.company.pin).empty()) return stop("Enter Company Pin Code in Company Profile");
  if (alltrim(src.company.state).empty()) return stop("Enter Company State in Company Profile");
  for (const std::string* s :
       {&e.party_pin, &e.ship_pin, &e.dsp_pin, &e.distance, &src.company.pin})
    if (!numeric(*s)) return stop("Only Numeric ");
  return r;
}

std::string eway_json(const eway_source& src, eway_variant v, std::vector<std::string>* notices) {
  const eway_details& e = src.details;
  const eway_header& h = src.header;
  const eway_company& c = src.company;
  const bool up = v == eway_variant::upload;
  const eway_note* nt = src.note ? &*src.note : nullptr;
  const eway_challan* ch = src.challan ? &*src.challan : nullptr;

  static const std::regex doc_no("^[A-Za-z0-9/-]{1,16}$");
  std::string no = alltrim(e.doc_no);
  if (!std::regex_match(no, doc_no))
    throw base::failure("Bill No. " + no +
                        " cannot go into an e-way bill: at most 16 letters, digits, / or -");

  // A taxed charge below 0 (a bill's rebate) lowers the lines of its rate, as
  // in the e-invoice; an untaxed one counts in the other value.
  const bool untaxed = src.igst_yn == "E" || src.igst_yn == "N";
  std::vector<eway_line> items = src.lines;
  decimal other = h.tcsamt + h.postage + h.ro;
  // The bill's lines and taxed charges with their tax, and that tax.
  decimal billed, billed_gst, sgst_sum;
  for (const auto& l : items) {
    billed_gst += l.sgstamt + l.cgstamt + l.igstamt;
    billed += l.taxable;
    sgst_sum += l.sgstamt;
  }
  const bool local = !sgst_sum.is_zero();
  auto rebate = [&](const decimal& amount, const decimal& rate, const decimal& tax,
                    const char* what) {
    if (rate.is_zero() || !(amount < 0)) return false;
    if (untaxed || tax.is_zero() || nt || ch) {
      other += amount;
      billed_gst += tax;
      return true;
    }
    billed += amount;
    billed_gst += tax;
    std::vector<rated_line> rated;
    for (const auto& l : items) rated.push_back({l.taxable, l.sgstrt + l.cgstrt + l.igstrt});
    const std::vector<decimal> shares = rebate_shares(rated, amount, rate, what);
    for (size_t k = 0; k < items.size(); ++k) {
      if (shares[k].is_zero()) continue;
      eway_line& l = items[k];
      const taxed_line low = lowered_line(l.taxable, local ? l.sgstamt : l.igstamt, shares[k],
                                          rated[k].rate, src.abate, local);
      l.taxable = low.taxable;
      if (local)
        l.sgstamt = l.cgstamt = low.gst;
      else
        l.igstamt = low.gst;
    }
    return true;
  };
  const bool packing_rebate = rebate(h.packing, h.pk_gstrt, h.pk_gsttax, "packing");
  const bool freight_rebate = rebate(h.frtamt, h.frt_gstrt, h.frt_gsttax, "freight");

  // Tax totals by rate groups of the lines; an abated sale type's are the lines'
  // own, worked on the abated basis; an exempted or zero-rated sale's 0, as its
  // rates.
  decimal total, cess;
  std::map<decimal, decimal> groups;
  decimal sgst, cgst, igst;
  for (const auto& l : items) {
    total += l.taxable;
    cess += l.agstamt;
    groups[l.sgstrt + l.cgstrt + l.igstrt] += l.taxable;
    if (!untaxed && !src.abate.is_zero()) {
      sgst += l.sgstamt;
      cgst += l.cgstamt;
      igst += l.igstamt;
    }
  }
  if (!untaxed && src.abate.is_zero()) {
    for (const auto& [rate, taxable] : groups) {
      if (local) {
        const decimal part = half_gst_at(taxable, rate);
        sgst += part;
        cgst += part;
      } else {
        igst += gst_at(taxable, rate);
      }
    }
  }
  // A charge with GST follows the lines: IGST between states and on an export
  // with IGST, halves within the state, no tax on a sale exempted or exported
  // without IGST.
  auto charge = [&](const decimal& amount, const decimal& rate, const decimal& tax, bool rebated) {
    if (rate.is_zero() || rebated) return;
    total += amount;
    billed += amount;
    billed_gst += tax;
    if (untaxed) return;
    if (!igst.is_zero()) {
      igst += tax;
    } else {
      sgst += base::round(tax.div(2, 6), 2);
      cgst += base::round(tax.div(2, 6), 2);
    }
  };
  charge(h.packing, h.pk_gstrt, h.pk_gsttax, packing_rebate);
  charge(h.frtamt, h.frt_gstrt, h.frt_gsttax, freight_rebate);
  if (h.frt_gstrt.is_zero()) other += h.frtamt;
  if (h.pk_gstrt.is_zero()) other += h.packing;
  // What the bill holds beyond the declared values and taxes (taxes by rate
  // groups against the lines' own, a rebate's tax against its lines', tax on a
  // sale that declares none) goes into the other value, so that values, taxes
  // and other value sum to the invoice value. A reverse-charge bill's net leaves out the tax its lines
  // carry, which the recipient pays: the invoice value is the net with that tax.
  if (!nt && !ch) other += billed + billed_gst - (total + sgst + cgst + igst);
  const decimal invoice = src.rev_chg ? h.net_amt + billed_gst : h.net_amt;

  // Items: the lines, then freight and packing with GST.
  auto charge_item = [&](const decimal& amount, const decimal& rate, const char* hsn,
                         const char* name) {
    if (rate.is_zero() || !(amount > 0)) return;
    eway_line l;
    l.iname = name;
    l.hsn = hsn;
    l.qty = 1;
    l.taxable = amount;
    l.rate = amount;
    if (!untaxed && !sgst.is_zero()) l.sgstrt = l.cgstrt = rate.div(2, 3);
    if (!untaxed && !igst.is_zero()) l.igstrt = rate;
    items.push_back(l);
  };
  charge_item(h.frtamt, h.frt_gstrt, "996791", "FREIGHT");
  charge_item(h.packing, h.pk_gstrt, "481910", "PACKING");
  if (nt) {
    // The note's own totals: a sale note's tax halved within the state (CGST
    // the rest), else IGST; a purchase note's stored sums.
    items = src.lines;
    total = nt->total;
    cess = nt->cess;
    sgst = cgst = igst = decimal();
    if (nt->purchase) {
      sgst = nt->sgst;
      cgst = nt->cgst;
      igst = nt->igst;
    } else if (nt->sc == "S") {
      sgst = base::round(nt->tax.div(2, 6), 2);
      cgst = nt->tax - sgst;
    } else {
      igst = nt->tax;
    }
  }
  if (ch) {
    const challan_values cv = challan_split(*ch, c.gstin);
    sgst = cv.sgst;
    cgst = cv.cgst;
    igst = cv.igst;
    cess = 0;
  }

  const std::string company_code = state_code(alltrim(c.gstin));
  json_text j;
  if (up) j.open_object().str("version", "1.0.0621").open_array("billLists");
  j.open_object();
  if (up) j.str("userGstin", alltrim(c.gstin));
  // Goods coming in (a challan of goods received back, a sale credit note's
  // returned goods) go inward, from the other party to the company.
  const bool inward = (ch && ch->kind == "R") || (nt && !nt->purchase && nt->kind == "C");
  j.str("supplyType", inward ? "I" : "O");
  if (nt) {
    const std::string desc = alltrim(nt->desc);
    j.raw("subSupplyType", note_sub_supply(*nt));
    if (up || !desc.empty()) j.str("subSupplyDesc", desc);
    j.str("docType", nt->purchase || !desc.empty() ? "OTH" : "INV");
  } else if (ch) {
    j.raw("subSupplyType", challan_sub_supply(*ch))
        .str("subSupplyDesc", alltrim(ch->desc))
        .str("docType", "CHL");
  } else {
    j.raw("subSupplyType", src.outside ? "3" : "1").str("subSupplyDesc", "").str("docType", "INV");
  }
  j.str("docNo", no)
      .str("docDate", h.date.dmy())
      .raw(up ? "transType" : "transactionType", std::to_string(e.trans));
  const char* act_from = up ? "actualFromStateCode" : "actFromStateCode";
  const char* act_to = up ? "actualToStateCode" : "actToStateCode";
  if (inward) {
    inward_parties(j, c, e, nt, ch, act_from, act_to);
  } else {
    j.str("fromGstin", alltrim(c.gstin)).str("fromTrdName", ch ? "" : alltrim(c.name));
    if (ch) {
      const std::string act =
          alltrim(ch->act_from).empty() ? company_code : state_code(ch->act_from);
      j.str("fromAddr1", "").str("fromAddr2", "").str("fromPlace", "");
      j.raw("fromPincode", whole(c.pin)).raw("fromStateCode", company_code).raw(act_from, act);
    } else if (e.trans == 1 || e.trans == 2) {
      j.str("fromAddr1", alltrim(c.add1));
      text_if(j, "fromAddr2", alltrim(c.add2));
      text_if(j, "fromPlace", alltrim(c.add3));
      j.raw("fromPincode", whole(c.pin))
          .raw("fromStateCode", company_code)
          .raw(act_from, nt && !alltrim(nt->act_from).empty() ? state_code(alltrim(nt->act_from))
                                                              : company_code);
    } else {
      j.str("fromAddr1", alltrim(e.dsp_addr));
      text_if(j, "fromAddr2", alltrim(e.dsp_addr));
      text_if(j, "fromPlace", alltrim(e.dsp_place));
      j.raw("fromStateCode", company_code)
          .raw("fromPincode", whole(e.dsp_pin))
          .raw(act_from, state_code(alltrim(e.dsp_state)));
    }
    std::string to_gstin = alltrim(nt ? nt->account_gstin : e.party_gstin);
    j.str("toGstin", to_gstin.empty() ? "URP" : to_gstin)
        .str("toTrdName", ch ? "" : alltrim(e.party_name))
        .str("toAddr1", ch ? "" : alltrim(e.addr1));
    if (ch) {
      j.str("toAddr2", "").str("toPlace", "");
    } else {
      text_if(j, "toAddr2", alltrim(e.addr2));
      text_if(j, "toPlace", alltrim(e.place));
    }
    if (nt) {
      note_destination(j, *nt, e, act_to);
    } else if (ch) {
      const std::string code = challan_to_code(e.party_state);
      j.raw("toPincode", whole(e.party_pin)).raw("toStateCode", code).raw(act_to, code);
    } else if (src.outside) {
      j.raw("toStateCode", "96").raw(act_to, "97").raw("toPincode", whole(e.party_pin));
    } else if (e.trans == 2 || e.trans == 4) {
      j.raw("toStateCode", state_code(alltrim(e.party_state)))
          .raw("toPincode", whole(e.ship_pin))
          .raw(act_to, state_code(alltrim(e.ship_state)));
    } else {
      std::string code = state_code(alltrim(e.party_state));
      j.raw("toStateCode", code).raw("toPincode", whole(e.party_pin)).raw(act_to, code);
    }
  }
  j.num("totalValue", total, 2)
      .num("cgstValue", cgst, 2)
      .num("sgstValue", sgst, 2)
      .num("igstValue", igst, 2)
      .num("cessValue", cess, 2)
      .spaced("TotNonAdvolVal", "0");
  if ((nt && nt->purchase) || ch)
    j.spaced("OthValue", "0");
  else if (!base::round(other, 2).is_zero())
    j.num("OthValue", other, 2);
  j.num("totInvValue", ch ? h.net_amt + ch->tax : nt ? h.net_amt : invoice, 2);

  const std::string distance = alltrim(e.distance).empty() ? "0" : whole(e.distance);
  const std::string veh = alltrim(e.vehicle), tgst = alltrim(e.tpt_gstin);
  const std::string grno = alltrim(e.grno);
  if (nt && !up) {
    // A note's request body: the mode first, null without a vehicle.
    if (veh.empty())
      j.null("transMode");
    else
      j.str("transMode", std::to_string(e.mode));
    j.raw("transDistance", distance)
        .str("transporterName", alltrim(e.tpt_name))
        .str("transporterId", tgst);
    if (!grno.empty())
      j.str("transDocNo", grno);
    else if (nt->purchase)
      j.null("transDocNo");
    if (!e.grdt.empty()) j.str("transDocDate", e.grdt.dmy());
    if (!veh.empty()) j.str("vehicleNo", veh);
    j.str("vehicleType", "R");
  } else if (ch) {
    // Every Part B key in both variants but the vehicle type, which the upload
    // file leaves out without a vehicle.
    j.str("transMode", std::to_string(e.mode))
        .raw("transDistance", distance)
        .str("transporterName", alltrim(e.tpt_name))
        .str("transporterId", tgst)
        .str("transDocNo", grno)
        .str("transDocDate", e.grdt.empty() ? std::string() : e.grdt.dmy())
        .str("vehicleNo", veh);
    if (!up || !veh.empty()) j.str("vehicleType", "R");
  } else if (up) {
    j.str("transMode", std::to_string(e.mode))
        .raw("transDistance", distance)
        .str("transporterName", alltrim(e.tpt_name))
        .str("transporterId", tgst);
    if (!grno.empty()) j.str("transDocNo", grno);
    if (!e.grdt.empty()) j.str("transDocDate", e.grdt.dmy());
    j.str("vehicleNo", veh).str("vehicleType", "R");
  } else {
    j.raw("transDistance", distance);
    if (veh.empty())
      j.spaced("transMode", "null");
    else
      j.str("transMode", std::to_string(e.mode));
    if (!tgst.empty()) j.str("transporterName", alltrim(e.tpt_name)).str("transporterId", tgst);
    if (grno.empty())
      j.spaced("transDocNo", "null");
    else
      j.str("transDocNo", grno);
    if (!e.grdt.empty()) j.str("transDocDate", e.grdt.dmy());
    if (!veh.empty()) j.str("vehicleNo", veh).str("vehicleType", "R");
  }

  j.str("mainHsnCode", src.lines.empty() ? std::string() : hsn_of(src.lines.front().hsn));
  j.open_array("itemList");
  int n = 0;
  for (const auto& l : items) {
    std::string hsn = hsn_of(l.hsn);
    std::string lead = hsn.substr(0, hsn.find_first_not_of("0123456789"));
    if (notices && (lead.empty() || whole(lead) == "0"))
      notices->push_back("File Can't Upload HSN CODE Empty or Wrong For Item: " + alltrim(l.iname));
    rates r = rate_texts(l, src.igst_yn, nt);
    // The description is the name when the line has none; the unit the line's
    // unit code, "OTH" when it has none.
    const std::string name = no_quotes(l.iname), desc = no_quotes(l.idesc);
    j.open_object()
        .raw("itemNo", std::to_string(++n))
        .str("productName", name)
        .str("productDesc", (desc.empty() ? name : desc).substr(0, 100))
        .str("hsnCode", hsn)
        .num("quantity", l.qty, 2)
        .str("qtyUnit", unit_code(l.unit))
        .num("taxableAmount", l.taxable, 2)
        .raw("sgstRate", r.sgst)
        .raw("cgstRate", r.cgst)
        .raw("igstRate", r.igst)
        .raw("cessRate", r.cess)
        .raw("cessNonAdvol", "0")
        .close_object();
  }
  j.close_array().close_object();
  if (up) j.close_array().close_object();
  return j.out();
}

}  // namespace vemo::edocs
