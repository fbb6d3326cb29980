/*
 * Fills the totals record of a sale return from its stored header and the lines of tmpbill, and
 * recalculates it when a field changes. Both openings drop the empty lines before they total, so a
 * line of quantity 0 adds nothing even when it carries an amount. The single-tax path leaves the
 * arithmetic to gst::invcalc and changes only its settings; the multi-tax path takes sale and tax
 * from per_rate and adds up the net in invcalcr1. The recalculations change the opened record in
 * place and read what the opening left in it.
 */
#include "vat/salereturns/retinfo.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/sales/post_rows.h"
#include "ledger/rows.h"
#include "table/cursor.h"
#include "vat/bills/rate_table.h"

namespace vemo::vat {

namespace {

using base::alltrim;
using base::decimal;
namespace post = gst::post;

decimal pct(const decimal& x, const decimal& rate, int dec) {
  return base::round((x * rate).div(100, 12), dec);
}

// An inclusive amount without its tax and surcharge: x × 100 / (100 + r + r × s / 100).
decimal backed_out(const decimal& x, const decimal& r, const decimal& sur) {
  // The surcharge is a percentage of the tax, not of the sale. With rate 12 and surcharge 10 the
  // divisor is 100 + 12 + 1.2 = 113.2, so 1132.00 gives 1000.00.
  const decimal div = decimal(100) + r + (r * sur).div(100, 12);
  return base::round((x * decimal(100)).div(div, 12), 2);
}

// Drops the lines of quantity 0 from tmpbill.
void drop_empty(table::area& t) {
  for (uint32_t r = 1; r <= t.reccount(); ++r) {
    t.go(r);
    if (!t.deleted() && t.number("id_qty").is_zero()) t.delete_row();
  }
}

// The stored values both forms load: charges, despatch and the agent.
void load_common(table::session& s, const vat_return& ret, retinfo_opening& o) {
  const table::row& h = ret.sale.header;
  retinfo_record& r = o.record;
  auto t = [&](const char* c) { return post::text(h, c); };
  auto n = [&](const char* c) { return post::number(h, c); };
  r.postamt = n("IM_POSTAGE");
  r.focamt = n("IM_FRTAMT");
  // The stored packing goes into one field only, here or into packtax by open_retinfo1, because
  // the posting of a single-tax return adds the two fields and would otherwise count it twice.
  if (!o.settings.calc.pack_tax) r.packamt = n("IM_PACKING");
  r.tpt = t("IM_TPT");
  r.grno = t("IM_GRNO");
  r.grdt = post::day(h, "IM_GRDT");
  r.pmark = t("IM_PMARK");
  r.ordno = t("IM_ORDER");
  r.orddt = post::day(h, "IM_ORDDT");
  r.wgt = n("IM_WGT");
  r.cases = n("IM_NO_CASE");
  r.bag = n("IM_NO_BAGS");
  r.veh = t("IM_VEHICLE");
  r.note = t("IM_NOTE");
  r.sform = o.settings.sl_form;
  r.agtcode = t("IM_AGCODE");
  // A return without a stored agent takes the one of its party from actmst. When the table, the
  // party or its agent is missing, the blanks set first remain. With a stored agent code agtnm is
  // not filled here.
  if (alltrim(r.agtcode).empty()) {
    r.agtcode = std::string(4, ' ');
    r.agtnm = std::string(35, ' ');
    if (table::area* act = data::open_if_exists(s, "actmst")) {
      table::place_kept here(*act);
      if (uint32_t a = ledger::row_of_code(*act, "act_code", alltrim(t("IM_CCODE")))) {
        act->go(a);
        if (!alltrim(act->text("am_agcode")).empty()) {
          r.agtcode = act->text("am_agcode");
          r.agtnm = act->column("am_agname") < 0 ? std::string() : act->text("am_agname");
        }
      }
    }
  }
}

}  // namespace

void invcalcr(const invinfo_settings& set, retinfo_record& r) {
  gst::invcalc_settings c = set.calc;
  c.cess_up = true;
  c.excise_dec = 2;
  r.dcm = c.round_tax ? 0 : 2;
  gst::invcalc(c, r);
}

void retinfo1_discount_left(const invinfo_settings& set, int which, retinfo_record& r) {
  const decimal rate = which == 1 ? r.disc1 : which == 2 ? r.disc2 : r.disc3;
  if (rate.is_zero()) return;
  discount_from_rate(r, which);
  invcalcr(set, r);
}

retinfo_opening open_retinfo1(table::session& s, const vat_return& ret, table::area& tmpbill) {
  retinfo_opening o;
  const table::row& h = ret.sale.header;
  o.settings = invinfo_settings_of(s, post::text(h, "IM_SLTYPE"));
  const invinfo_settings& set = o.settings;
  retinfo_record& r = o.record;
  auto ps = [&](const char* c) { return data::setting(s, "printset", c) == "Y"; };
  auto n = [&](const char* c) { return post::number(h, c); };

  drop_empty(tmpbill);
  decimal total;
  tmpbill.scan([&](table::area& a) { total += a.number("id_amt"); });

  r.disc1 = n("IM_DISC1");
  r.disc2 = n("IM_DISC2");
  r.disc3 = n("IM_DISC3");
  r.disc1amt = n("IM_DIS1AMT");
  r.disc2amt = n("IM_DIS2AMT");
  r.disc3amt = n("IM_DIS3AMT");
  r.ctrn = n("IM_CTRN");
  r.tax = n("IM_TAX");
  r.schg = n("SCHG_PER");
  if (set.calc.pack_tax) r.packtax = n("IM_PACKING");

  if (set.tamvel) {
    r.caswgt = n("IM_CASWGT");
    r.bagwgt = n("IM_BAGWGT");
    r.ctnwgt = n("IM_CTNWGT");
    r.loswgt = n("IM_LOSWGT");
    r.loose = n("IM_LOOSE");
  }
  o.excise_shown = set.excise_block();
  if (o.excise_shown) {
    // "Excise%" needs both the print setting and a kind other than S; a return of kind S shows
    // "Sr.Tax%" whatever the setting.
    o.ex_caption = ps("excise") && post::text(h, "IM_VR") != "S" ? "Excise%" : "Sr.Tax%";
    r.exrt = set.ex_rt;
    r.edurt = set.cs_rt;
    r.shrt = set.sh_rt;
  }
  o.tcs_shown = set.calc.tcs;
  if (o.tcs_shown) r.tcsrt = set.tcs_per;

  // Inclusive lines are cleared of tax with the sale type's rates, not with the rate stored in the
  // return.
  r.grsamt = r.ttamt = set.incl_tax ? backed_out(total, set.tax_rt, set.sur_per) : total;
  if (r.tax.is_zero()) r.tax = base::round(set.tax_rt, 2);
  if (r.schg.is_zero()) r.schg = base::round(set.sur_per, 2);
  for (int i = 1; i <= 3; ++i) discount_from_rate(r, i);

  load_common(s, ret, o);
  r.grswgt = n("IM_GRSWGT");
  r.bookto = post::text(h, "IM_DSPATCH");
  r.frt = n("IM_FRTPAY");
  r.narr = post::text(h, "IM_NARR");
  if (set.hundi) {
    // A blank answer opens as N, and with N the posting stores no hundi number or banks.
    r.hndyn = alltrim(post::text(h, "IM_HNDYN")).empty() ? "N" : post::text(h, "IM_HNDYN");
    r.hndnum = n("IM_HUNDI");
    r.bank1 = post::text(h, "IM_BANK1");
    r.bank2 = post::text(h, "IM_BANK2");
    r.bank3 = post::text(h, "IM_BANK3");
  }

  // The opening's excise is in whole rupees; a change recomputes it to the paisa.
  gst::invcalc_settings c = set.calc;
  c.cess_up = true;
  c.excise_dec = 0;
  gst::invcalc(c, r);
  return o;
}

void invcalcr1(const invinfo_settings& set, retinfo_record& r) {
  // With round_inv a sum of 1049.60 gives a net of 1050 and a roff of 0.40, and 1049.40 gives 1049
  // and -0.40, so the net less roff is the exact sum.
  const decimal net = r.grsamt + r.packamt + r.taxamt + r.schgamt + r.postamt + r.focamt;
  if (set.calc.round_inv) {
    r.netamt = base::round(net, 0);
    r.roff = r.netamt - net;
  } else {
    r.netamt = base::round(net, 2);
    r.roff = decimal();
  }
}

void retinfo2_schg_left(const invinfo_settings& set, retinfo_record& r) {
  // schg_base is the tax found at the opening, so this needs a record that open_retinfo2 has
  // filled.
  r.schgamt = pct(r.schg_base, r.schg, r.dcm);
  invcalcr1(set, r);
}

retinfo_opening open_retinfo2(table::session& s, const vat_return& ret, table::area& tmpbill) {
  retinfo_opening o;
  const table::row& h = ret.sale.header;
  o.settings = invinfo_settings_of(s, post::text(h, "IM_SLTYPE"));
  const invinfo_settings& set = o.settings;
  retinfo_record& r = o.record;

  drop_empty(tmpbill);
  r.dcm = set.calc.round_tax ? 0 : 2;
  rate_rules rules;
  rules.incl_tax = set.incl_tax;
  rules.sur_per = set.sur_per;
  rules.dcm = r.dcm;
  rules.date = post::day(h, "IM_DATE");
  const rate_table t = per_rate(rate_lines(tmpbill), rules);
  r.taxcalc = t.rows;
  r.grsamt = t.sale;
  r.taxamt = t.tax;
  r.schg_base = t.schg_base;
  r.txbamt = r.ttamt = r.grsamt;
  r.schg = post::number(h, "SCHG_PER");
  if (r.schg.is_zero()) r.schg = base::round(set.sur_per, r.dcm);
  // invcalcr1 adds the charges that load_common sets and the surcharge worked out after it, so
  // both must come first.
  load_common(s, ret, o);
  r.schgamt = pct(r.schg_base, r.schg, r.dcm);
  // The opening net follows round_inv as every later change does.
  invcalcr1(set, r);
  return o;
}

}  // namespace vemo::vat
