/*
 * Works out a purchase line in place: set_rates() chooses the percentages from the type and the
 * bill date, calc() turns basic rate, quantity and discounts into rate, amount, tax, cess and net,
 * and totals() adds up the finished lines. amount_typed() prepares rate and basic from an amount
 * and then hands over to calc(). set_rates() has to run before calc() and amount_typed(), which
 * read the rates it left in the line. Nothing is kept between calls.
 */
#include "gst/purchase/line_calc.h"

#include <array>
#include <string_view>

namespace vemo::gst::purchase {

namespace {

const decimal hundred = 100;

bool one_of(const std::string& s, std::initializer_list<std::string_view> set) {
  for (auto x : set)
    if (s == x) return true;
  return false;
}

// amount x 100 / (100 + the line's rates), for a figure that includes GST and cess.
decimal without_tax(const decimal& gross, const line& l) {
  // A gross of -118 with rates 9 + 9 gives 118 x 100 / 118 = 100.00; the sign only marks the
  // figure as including tax and is dropped.
  const decimal rates = hundred + l.psgrt + l.pcgrt + l.pigrt + l.pagrt;
  if (rates.is_zero()) return 0;
  return (abs(gross) * hundred).div(rates, 2);
}

void line_tax(line& l, const line_terms& t) {
  const decimal a = l.gst_ro;
  const decimal full = round(l.amt * l.ptax.div(hundred, 8), 2) + a;
  if (one_of(t.sltype, {"PSR", "SSR", "PCS"})) {
    // Each half of the rate rounded to the paisa; the adjustment is added once,
    // its half rounded into SGST and the rest into CGST, so that SGST + CGST is
    // the GST amount.
    const decimal half = round(l.amt * l.ptax.div(200, 8), 2);
    l.ptaxamt = half + half + a;
    // At 33.30 and 18% each half is 3.00 (from 2.997); an adjustment of 0.01 makes SGST 3.01 and
    // leaves CGST 3.00, 6.01 together.
    l.psgamt = half + round(a.div(2, 4), 2);
    l.pcgamt = l.ptaxamt - l.psgamt;
    l.pigamt = 0;
  } else if (one_of(t.sltype, {"PCR", "SCR", "PIM", "PCC"})) {
    l.pigamt = l.ptaxamt = full;
    l.psgamt = l.pcgamt = 0;
  } else if (t.reverse && one_of(t.sltype, {"PSU", "SSU"})) {
    l.ptaxamt = full;
    // Here the total is rounded first and then split: 5.99 gives SGST 3.00 and CGST 2.99.
    l.psgamt = round(full.div(2, 4), 2);
    l.pcgamt = full - l.psgamt;
  } else if (t.reverse && one_of(t.sltype, {"PCU", "SCU"})) {
    l.ptaxamt = l.pigamt = full;
  }
}

}  // namespace

bool within_state(const std::string& s) { return one_of(s, {"PSR", "PSU", "SSR", "SSU", "PCS"}); }
bool inter_state(const std::string& s) {
  return one_of(s, {"PCR", "PCU", "SCR", "SCU", "PCC", "PIM"});
}
bool known_type(const std::string& s) { return within_state(s) || inter_state(s); }

base::date rates_cutoff() { return base::date(2025, 9, 21); }

void set_rates(line& l, const item_rates& it, const line_terms& t, base::date bill_date) {
  // A bill of 21 September 2025 still takes the earlier rates, one of the 22nd the current ones.
  const bool current = !bill_date.empty() && bill_date > rates_cutoff();
  const decimal sg = current ? it.sgst : it.osgst;
  const decimal cg = current ? it.cgst : it.ocgst;
  const decimal ig = current ? it.igst : it.oigst;
  const decimal ad = current ? it.adl_tax : it.oadl_tax;
  // For PSU, SSU, PCU and SCU without reverse charge neither branch below runs, so ptax stays 0
  // and calc() sets the GST amount to 0.
  l.ptax = 0;
  l.pagrt = it.adl_tax;
  if (one_of(t.sltype, {"PSR", "SSR", "PCS"}) || (t.reverse && one_of(t.sltype, {"PSU", "SSU"}))) {
    l.psgrt = sg;
    l.pcgrt = cg;
    l.ptax = sg + cg;
    l.pigrt = 0;
    l.pagrt = ad;
  } else if (one_of(t.sltype, {"PCR", "SCR", "PIM", "PCC"}) ||
             (t.reverse && one_of(t.sltype, {"PCU", "SCU"}))) {
    l.ptax = l.pigrt = ig;
    l.psgrt = l.pcgrt = 0;
    l.pagrt = ad;
  }
}

void calc(line& l, const line_item& it, const line_terms& t) {
  // Cleared before the next step because without_tax() divides by these rates: under composition a
  // typed -118 becomes 118.00.
  if (t.composition) l.ptax = l.psgrt = l.pcgrt = l.pigrt = l.pagrt = 0;
  if (l.rate < decimal(-1)) {
    const decimal r = without_tax(l.rate, l);
    if (!r.is_zero()) l.rate = l.basic = r;
  }
  if (l.ptax.is_zero()) l.ptaxamt = l.pagamt = 0;
  if (l.basic.is_zero()) {
    l.psgamt = l.pcgamt = l.pigamt = l.ptaxamt = l.pagamt = l.netamt = 0;
    return;
  }
  const decimal td = l.basic * l.tdrt.div(hundred, 8);
  // The second discount is taken on what the first leaves: basic 100 with 10% and 5% gives 10,
  // then 4.50, and a rate of 85.50.
  const decimal cd = (l.basic - td) * l.cdrt.div(hundred, 8);
  l.rate = round(l.basic - td - cd, 4);
  l.td = round(td, 2);
  l.cd = round(cd, 2);
  // An amount already there is kept, so the figure from amount_typed() survives on a line without
  // discounts.
  if (l.amt.is_zero()) l.amt = round(l.qty * l.rate, 2);
  if (!t.barbill && !(td + cd + l.discrs).is_zero()) {
    l.amt = round(l.qty * l.rate, 2) - l.discrs;
    // 10 at 85.50 less a discrs of 5 is 850.00, so the rate is brought down to 85 to agree with
    // the amount.
    if (!l.qty.is_zero()) l.rate = l.amt.div(l.qty, 4);
  }
  line_tax(l, t);
  l.pagamt = round(l.amt * l.pagrt.div(hundred, 8), 2);
  if (!it.cess_mts.is_zero()) l.pagamt = round(l.qty.div(1000, 8) * it.cess_mts, 2);
  l.netamt = l.amt + l.ptaxamt + l.pagamt;
  // This cess replaces the one above, so the net is built again: quantity 10, pack 2 and MRP 50 at
  // 32% give 320.00. Without an MRP the cess is 0.
  if (!it.pack.is_zero() &&
      (it.adl_tax == decimal(32) || it.adl_tax == decimal(36) || it.adl_tax == decimal(56))) {
    decimal v = round(l.qty * it.pack, 2);
    decimal cess = 0;
    if (!it.mrp.is_zero()) {
      v = round(v * it.mrp, 2);
      cess = round(v * it.adl_tax.div(hundred, 8), 2);
    }
    l.pagamt = cess;
    l.netamt = l.amt + l.ptaxamt + cess;
  }
}

void amount_typed(line& l, const line_item& it, const line_terms& t) {
  if (l.amt < decimal(-1)) {
    const decimal a = without_tax(l.amt, l);
    if (!a.is_zero()) l.amt = a;
  }
  if (!l.amt.is_zero() && !l.qty.is_zero()) {
    l.rate = l.amt.div(l.qty, 4);
    // calc() clears the taxes and net of a line whose basic rate is 0, so one is filled in first.
    if (l.basic.is_zero()) l.basic = l.amt.div(l.qty, 4);
  }
  calc(l, it, t);
}

running_totals totals(const std::vector<line>& lines, bool reverse) {
  running_totals r;
  decimal extra;
  for (const line& l : lines) {
    r.qty += l.qty;
    r.amt += l.amt;
    r.tax += l.ptaxamt + l.pagamt + l.extcess;
    r.cess += l.pagamt + l.extcess;
    r.igst += l.pigamt;
    r.sgst_cgst += l.psgamt + l.pcgamt;
    r.line_net += l.netamt;
    extra += l.ptaxamt + l.pagamt + l.extcess;
  }
  // Under reverse charge the net leaves out the taxes that r.tax still counts.
  r.net = reverse ? r.amt : r.amt + extra;
  return r;
}

hpc_result hpc_net(const hpc_figures& f) {
  if (f.qty.is_zero()) return {std::nullopt, 0};
  const decimal gross = f.qty * f.basic - f.qty * f.reb - f.qty * f.gtd + f.qty * f.hc;
  const decimal net = gross - gross * f.cdrt.div(100, 8);
  // Quantity 10, basic 100, reb 5, gtd 3, hc 2 and 2% give 940, then 921.20, a rate of 92.12. The
  // amount is taken from the rounded rate so that the two agree.
  const decimal rate = net.div(f.qty, 4);
  return {rate, round(f.qty * rate, 2)};
}

std::optional<decimal> bag_qty(const decimal& bags, const decimal& pack) {
  if (bags.is_zero() || pack.is_zero()) return std::nullopt;
  return bags * pack;
}

std::optional<decimal> milk_rate(const decimal& fat, const decimal& per_fat) {
  if (fat.sign() <= 0 || per_fat.sign() <= 0) return std::nullopt;
  return round(fat * per_fat, 4);
}

}  // namespace vemo::gst::purchase
