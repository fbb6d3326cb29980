/*
 * Works out a bill's totals in one pass where each amount rests on those before it: discounts and
 * abatement give the duty base, the duties enter the taxable amount, VAT and surcharge follow from
 * that, then TCS and the net. The settings are read beforehand from printset and the current row
 * of `invsetup`, so that table must already stand on the bill's sale type.
 */
#include "gst/sales/invcalc.h"

#include "base/text.h"
#include "data/settings.h"

namespace vemo::gst {

namespace {

using base::decimal;

// x × rate / 100, exact before the rounding.
decimal pct(const decimal& x, const decimal& rate, int dec) {
  return round((x * rate).div(100, 12), dec);
}

// The next whole rupee at or above x.
decimal raised(const decimal& x) {
  decimal r = round(x, 0);
  // Rounding may have gone down: 12.30 gives 12 and becomes 13, while 12.60 is already 13.
  if (r < x) r += decimal(1);
  return r;
}

bool sale_type_says(table::session& s, const char* column) {
  table::area* inv = s.find("invsetup");
  return inv && inv->text(column) == "Y";
}

}  // namespace

invcalc_settings invcalc_settings_of(table::session& s) {
  invcalc_settings set;
  set.excise = data::setting(s, "printset", "excise") == "Y";
  set.sertax = data::setting(s, "printset", "sertax") == "Y";
  set.tcs = data::setting(s, "printset", "tcs") == "Y";
  set.pack_tax = sale_type_says(s, "pack_tax");
  set.round_tax = sale_type_says(s, "round_tax");
  set.round_inv = sale_type_says(s, "round_inv");
  return set;
}

void invcalc(const invcalc_settings& set, invinfo_fields& f) {
  const decimal d = f.disc1amt + f.disc2amt + f.disc3amt + f.disc4amt;
  const decimal g = f.grsamt;
  const decimal abated = f.abate.is_zero() ? decimal() : pct(g - d, f.abate, f.dcm);
  const decimal base = g - d - abated;
  if (set.excise || set.sertax) {
    f.examt = pct(base, f.exrt, f.dcm);
    f.sbamt = pct(base, f.sbper, 2);
    f.eduamt = pct(f.examt, f.edurt, f.dcm);
    f.kramt = pct(base, f.krcess, 2);
    f.shamt = pct(f.examt, f.shrt, f.dcm);
  }
  // Replaces the excise and its two cesses; the excise comes first because both cesses are taken
  // on it.
  if ((set.excise || set.sertax) && set.cess_up) {
    f.examt = pct(base, f.exrt, set.excise_dec);
    f.eduamt = raised(pct(f.examt, f.edurt, 2));
    f.shamt = raised(pct(f.examt, f.shrt, 2));
  }
  const decimal duties = f.sbamt + f.kramt + f.examt + f.eduamt + f.shamt;
  f.txbamt = f.ttamt + duties - d;
  if (set.pack_tax) f.txbamt += f.packtax;

  // The duties above used the decimals the record came with; from here the sale type decides.
  f.dcm = set.round_tax ? 0 : 2;
  // With 1001 taxable and `vaton` 40, the taxed share 400.40 is rounded to 400, so 601 stays
  // untaxed.
  const decimal untaxed = f.vaton.is_zero() ? decimal() : f.txbamt - pct(f.txbamt, f.vaton, 0);
  f.taxamt = pct(f.txbamt - untaxed, f.tax, f.dcm);
  f.schgamt = pct(f.taxamt, f.schg, f.dcm);
  if (set.tcs) f.tcsamt = pct(f.txbamt + f.taxamt + f.schgamt, f.tcsrt, set.cess_up ? 2 : f.dcm);

  const decimal net = g + f.tcsamt + duties + f.packamt + f.packtax + f.taxamt + f.schgamt +
                      f.postamt + f.focamt - d;
  if (set.round_inv) {
    f.netamt = round(net, 0);
    // A net of 1234.56 becomes 1235 with a round-off of 0.44.
    f.roff = f.netamt - net;
  } else {
    f.netamt = round(net, 2);
    f.roff = decimal();
  }
}

}  // namespace vemo::gst
