/*
 * Groups the lines of non-zero quantity into one row per VAT rate and derives discount, tax,
 * surcharge, round-off and net amount from those rows. Opening and rerunning take the same path:
 * gross, open_steps, recalc, opening_taxable. The order matters, because recalc reads what
 * open_steps sets and overwrites the taxable amount that opening_taxable then adjusts. Edits work
 * on the same totals_fields and, except for a cleared discount percentage, end in recalc, which
 * carries the round-off from one call to the next.
 */
#include "vat/purchases/totals.h"

#include <map>

namespace vemo::vat::purchases {

namespace {

// 5 % of 1234 is 61.70 with `d` = 2 and 62 with `d` = 0.
decimal pct(const decimal& x, const decimal& rate, int d) {
  return base::round(x * rate.div(100, 6), d);
}

// Steps 3 to 11 of the opening calculation over the boxes as they stand.
void open_steps(totals_fields& f, const std::vector<line>& lines, const totals_terms& t) {
  // recalc is not given the terms, so the flag travels in the fields.
  f.ro_always = t.debit_note;
  if (t.debit_note)
    f.schgper = t.sltype == "PST" || t.sltype == "TPD" ? t.pur_schg : decimal(0);
  else
    f.schgper = t.sltype == "PSF" || t.sltype == "PIS" ? decimal(0) : t.pur_schg;
  // The map merges lines of one rate and yields the rates in ascending order, which decides the
  // row that takes a discount amount below.
  std::map<decimal, decimal> by_rate;
  for (const line& l : counted(lines)) by_rate[l.ptax] += l.amt;
  f.rates.clear();
  decimal row_disc, row_tax, exempt;
  for (const auto& [rate, s] : by_rate) {
    if (s.is_zero()) continue;
    rate_row r;
    if (!f.disc1.is_zero()) {
      const decimal d = pct(s, f.disc1, 0);
      r.sale = s - d;
      row_disc += d;
    } else {
      // Without a percentage the whole amount comes off the first row made, the lowest rate with a
      // non-zero sum: 500 at 0 %, 1000 at 5 % and a discount of 100 give rows of 400 and 1000.
      r.sale = f.rates.empty() ? s - f.dis1amt : s;
    }
    if (t.debit_note) {
      r.tax = rate;
      r.taxamt = pct(r.sale, rate, 0);
      row_tax += r.taxamt;
    } else if (t.sltype == "PST") {
      r.tax = rate;
      r.taxamt = pct(r.sale, rate, 2);
      row_tax += r.taxamt;
      if (t.tin03 && rate == decimal(5)) exempt += r.taxamt;
    }
    f.rates.push_back(r);
  }
  // The header's discount is the rows' own, so the voucher balances.
  if (!f.disc1.is_zero()) f.dis1amt = row_disc;
  if (t.debit_note) {
    if (t.sltype != "PIS") f.taxamt = row_tax;
    f.schgamt = f.schgper.is_zero() ? decimal(0) : pct(f.taxamt, f.schgper, t.round_tax ? 0 : 2);
    return;
  }
  if (t.sltype == "PST") f.taxamt = row_tax;
  if (t.sltype == "TPD") f.taxamt = 0;
  f.txbamt = f.grsamt - f.dis1amt;
  // Under `tin03` the tax at 5 % bears no surcharge: taxes of 50 at 5 % and 125 at 12.5 % with a
  // surcharge of 10 % give 12.50.
  f.schgamt = f.schgper.is_zero() ? decimal(0) : pct(row_tax - exempt, f.schgper, 2);
}

// A debit note's taxable amount when the totals open: the rows of a rate other than 0.
void opening_taxable(totals_fields& f, const totals_terms& t) {
  if (!t.debit_note) return;
  f.txbamt = 0;
  for (const rate_row& r : f.rates)
    if (!r.tax.is_zero()) f.txbamt += r.sale;
}

}  // namespace

std::vector<line> counted(const std::vector<line>& lines) {
  std::vector<line> out;
  for (const line& l : lines)
    if (!l.qty.is_zero()) out.push_back(l);
  return out;
}

totals_fields open_totals(const std::vector<line>& lines, const stored_totals& stored,
                          const totals_terms& t) {
  totals_fields f;
  for (const line& l : counted(lines)) f.grsamt += l.amt;
  f.disc1 = stored.disc1;
  f.dis1amt = stored.dis1amt;
  f.discnet = stored.discnet;
  f.roff = stored.ro;
  f.taxamt = stored.taxamt;
  f.packing = stored.packing;
  f.postage = stored.postage;
  f.frtamt = stored.frtamt;
  open_steps(f, lines, t);
  recalc(f);
  opening_taxable(f, t);
  return f;
}

void rerun(totals_fields& f, const std::vector<line>& lines, const decimal& stored_ro,
           const totals_terms& t) {
  f.grsamt = 0;
  for (const line& l : counted(lines)) f.grsamt += l.amt;
  f.roff = stored_ro;
  f.work_ro = stored_ro;
  open_steps(f, lines, t);
  recalc(f);
  opening_taxable(f, t);
}

void recalc(totals_fields& f) {
  f.txbamt = f.grsamt - f.dis1amt;
  const decimal total =
      f.grsamt - f.dis1amt + f.packing + f.taxamt + f.schgamt + f.postage + f.frtamt - f.discnet;
  // A total of 1234.40 gives a round-off of -0.40. Unless `ro_always` is set, `work_ro` then holds
  // -0.40 and later recalculations add it to whatever total they find, until rerun sets it again.
  if (f.work_ro.is_zero() || f.ro_always) f.roff = base::round(total, 0) - total;
  f.work_ro = f.ro_always ? decimal(0) : f.roff;
  f.netamt = total + f.roff;
}

void disc_percent_left(totals_fields& f, const std::vector<line>& lines, const decimal& stored_ro,
                       const totals_terms& t) {
  if (f.disc1.is_zero()) return;
  rerun(f, lines, stored_ro, t);
}

void disc_amount_left(totals_fields& f, const std::vector<line>& lines, const decimal& stored_ro,
                      const totals_terms& t) {
  rerun(f, lines, stored_ro, t);
}

void surcharge_rate_left(totals_fields& f, const totals_terms& t) {
  // Uses the percentage in the box as it stands; open_steps would put back the one from the terms.
  f.schgamt = base::round(pct(f.taxamt, f.schgper, t.round_tax ? 0 : 2), 2);
  recalc(f);
}

bool rate_tax_editable(const totals_terms& t) { return t.debit_note || t.sltype == "PST"; }

void rate_row_edited(totals_fields& f, const totals_terms& t, size_t row, bool amount) {
  // A row index out of range changes no tax, but the sums below are still made.
  if (amount && row < f.rates.size() && rate_tax_editable(t))
    f.rates[row].taxamt = pct(f.rates[row].sale, f.rates[row].tax, t.debit_note ? 0 : 2);
  decimal sale, tax, exempt;
  for (rate_row& r : f.rates) {
    // A row without a rate has no VAT leg to carry a tax.
    if (!rate_tax_editable(t) || r.tax.is_zero()) r.taxamt = 0;
    sale += r.sale;
    tax += r.taxamt;
    if (!t.debit_note && t.tin03 && r.tax == decimal(5)) exempt += r.taxamt;
  }
  // With a gross of 1000 and rows adding up to 950 the discount becomes 50, so recalc arrives at
  // 950 as taxable. The percentage in `disc1` is not touched.
  f.dis1amt = f.grsamt - sale;
  if (t.debit_note) {
    if (t.sltype != "PIS") f.taxamt = tax;
    f.schgamt = f.schgper.is_zero() ? decimal(0) : pct(f.taxamt, f.schgper, t.round_tax ? 0 : 2);
  } else {
    if (t.sltype == "PST") f.taxamt = tax;
    f.schgamt = f.schgper.is_zero() ? decimal(0) : pct(tax - exempt, f.schgper, 2);
  }
  recalc(f);
}

}  // namespace vemo::vat::purchases
