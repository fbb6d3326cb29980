/*
 * Works out a VAT sale bill whose lines carry their own tax rates, and reworks it when a discount
 * or the surcharge is left. open_invinfo2 totals the lines of tmpbill, hands them with a set of
 * rules to per_rate, and passes the resulting tax and sale amounts to invcalc1 for the net. The
 * bill's header carries the discount between calls: invinfo2_discount_left writes it there and
 * opens everything again. Settings, and the party's latest bill for the transporter, come from the
 * functions shared with the single-tax calculation.
 */
#include "vat/bills/invinfo2.h"

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/totals_calc.h"
#include "ledger/rows.h"
#include "vat/bills/bill.h"

namespace vemo::vat {

namespace {

using base::alltrim;
using base::decimal;
using gst::post::day;
using gst::post::number;
using gst::post::text;
using table::value;

// The party's row in actmst; empty when there is none.
table::row party_row(table::session& s, const std::string& code) {
  table::area* act = data::open_if_exists(s, "actmst");
  if (!act || alltrim(code).empty()) return {};
  table::place_kept here(*act);
  const uint32_t r = ledger::row_of_code(*act, "act_code", alltrim(code));
  if (!r) return {};
  act->go(r);
  return act->scatter();
}

}  // namespace

// Can run repeatedly on the same bill. The discount is read from the header, not from the stored
// row, so a discount just typed takes effect; charges and despatch come from the stored row, which
// is empty for a new bill.
invinfo2_opening open_invinfo2(table::session& s, const std::string& org_tin, const vat_bill& bill,
                               table::area& tmpbill) {
  invinfo2_opening o;
  invinfo2_record& r = o.record;
  const table::row& h = bill.sale.header;
  const invinfo_settings& set = o.settings = invinfo_settings_of(s, text(h, "IM_SLTYPE"));
  const bool adding = bill.sale.addmod == 1;
  table::area* bm = data::open_if_exists(s, "billmst");
  table::row stored;
  if (!adding && bm && !bm->eof()) stored = bm->scatter();
  auto sn = [&](const char* c) { return number(stored, c); };
  auto stx = [&](const char* c) { return text(stored, c); };
  // True when the organisation's TIN begins with "03"; it switches on the total of lines taxed at
  // 5 and is passed on to per_rate.
  const bool tin03 = alltrim(org_tin).rfind("03", 0) == 0;

  // 1: with a rate of 0 the amount is a lump discount.
  r.disc1 = number(h, "IM_DISC1");
  r.disc1amt = number(h, "IM_DIS1AMT");
  // A rate and a lump exclude each other: rate 0 with amount 150 gives a lump of 150, while rate 5
  // gives a lump of 0 whatever amount the header holds.
  const decimal lump = r.disc1.is_zero() ? r.disc1amt : decimal();

  // 2 and 3: the lines kept and the gross, backed out at the sale type's one rate.
  gst::drop_empty_lines(tmpbill);
  decimal gross, five_total;
  const decimal five(5);
  {
    table::place_kept here(tmpbill);
    tmpbill.scan([&](table::area& l) {
      gross += l.number("id_amt");
      o.ttqty += l.number("id_qty");
      if (tin03 && l.number("id_tax") == five) five_total += l.number("id_amt");
    });
  }
  if (set.incl_tax) {
    const decimal t = set.tax_rt;
    // The surcharge enters the divisor only if no amount was gathered at rate 5. At tax 10 and
    // surcharge 10 the divisor is 111 without such lines and 110 with them.
    const decimal div = !set.sur_per.is_zero() && five_total.is_zero()
                            ? decimal(100) + t + (t * set.sur_per).div(100, 12)
                            : decimal(100) + t;
    gross = base::round((gross * decimal(100)).div(div, 12), 2);
  }

  // 4 to 7: the rate rows
  r.dcm = set.calc.round_tax ? 0 : 2;
  rate_rules rules;
  rules.disc1 = r.disc1;
  rules.lump = lump;
  rules.incl_tax = set.incl_tax;
  rules.sur_per = set.sur_per;
  rules.dcm = r.dcm;
  rules.tin03 = tin03;
  rules.date = day(h, "IM_DATE");
  rules.early_above = five;
  const rate_table t = per_rate(rate_lines(tmpbill), rules);
  r.taxcalc = t.rows;
  r.schg_base = t.schg_base;
  // per_rate reports only its own discount, so the lump is added to it for the full amount.
  r.disc1amt = lump + t.discount;
  r.grsamt = r.ttamt = gross;
  r.taxamt = t.tax;
  r.txbamt = t.sale;

  // 8 and 9: surcharge and charges
  r.schg = set.sur_per;
  r.postamt = sn("IM_POSTAGE");
  r.focamt = sn("IM_FRTAMT");
  o.pack_open = !set.calc.pack_tax;
  // Where the sale type taxes packing, the plain packing field is closed and must count as 0 in
  // the net.
  r.packamt = o.pack_open ? sn("IM_PACKING") : decimal();
  // Taken on the base per_rate returns: a base of 124 at 10 gives 12.40, or 12 when the tax is
  // rounded.
  r.schgamt = base::round((r.schg_base * r.schg).div(100, 12), r.dcm);

  // 10 and 11
  r.untaxed = r.txbamt.is_zero() ? r.grsamt - r.disc1amt : decimal();
  // `untaxed` is filled only when no taxable sale came out, so the goods enter the sum once,
  // through either `untaxed` or `txbamt`.
  invcalc1(set, r);

  // 12: despatch
  r.tpt = stx("IM_TPT"), r.grno = stx("IM_GRNO"), r.grdt = day(stored, "IM_GRDT");
  r.pmark = stx("IM_PMARK"), r.ordno = stx("IM_ORDER"), r.orddt = day(stored, "IM_ORDDT");
  r.wgt = sn("IM_WGT"), r.cases = sn("IM_NO_CASE"), r.bag = sn("IM_NO_BAGS");
  r.ctrn = sn("IM_CTRN");
  r.veh = stx("IM_VEHICLE"), r.note = stx("IM_NOTE"), r.bookto = stx("IM_DSPATCH");
  r.driver = stx("IM_DRIVER");
  r.sform = set.sl_form;

  // 13: a new bill's transporter
  if (adding && alltrim(r.tpt).empty()) {
    const table::row party = party_row(s, text(h, "IM_CCODE"));
    if (!party.empty()) {
      r.tpt = text(party, "AM_TRAN");
      // Last resort after the party's own transporter; a party without bills leaves the field
      // blank.
      if (alltrim(r.tpt).empty()) r.tpt = text(party_latest_bill(s, text(h, "IM_CCODE")), "IM_TPT");
    }
  }
  return o;
}

// Sums the amounts as they stand and derives none of them. With ROUND_INV a sum of 1234.56 gives a
// net of 1235 and a round-off of 0.44, so net less round-off is the exact sum.
void invcalc1(const invinfo_settings& set, invinfo2_record& r) {
  const decimal q = r.untaxed + r.txbamt + r.packamt + r.taxamt + r.schgamt + r.postamt + r.focamt;
  if (set.calc.round_inv) {
    r.netamt = base::round(q, 0);
    r.roff = r.netamt - q;
  } else {
    r.netamt = base::round(q, 2);
    r.roff = decimal();
  }
}

// A rate of 0 clears the surcharge amount; with any other rate the amount in the record is kept
// and only the net follows.
void invinfo2_schg_left(const invinfo_settings& set, invinfo2_record& r) {
  if (r.schg.is_zero()) r.schgamt = decimal();
  invcalc1(set, r);
}

// `rate` tells which field was left, the percentage or the amount. False means that nothing was
// opened again.
bool invinfo2_discount_left(table::session& s, const std::string& org_tin, vat_bill& bill,
                            table::area& tmpbill, bool rate, invinfo2_opening& o) {
  invinfo2_record& r = o.record;
  table::row& h = bill.sale.header;
  if (rate && r.disc1.is_zero()) {
    h["IM_DISC1"] = value(decimal());
    return false;
  }
  // Whole rupees on the full gross: 1234 at 5 gives 62.
  if (rate) r.disc1amt = base::round((r.grsamt * r.disc1).div(100, 12), 0);
  // Both values must be in the header before the next opening, which reads them from there.
  h["IM_DISC1"] = value(r.disc1);
  h["IM_DIS1AMT"] = value(r.disc1amt);
  // Replaces `o` as a whole, despatch fields included. `r` refers into `o`, so it shows the new
  // values from here on.
  o = open_invinfo2(s, org_tin, bill, tmpbill);
  invcalc1(o.settings, o.record);
  return true;
}

}  // namespace vemo::vat
