/*
 * Computes the figures of an order's totals form. open_totals fills them from the line sum, the
 * sale type and the stored header; the steps ending in _left redo one group of amounts after a
 * field changes, and return early when its rate is 0. Otherwise they end in run, which hands the
 * figures to gst::invcalc. The state lives in the caller's order_figures, so each step builds on
 * the amounts left by earlier ones.
 */
#include "orders/saleorder/socalc.h"

#include "data/settings.h"

namespace vemo::orders::saleorder {

using table::value;

namespace {

decimal pct(const decimal& x, const decimal& rate, int dec) {
  return base::round((x * rate).div(100, 12), dec);
}

decimal col(const table::row& r, const char* name) {
  auto it = r.find(name);
  return it != r.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal();
}

// The cesses are taken on the already rounded excise, so it comes first. With 838 left after
// discounts and rates of 12, 2 and 1 the amounts are 100.56, 2.01 and 1.01.
void duties(order_figures& o) {
  auto& f = o.f;
  const decimal base = f.grsamt - f.disc1amt - f.disc2amt - f.disc3amt;
  f.examt = pct(base, f.exrt, 2);
  f.eduamt = pct(f.examt, f.edurt, 2);
  f.shamt = pct(f.examt, f.shrt, 2);
}

void run(const sale_type& type, bool excise, bool sertax, order_figures& o) {
  auto& f = o.f;
  // Cleared before each call, so nothing left in the reused figures by an earlier run reaches
  // invcalc.
  f.disc4amt = f.abate = f.vaton = f.sbper = f.sbamt = f.krcess = f.kramt = decimal();
  f.tcsamt = decimal();
  f.ttamt = f.grsamt;
  f.dcm = 2;
  gst::invcalc_settings set;
  set.excise = excise;
  set.sertax = sertax;
  set.pack_tax = type.pack_tax;
  set.round_tax = type.round_tax;
  set.round_inv = true;
  gst::invcalc(set, f);
}

}  // namespace

calc_switches calc_switches_of(table::session& s) {
  calc_switches sw;
  if (!s.exists("printset")) return sw;
  sw.excise = data::setting(s, "printset", "excise") == "Y";
  sw.sertax = data::setting(s, "printset", "sertax") == "Y";
  sw.tcs = data::setting(s, "printset", "tcs") == "Y";
  return sw;
}

void socalc(const sale_type& type, const calc_switches& sw, order_figures& o) {
  run(type, sw.excise, sw.sertax, o);
}

order_figures open_totals(const sale_type& type, const calc_switches& sw, const decimal& gross,
                          const table::row& stored) {
  order_figures o;
  auto& f = o.f;
  f.grsamt = gross;
  if (type.incl) {
    // The surcharge is a percentage of the tax, not of the price. For a tax of 10 and a surcharge
    // of 10 the divisor is 100 + 10 + 1 = 111, so lines of 1110 give a gross of 1000.00.
    const decimal rate = decimal(100) + type.tax_rt + (type.tax_rt * type.sur_per).div(100, 12);
    f.grsamt = base::round((gross * 100).div(rate, 12), 2);
  }
  const bool duty = sw.excise || sw.sertax;
  f.exrt = duty ? type.ex_rt : decimal();
  f.edurt = duty ? type.cs_rt : decimal();
  f.shrt = duty ? type.sh_rt : decimal();
  f.tcsrt = sw.tcs ? type.tcs_per : decimal();
  // The one stored packing column goes to one of two fields by pack_tax, the other being 0;
  // figure_columns makes the reverse choice and needs the same type.
  f.packtax = type.pack_tax ? col(stored, "IM_PACKING") : decimal();
  f.packamt = type.pack_tax ? decimal() : col(stored, "IM_PACKING");
  f.tax = col(stored, "IM_TAX");
  if (f.tax.is_zero()) f.tax = base::round(type.tax_rt, 2);
  f.schg = col(stored, "SCHG_PER");
  if (f.schg.is_zero()) f.schg = base::round(type.sur_per, 2);
  f.postamt = col(stored, "IM_POSTAGE");
  f.focamt = col(stored, "IM_FRTAMT");
  o.disc1 = col(stored, "IM_DISC1");
  o.disc2 = col(stored, "IM_DISC2");
  o.disc3 = col(stored, "IM_DISC3");
  f.disc1amt = col(stored, "IM_DIS1AMT");
  f.disc2amt = col(stored, "IM_DIS2AMT");
  f.disc3amt = col(stored, "IM_DIS3AMT");
  const decimal g = f.grsamt;
  // The order matters, as each step reads the amounts before it, including one kept from the
  // stored order. A gross of 1000 at 10, 5 and 2 % gives 100, then 45 on 900, then 17 on 855.
  if (o.disc1 > decimal()) f.disc1amt = pct(g, o.disc1, 0);
  if (o.disc2 > decimal()) f.disc2amt = pct(g - f.disc1amt, o.disc2, 0);
  if (o.disc3 > decimal()) f.disc3amt = pct(g - f.disc1amt - f.disc2amt, o.disc3, 0);
  if (sw.excise) duties(o);
  run(type, false, false, o);
  return o;
}

// A 0 % or an n outside 1 to 3 returns before socalc and changes nothing. Otherwise only discount
// n is redone: later discounts and the duties keep their amounts until their own step runs.
void discount_left(const sale_type& type, const calc_switches& sw, order_figures& o, int n) {
  auto& f = o.f;
  const decimal g = f.grsamt;
  if (n == 1 && !o.disc1.is_zero())
    f.disc1amt = pct(g, o.disc1, 0);
  else if (n == 2 && !o.disc2.is_zero())
    f.disc2amt = pct(g - f.disc1amt, o.disc2, 0);
  else if (n == 3 && !o.disc3.is_zero())
    f.disc3amt = pct(g - f.disc1amt - f.disc2amt, o.disc3, 0);
  else
    return;
  socalc(type, sw, o);
}

void excise_left(const sale_type& type, const calc_switches& sw, order_figures& o) {
  if (o.f.exrt.is_zero()) return;
  duties(o);
  socalc(type, sw, o);
}

void cess_left(const sale_type& type, const calc_switches& sw, order_figures& o, bool sh) {
  auto& f = o.f;
  const decimal& rate = sh ? f.shrt : f.edurt;
  if (rate.is_zero()) return;
  (sh ? f.shamt : f.eduamt) = pct(f.examt, rate, 2);
  socalc(type, sw, o);
}

// The names are lower case and also stand in totals_columns, which decides what save_order stores;
// a figure added here must be listed there too.
table::changes figure_columns(const sale_type& type, const order_figures& o) {
  const auto& f = o.f;
  return {{"im_grs_amt", value(f.grsamt)},
          {"im_disc1", value(o.disc1)},
          {"im_disc2", value(o.disc2)},
          {"im_disc3", value(o.disc3)},
          {"im_dis1amt", value(f.disc1amt)},
          {"im_dis2amt", value(f.disc2amt)},
          {"im_dis3amt", value(f.disc3amt)},
          {"im_exrt", value(f.exrt)},
          {"im_examt", value(f.examt)},
          {"im_edurt", value(f.edurt)},
          {"im_eduamt", value(f.eduamt)},
          {"im_shrt", value(f.shrt)},
          {"im_shamt", value(f.shamt)},
          {"im_packing", value(type.pack_tax ? f.packtax : f.packamt)},
          {"im_txb_amt", value(f.txbamt)},
          {"im_tax", value(f.tax)},
          {"im_taxamt", value(f.taxamt)},
          {"schg_per", value(f.schg)},
          {"schg_amt", value(f.schgamt)},
          {"im_postage", value(f.postamt)},
          {"im_frtamt", value(f.focamt)},
          {"im_ro", value(f.roff)},
          {"im_net_amt", value(f.netamt)}};
}

}  // namespace vemo::orders::saleorder
