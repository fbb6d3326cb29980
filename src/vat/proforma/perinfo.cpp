/*
 * Computes a proforma's totals on one record, from the opening of the form to the columns that are
 * stored. open_perinfo() loads the record from the sale type's settings, the stored row and the
 * lines of tmpbill; perinfo_left() updates it as fields are left; perinfo_columns() turns it back
 * into header columns. The first two finish in percalc(), which fits the record to a proforma and
 * leaves the arithmetic to the bill's invcalc.
 */
#include "vat/proforma/perinfo.h"

#include "base/text.h"
#include "gst/sales/post_rows.h"

namespace vemo::vat {

namespace {

using base::decimal;
using gst::post::day;
using gst::post::number;
using gst::post::text;
using table::value;

}  // namespace

// The settings are changed in a copy, so the caller's stay as they are. The bill's fields that a
// proforma does not use are zeroed in the record itself, so that a value left there cannot enter
// the figures.
void percalc(const invinfo_settings& set, perinfo_record& r) {
  gst::invcalc_settings c = set.calc;
  c.tcs = false;
  c.cess_up = false;
  r.abate = r.vaton = r.sbper = r.krcess = r.tcsrt = decimal();
  r.disc4amt = decimal();
  if (!set.excise_block()) r.examt = r.eduamt = r.shamt = decimal();
  r.dcm = 2;  // the duties; invcalc sets the tax decimals itself
  gst::invcalc(c, r);
}

// Leaving a rate that is 0 returns before anything is computed, so the amounts beside it stay as
// they were. An amount field recomputes at any value, 0 included.
void perinfo_left(const invinfo_settings& set, per_field f, perinfo_record& r) {
  switch (f) {
    case per_field::disc1:
    case per_field::disc2:
    case per_field::disc3: {
      // The discounts are the first three values of per_field, so disc2, which is 1, gives
      // discount 2. A value put before them would break this.
      const int which = static_cast<int>(f) + 1;
      const decimal* rates[] = {&r.disc1, &r.disc2, &r.disc3};
      if (rates[which - 1]->is_zero()) return;
      discount_from_rate(r, which);
      break;
    }
    case per_field::amount:
      break;
    case per_field::exrt:
      if (r.exrt.is_zero()) return;
      break;
    case per_field::edurt:
      if (r.edurt.is_zero()) return;
      break;
    case per_field::shrt:
      if (r.shrt.is_zero()) return;
      break;
  }
  percalc(set, r);
}

perinfo_opening open_perinfo(table::session& s, const std::string& sltype, const table::row& st,
                             table::area& tmp) {
  perinfo_opening o;
  o.settings = invinfo_settings_of(s, sltype);
  const invinfo_settings& set = o.settings;
  perinfo_record& r = o.record;

  // The lines of quantity 0 go; the rest are summed.
  tmp.set_order("");
  // With the order taken off, the walk goes by record. A line of quantity 0 adds nothing to the
  // sum, even when it carries an amount.
  decimal tt;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    if (tmp.number("id_qty").is_zero())
      tmp.delete_row();
    else
      tt += tmp.number("id_amt");
  }
  tmp.pack();

  // Charges: the packing goes to one of its two fields by the sale type.
  o.pack_tax = set.calc.pack_tax;
  o.pck_prn = base::alltrim(set.pck_prn);
  o.post_prn = base::alltrim(set.post_prn);
  o.foc_prn = base::alltrim(set.foc_prn);
  (o.pack_tax ? r.packtax : r.packamt) = number(st, "IM_PACKING");
  r.postamt = number(st, "IM_POSTAGE");
  r.focamt = number(st, "IM_FRTAMT");
  r.disc1 = number(st, "IM_DISC1");
  r.disc2 = number(st, "IM_DISC2");
  r.disc3 = number(st, "IM_DISC3");
  r.disc1amt = number(st, "IM_DIS1AMT");
  r.disc2amt = number(st, "IM_DIS2AMT");
  r.disc3amt = number(st, "IM_DIS3AMT");
  r.tpt = text(st, "IM_TPT");
  r.grno = text(st, "IM_GRNO");
  r.grdt = day(st, "IM_GRDT");
  r.pmark = text(st, "IM_PMARK");
  r.ordno = text(st, "IM_ORDER");
  r.orddt = day(st, "IM_ORDDT");
  r.wgt = number(st, "IM_WGT");
  r.cases = number(st, "IM_NO_CASE");
  r.bag = number(st, "IM_NO_BAGS");
  r.veh = text(st, "IM_VEHICLE");
  // The form name comes from the sale type, unlike the fields around it, which come from the
  // stored row.
  r.sform = base::alltrim(set.sl_form);
  r.agtcode = text(st, "IM_AGCODE");
  r.note = text(st, "IM_NOTE");
  r.bookto = text(st, "IM_DSPATCH");
  r.frt = number(st, "IM_FRTPAY");
  r.ctrn = number(st, "IM_CTRN");

  o.excise_block = set.excise_block();
  // The duty rates too are the sale type's and not those stored, so a proforma opened again gets
  // the present rates.
  if (o.excise_block) {
    r.exrt = set.ex_rt;
    r.edurt = set.cs_rt;
    r.shrt = set.sh_rt;
  }

  // An inclusive sale type: the tax backed out of the lines' amount.
  if (set.incl_tax) {
    // The surcharge is a percentage of the tax, not of the amount. With tax 12.5 and surcharge 10
    // the load is 100 + 12.5 + 1.25 = 113.75, so lines of 1137.50 give 1000.00 before tax.
    const decimal rt = set.tax_rt, sur = set.sur_per;
    const decimal load = decimal(100) + rt + (rt * sur).div(100, 12);
    tt = (tt * decimal(100)).div(load, 2);
  }
  r.ttamt = r.grsamt = tt;

  r.tax = number(st, "IM_TAX");
  // A stored 0 counts as "not set", so a row saved with no tax takes the sale type's rate when
  // opened again; the surcharge below follows the same rule.
  if (r.tax.is_zero()) r.tax = base::round(set.tax_rt, 2);
  r.schg = number(st, "SCHG_PER");
  if (r.schg.is_zero()) r.schg = base::round(set.sur_per, 2);
  // Done after the gross is in the record and before percalc(), which needs the discount amounts
  // in place.
  for (int which = 1; which <= 3; ++which) discount_from_rate(r, which);
  percalc(set, r);
  return o;
}

table::row perinfo_columns(const invinfo_settings& set, const perinfo_record& r) {
  auto n = [](const decimal& d) { return value(d); };
  auto t = [](const std::string& x) { return value(x); };
  table::row h = {
      {"IM_GRS_AMT", n(r.grsamt)},   {"IM_DISC1", n(r.disc1)},      {"IM_DISC2", n(r.disc2)},
      {"IM_DISC3", n(r.disc3)},      {"IM_DIS1AMT", n(r.disc1amt)}, {"IM_DIS2AMT", n(r.disc2amt)},
      {"IM_DIS3AMT", n(r.disc3amt)}, {"IM_EXRT", n(r.exrt)},        {"IM_EXAMT", n(r.examt)},
      {"IM_EDURT", n(r.edurt)},      {"IM_EDUAMT", n(r.eduamt)},    {"IM_SHRT", n(r.shrt)},
      {"IM_SHAMT", n(r.shamt)},      {"IM_TXB_AMT", n(r.txbamt)},   {"IM_TAX", n(r.tax)},
      {"IM_TAXAMT", n(r.taxamt)},    {"SCHG_PER", n(r.schg)},       {"SCHG_AMT", n(r.schgamt)},
      {"IM_POSTAGE", n(r.postamt)},  {"IM_FRTAMT", n(r.focamt)},    {"IM_RO", n(r.roff)},
      {"IM_NET_AMT", n(r.netamt)},   {"IM_TPT", t(r.tpt)},          {"IM_GRNO", t(r.grno)},
      {"IM_GRDT", value(r.grdt)},    {"IM_PMARK", t(r.pmark)},      {"IM_ORDER", t(r.ordno)},
      {"IM_ORDDT", value(r.orddt)},  {"IM_WGT", n(r.wgt)},          {"IM_NO_CASE", n(r.cases)},
      {"IM_NO_BAGS", n(r.bag)},      {"IM_VEHICLE", t(r.veh)},      {"IM_FORM", t(r.sform)},
      {"IM_AGCODE", t(r.agtcode)},   {"IM_NOTE", t(r.note)},        {"IM_DSPATCH", t(r.bookto)},
      {"IM_FRTPAY", n(r.frt)},       {"IM_CTRN", n(r.ctrn)}};
  // The packing has one column but two fields, and the setting that chose the field at the opening
  // must choose it here, or the amount would be lost on the way back.
  h["IM_PACKING"] = n(set.calc.pack_tax ? r.packtax : r.packamt);
  return h;
}

}  // namespace vemo::vat
