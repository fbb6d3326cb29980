#pragma once
// The totals of a VAT purchase (the boxes of `purinfo2`): gross, the special
// discount, the purchase amount and tax per rate, surcharge, charges, discount,
// round-off and net amount. No tables, no widgets.
#include <string>
#include <vector>

#include "base/decimal.h"
#include "vat/purchases/line_calc.h"

namespace vemo::vat::purchases {

// A row of the rate table `taxcalc`.
struct rate_row {
  decimal sale, tax, taxamt;
  bool operator==(const rate_row&) const = default;
};

// The header values the totals start from (all 0 on a new purchase).
struct stored_totals {
  decimal disc1, dis1amt, discnet, ro, taxamt, packing, postage, frtamt;
};

struct totals_terms {
  std::string sltype = "PST";
  decimal pur_schg;        // pursetup.pur_schg
  bool tin03 = false;      // the company TIN begins "03"
  bool round_tax = false;  // a hand-changed surcharge rounds to rupees
  // A debit note: every type's rows carry their rate and its tax in whole rupees,
  // "PST" and "TPD" take the rows' tax, the surcharge is on the total tax (in
  // rupees under `round_tax`), the starting taxable amount leaves the rate-0 rows
  // out, and the round-off is worked out afresh at every recalculation.
  bool debit_note = false;
};

// The boxes of the totals form.
struct totals_fields {
  decimal grsamt, disc1, dis1amt, txbamt, taxamt, schgper, schgamt;
  decimal packing, postage, frtamt, discnet, roff, netamt;
  std::vector<rate_row> rates;
  // The working round-off: R/Off is worked out afresh only while it is 0.
  decimal work_ro;
  bool ro_always = false;  // a debit note's: R/Off is always worked out afresh
};

// The lines the totals keep: those of non-zero quantity.
std::vector<line> counted(const std::vector<line>& lines);

// The form's boxes when it opens, over the counted lines.
totals_fields open_totals(const std::vector<line>& lines, const stored_totals& stored,
                          const totals_terms& t);

// The opening calculation run again over the boxes (after the special discount
// changed): the rows, the tax and the surcharge afresh, R/Off and the working
// round-off back to `stored_ro`, then the recalculation. The charges keep what was typed.
void rerun(totals_fields& f, const std::vector<line>& lines, const decimal& stored_ro,
           const totals_terms& t);

// The recalculation after a box was left: taxable amount, total, round-off while
// the working round-off is 0, net amount.
void recalc(totals_fields& f);

// Spl.Disc % left: 0 clears the percentage only; otherwise the amount becomes the
// rows' discounts and the opening calculation runs again.
void disc_percent_left(totals_fields& f, const std::vector<line>& lines, const decimal& stored_ro,
                       const totals_terms& t);
// Spl.Disc amount left.
void disc_amount_left(totals_fields& f, const std::vector<line>& lines, const decimal& stored_ro,
                      const totals_terms& t);
// S.Chg% left: the surcharge on the whole Tax Amount, then the recalculation.
void surcharge_rate_left(totals_fields& f, const totals_terms& t);

// Whether the rows' Tax Amount cells take a typed tax (the rows carry tax: "PST",
// or any type of a debit note); the purchase amount cells always do.
bool rate_tax_editable(const totals_terms& t);
// A purchase amount (`amount`) or a tax typed into row `row` of `f.rates`: a
// typed amount gives the row its tax afresh where the rows carry tax (as at the
// opening); the Spl.Disc amount becomes what the rows leave of the gross (their
// purchase amounts are the taxable amount), Tax Amount the rows' tax where they
// carry it (a row at rate 0 keeps none), the surcharge follows as at the
// opening, then the recalculation. The voucher, made of the rows, still balances.
void rate_row_edited(totals_fields& f, const totals_terms& t, size_t row, bool amount);

}  // namespace vemo::vat::purchases
