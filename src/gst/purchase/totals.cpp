/*
 * Works out the amounts of the purchase totals form in memory. open_totals fills a totals_fields
 * from the lines, the stored values and the terms; the functions for a changed field then adjust
 * that same struct. Wherever the net amount is set, it is net_before_roff plus the round-off, so a
 * new charge belongs in that one sum.
 */
#include "gst/purchase/totals.h"

#include <map>

namespace vemo::gst::purchase {

namespace {

bool one_of(const std::string& s, std::initializer_list<const char*> set) {
  for (const char* x : set)
    if (s == x) return true;
  return false;
}

// The first two characters of both GSTINs decide; when either is shorter, the states count as
// different.
bool same_state(const totals_terms& t) {
  return t.party_gstin.size() >= 2 && t.company_gstin.size() >= 2 &&
         t.party_gstin.compare(0, 2, t.company_gstin, 0, 2) == 0;
}

decimal roff_of(const decimal& net) { return base::rupee_round(net).diff; }

}  // namespace

base::date gst_tds_from() { return base::date(2024, 10, 10); }

std::vector<line> counted(const std::vector<line>& lines) {
  std::vector<line> out;
  for (const line& l : lines)
    if (!l.qty.is_zero()) out.push_back(l);
  return out;
}

// The map groups equal rates and yields them in ascending order. Sales of 100 and -100 at one rate
// cancel, and the row is dropped together with its tax.
std::vector<rate_row> rate_table(const std::vector<line>& lines) {
  std::map<decimal, rate_row> by_rate;
  for (const line& l : lines) {
    if (l.qty.is_zero()) continue;
    rate_row& r = by_rate[l.ptax];
    r.tax = l.ptax;
    r.sale += l.amt;
    r.taxamt += l.ptaxamt;
  }
  std::vector<rate_row> out;
  for (auto& [rate, r] : by_rate)
    if (!r.sale.is_zero()) out.push_back(r);
  return out;
}

decimal net_before_roff(const totals_fields& f, bool reverse) {
  decimal net =
      f.grsamt + f.packamt + f.packgst + f.postamt + f.focamt + f.gstamt - f.dis2amt + f.tcsamt;
  // Under reverse charge the taxes of the lines stay out of the net, while `packgst` and `gstamt`
  // remain in it.
  if (!reverse) net += f.extcess + f.igst + f.cgst + f.sgst + f.agst;
  return net;
}

totals_fields open_totals(const std::vector<line>& all, const stored_totals& s,
                          const totals_terms& t) {
  totals_fields f;
  decimal gst;
  for (const line& l : counted(all)) {
    f.grsamt += l.amt;
    gst += l.ptaxamt;
    f.agst += l.pagamt;
    f.extcess += l.extcess;
  }
  if (one_of(t.sltype, {"PSR", "SSR", "PCS"}) || (t.reverse && one_of(t.sltype, {"PSU", "SSU"}))) {
    f.sgst = round(gst.div(2, 4), 2);
    // CGST takes the remainder, so the parts of 100.01 add up to 100.01 whichever way 50.005 is
    // rounded.
    f.cgst = gst - f.sgst;
  } else if (one_of(t.sltype, {"PCR", "SCR", "PIM", "PCC"}) ||
             (t.reverse && one_of(t.sltype, {"PCU", "SCU"}))) {
    f.igst = gst;
  }
  f.txbamt = f.grsamt;
  f.dis2amt = s.dis2amt;
  f.packamt = s.packamt;
  f.packrt = s.packrt;
  f.packgst = s.packgst;
  f.postamt = s.postamt;
  f.focamt = s.focamt;
  f.gstrt = s.gstrt;
  f.gstamt = s.gstamt;
  f.tcsamt = s.tcsamt;
  f.tdson = s.tdson;
  f.tdsrt = s.tdsrt;
  f.tdsamt = s.tdsamt;
  f.tdsgston = s.tdsgston;
  f.tdsgstrt = s.tdsgstrt;
  f.tdssgst = s.tdssgst;
  f.tdscgst = s.tdscgst;
  f.tdsigst = s.tdsigst;
  f.comm = s.comm;
  f.rates = rate_table(all);

  const decimal net = net_before_roff(f, t.reverse);
  f.roff = s.ro.is_zero() ? roff_of(net) : s.ro;
  f.netamt = net + f.roff;

  if (t.adding && t.party_tds) {
    f.tdsrt = t.party_tdsper;
    f.tdson = f.grsamt;
    if (f.tdsamt.is_zero()) f.tdsamt = round(f.tdson * f.tdsrt.div(100, 8), 0);
  }
  if (f.tdson.is_zero()) f.tdson = f.grsamt;

  // The limit is tested on the net after round-off: 249999.60 with a round-off of 0.40 qualifies.
  f.gst_tds_open = !t.bill_date.empty() && t.bill_date >= gst_tds_from() &&
                   f.netamt >= gst_tds_limit && t.party_gst_tds;
  if (f.gst_tds_open) {
    f.tdsgston = f.txbamt;
    f.tdsgstrt = t.party_gst_tds_rt;
    gst_tds_amounts(f, t);
  }
  return f;
}

// The side not used is set to 0. On 300000 at 2 % this gives SGST and CGST of 3000 each, or IGST
// of 6000.
void gst_tds_amounts(totals_fields& f, const totals_terms& t) {
  f.gst_tds_local = same_state(t);
  if (f.gst_tds_local) {
    f.tdssgst = f.tdscgst = round(f.tdsgston * f.tdsgstrt.div(200, 8), 2);
    f.tdsigst = 0;
  } else {
    f.tdsigst = round(f.tdsgston * f.tdsgstrt.div(100, 8), 2);
    f.tdssgst = f.tdscgst = 0;
  }
}

void charges_changed(totals_fields& f, const totals_terms& t) {
  const decimal net = net_before_roff(f, t.reverse);
  // In a modify a non-zero round-off stands, even though the charges changed.
  if (t.adding || f.roff.is_zero()) f.roff = roff_of(net);
  f.netamt = net + f.roff;
}

void roff_typed(totals_fields& f, const totals_terms& t) {
  f.netamt = net_before_roff(f, t.reverse) + f.roff;
}

decimal charge_gst(const totals_fields& f, const decimal& amount, const decimal& rate,
                   const decimal& typed) {
  if (!f.sgst.is_zero()) {
    // Each half is rounded by itself: 10.25 at 5 % gives 0.26 twice, so 0.52, where the IGST
    // branch gives 0.51.
    const decimal half = round(amount * rate.div(200, 8), 2);
    return half + half;
  }
  if (!f.igst.is_zero()) return round(amount * rate.div(100, 8), 2);
  return typed;
}

void tds_rate_left(totals_fields& f) {
  if (f.tdsamt.is_zero()) f.tdsamt = round(f.tdson * f.tdsrt.div(100, 8), 0);
}

}  // namespace vemo::gst::purchase
