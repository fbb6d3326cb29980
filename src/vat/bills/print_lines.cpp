/*
 * Lays out a single-tax bill's summary from its stored columns and hands it to the layouts as
 * named values. summary_lines writes gross, discounts, duties, tax, charges, net and balance in
 * that order through a running index, leaving out amounts that are zero. The excise-inclusive
 * block steps aside to fixed entries and then returns to the running index. The proforma takes its
 * own widths, captions and conditions along the way and has no notes. put_summary_lines then turns
 * the finished list into the AD_ variables.
 */
#include "vat/bills/print_lines.h"

#include <set>

#include "base/text.h"
#include "common/amount_words.h"
#include "gst/print/print_data.h"
#include "vat/bills/summary_parts.h"

namespace vemo::vat {

using base::decimal;
using table::value;

namespace {

using summary_parts::amount_line;
using summary_parts::dr_cr;
using summary_parts::lines;
using summary_parts::plain;
using summary_parts::rate;
using summary_parts::reader;

}  // namespace

summary_values summary_lines(const summary_input& in) {
  const reader b(in.bill);
  const auto& t = in.type;
  const auto& set = in.set;
  const bool pro = in.variant == summary_variant::proforma;
  const bool prn = in.variant == summary_variant::print;
  summary_values out;
  lines ad(pro ? 20 : 24, pro ? 35 : 40);
  // Both forms come to 32 characters, 21 + 11 and 19 + 13.
  const std::string sep = pro ? std::string(21, ' ') + std::string(11, '=')
                              : std::string(19, ' ') + std::string(13, '=');

  const bool incl = b.yes("IM_INCL");
  out.gross = incl ? in.ttamt : b.num("IM_GRS_AMT");
  const decimal gross = out.gross;
  const decimal net = b.num("IM_NET_AMT");
  // Needed before the discount lines are written, since the sub-total, the assessable value and
  // the taxable-amount test build on the sum.
  decimal discounts;
  for (int i = 1; i <= 4; ++i) discounts += b.num("IM_DIS" + std::to_string(i) + "AMT");
  const decimal examt = b.num("IM_EXAMT"), eduamt = b.num("IM_EDUAMT"), shamt = b.num("IM_SHAMT");
  const decimal taxamt = b.num("IM_TAXAMT"), schg = b.num("SCHG_AMT");
  const decimal packing = b.num("IM_PACKING");

  // Gross and discounts.
  if (!gross.is_zero()) ad.put(amount_line(in.variant == summary_variant::screen ? "Gross Amount "
                                                                                  : "TOTAL    ",
                                           gross));
  const std::string captions[] = {set.fst_discnm, set.snd_discnm, set.trd_discnm, set.fth_discnm};
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    const decimal amt = b.num("IM_DIS" + n + "AMT");
    if (amt.is_zero()) continue;
    std::string name = base::alltrim(b.text("IM_DIS" + n + "NM"));
    // The bill's own name for the discount comes first, the printset caption second.
    if (name.empty()) name = base::alltrim(captions[i - 1]);
    const decimal r = b.num("IM_DISC" + n);
    // The proforma shows the percentage whatever disc_pct says, and joins it without a blank.
    if (!r.is_zero() && (pro || in.disc_pct)) name += (pro ? "" : " ") + rate(r);
    ad.put(amount_line(name, amt));
  }
  // The proforma needs a duty or cess as well as a discount for this line; the other variants need
  // just the discount.
  if (!discounts.is_zero() && (!pro || !(examt + eduamt + shamt).is_zero())) {
    ad.put(sep);
    ad.put(amount_line(pro ? "Taxable Amount" : "Sub-Total ", gross - discounts));
  }

  // Duties and cesses.
  {
    std::string label;
    if (pro) {
      label = set.sertax ? "Ser.Tax  @ " : "Excise   @ ";
    } else {
      // The later switch wins: with all three on, the label is the additional charge. With none on
      // it stays empty, and so does the duty line.
      if (set.sertax) label = "Ser.Tax  @ ";
      if (set.excise) label = "Excise   @ ";
      if (set.addl_tax) label = t.inclexcise && !prn ? "Addl.Chg@ " : "Addl.Chg.@ ";
    }
    const std::string duty =
        label.empty() ? std::string() : amount_line(label + rate(b.num("IM_EXRT")), examt);
    struct cess {
      const char* label;
      const char* rt;
      const char* amt;
    };
    // The order matters: the proforma picks entries 2 and 3 by index further down, and the others
    // print in this sequence.
    const cess all[] = {{"S.B.Cess@ ", "SB_PER", "SB_AMT"},
                        {"Krishi Cess@ ", "IM_KRCSRT", "IM_KRAMT"},
                        {"Edu.Cess @ ", "IM_EDURT", "IM_EDUAMT"},
                        {"S&H Cess @ ", "IM_SHRT", "IM_SHAMT"}};
    auto cess_line = [&](const cess& c) { return amount_line(c.label + rate(b.num(c.rt)), b.num(c.amt)); };
    auto write_duty = [&](auto&& put) {
      if (duty.empty())
        ad.skip();
      else
        put(duty);
    };
    if (!t.inclexcise) {
      if (!examt.is_zero()) write_duty([&](const std::string& s) { ad.put(s); });
      // On screen the cesses depend on a duty amount; print and proforma show them without one.
      if (!examt.is_zero() || prn || pro)
        for (const cess& c : all) {
          if (pro && (std::string_view(c.amt) == "SB_AMT" || std::string_view(c.amt) == "IM_KRAMT"))
            continue;
          if (!b.num(c.amt).is_zero()) ad.put(cess_line(c));
        }
    } else {
      // The fixed entries must not disturb the running lines, so the index is saved here and put
      // back after the block.
      const size_t saved = ad.index();
      size_t at = 17;
      if (!examt.is_zero()) {
        ad.fixed(17, amount_line("Assasible Value ", gross - discounts));
        if (!duty.empty()) ad.fixed(18, duty);
        // Set even when the duty has no label, so entry 18 is then left unwritten. The cesses
        // follow from 19, or from 18 when there is no duty amount.
        at = 18;
      }
      if (pro) {
        if (!eduamt.is_zero()) ad.fixed(19, cess_line(all[2]));
        if (!shamt.is_zero()) ad.fixed(20, cess_line(all[3]));
      } else {
        for (const cess& c : all) {
          if (b.num(c.amt).is_zero()) continue;
          // Print keeps this cess at entry 22 whatever came before: with a duty and the last two
          // cesses they stand at 19 and 22, on screen at 19 and 20.
          if (prn && std::string_view(c.amt) == "IM_SHAMT")
            ad.fixed(22, cess_line(c));
          else
            ad.fixed(++at, cess_line(c));
        }
      }
      ad.set_index(saved);
    }
  }

  // Taxable packing.
  if (t.pack_tax && !packing.is_zero()) {
    // Stays zero for untaxed packing, which is printed after the tax instead; the two conditions
    // exclude each other, so packing appears once.
    out.packtax = packing;
    ad.put(amount_line(prn ? "Add Packing " : base::alltrim(t.pck_prn), packing));
  }

  // Kept as a lambda because the place differs: above the net for an exclusive bill, below it for
  // an inclusive one.
  const auto tax_line = [&] {
    ad.put(amount_line(base::alltrim(t.prn_tax) + " " + rate(b.num("IM_TAX")), taxamt));
  };
  const auto sur_line = [&] {
    ad.put(amount_line(base::alltrim(t.sur_prn) + " " + rate(b.num("SCHG_PER")), schg));
  };
  if (!incl) {
    // Whatever makes the taxable amount differ from the gross. A gross of 1000 with tax alone
    // gives zero here and no "Taxable Amount" line; a discount of 50 brings the line in.
    const decimal second = discounts + examt + eduamt + shamt + (pro ? decimal() : out.packtax);
    if (!(taxamt + schg + out.packtax).is_zero() && !t.inclexcise && !second.is_zero()) {
      ad.put(sep);
      ad.put(amount_line("Taxable Amount", b.num("IM_TXB_AMT")));
    }
    if (!taxamt.is_zero()) tax_line();
    if (!schg.is_zero()) sur_line();
  }
  if (const decimal tcs = b.num("IM_TCSAMT"); !tcs.is_zero())
    ad.put(amount_line("TCS @ " + rate(b.num("IM_TCSRT")), tcs));
  if (!t.pack_tax && !packing.is_zero()) ad.put(amount_line(base::alltrim(t.pck_prn), packing));
  if (const decimal v = b.num("IM_POSTAGE"); !v.is_zero())
    ad.put(amount_line(base::alltrim(t.post_prn), v));
  if (const decimal v = b.num("IM_FRTAMT"); !v.is_zero())
    ad.put(amount_line(base::alltrim(t.foc_prn), v));
  // Left out for an inclusive bill and, outside the proforma, when rates include excise.
  if (const decimal ro = b.num("IM_RO"); !incl && (pro || !t.inclexcise) && !ro.is_zero())
    ad.put(amount_line(base::alltrim(t.ro_prn), ro));
  ad.put(sep);
  ad.put(amount_line("NET AMOUNT ", net));
  ad.put(sep);

  if (!pro) {
    if (const decimal adv = b.num("ADVANCE"); !adv.is_zero()) {
      ad.put(amount_line("ADVANCE RECD. ", adv));
      ad.put(amount_line("BALANCE AMT. ", net - adv));
    }
    // The jump never goes back over running lines.
    if (set.new_print) ad.set_index(std::max<size_t>(ad.index(), 20));
    // The tax is already inside an inclusive bill's amounts, so it is shown below the net as
    // information, for kind "V" or on request.
    if (incl && (base::alltrim(b.text("IM_VR")) == "V" || set.showtax)) {
      if (!(taxamt + schg).is_zero())
        ad.put(amount_line("Taxable Amount", b.num("IM_TXB_AMT")));
      if (!taxamt.is_zero()) tax_line();
      if (!schg.is_zero()) sur_line();
    }
    if (const decimal ab = b.num("IM_STABATE"); !ab.is_zero())
      ad.put(base::padr("Ser.Tax Abatement " + gst::str(ab, 5, 2) + " ON " + plain(gross - discounts),
                        40));
    if (const decimal on = b.num("VAT_ON"); !on.is_zero()) {
      const decimal txb = b.num("IM_TXB_AMT");
      ad.put(base::padr("Tax Charged on " + gst::str(on, 6, 2) + "% of " + plain(txb), 40));
      // The taxable amount times the percentage, rounded to a whole number: 1234 at 60% is 740.4,
      // printed as 740.
      ad.put(base::padr("i.e Taxable Amount " + plain(round(txb * on.div(100, 10), 0)), 40));
    }
  }
  const decimal bal = in.lgrbal;
  // The proforma shows the balance whatever IM_BC holds; the others need a credit bill.
  if (!bal.is_zero() && (pro || base::upper(base::alltrim(b.text("IM_BC"))) == "B")) {
    // The ledger balance includes this bill: 800 less a net of 1000 leaves -200, so the amount is
    // printed without its sign and dr_cr gives the side.
    const decimal last = bal - net;
    if (pro) {
      ad.put("Last Bal " + plain(abs(last)) + " " + dr_cr(last));
      ad.put("NET  Bal " + plain(abs(bal)) + " " + dr_cr(bal));
    } else {
      ad.put("Last Bal   " + plain(abs(last)) + " " + dr_cr(last));
      ad.put("Bill Amt.  " + plain(abs(net)) + " Dr");
      ad.put("Net Bal.   " + plain(abs(bal)) + " " + dr_cr(bal));
    }
  }
  out.ad = ad.take();

  // Note lines, words, times and the form.
  if (!pro) {
    out.notepad = b.text("IM_NOTPAD");
    // Three note lines leave seven blank entries after them; twelve make the list grow to twelve.
    out.cad1.assign(10, std::string(50, ' '));
    size_t n = 0;
    for (const std::string& l : gst::memo_lines(out.notepad, 255)) {
      if (n >= out.cad1.size()) out.cad1.push_back(std::string(50, ' '));
      out.cad1[n++] = l;
    }
    if (set.excise) {
      out.timer = gst::time_words(b.num("RTIME"));
      out.timep = gst::time_words(b.num("PTIME"));
    }
  }
  // The S.B. and Krishi cesses are not part of these words.
  out.rupees1 = common::conv(examt + eduamt + shamt);
  out.rupees = common::conv(net);
  const std::string form = b.text("IM_FORM");
  if (!base::alltrim(form).empty()) out.agform = "Sale Against Form-\"" + form + "\"";
  return out;
}

void put_summary_lines(std::map<std::string, value>& vars, const std::vector<std::string>& ad) {
  // Names count from 1, so ad[0] becomes AD_1. An AD_ name beyond the list's size that vars
  // already holds is left as it was.
  for (size_t i = 0; i < ad.size(); ++i) vars["AD_" + std::to_string(i + 1)] = value(ad[i]);
  vars["ADCOUNT"] = value(base::decimal(static_cast<long long>(ad.size())));
  std::string all;
  // Trailing blank entries are dropped from the text but still counted: 24 entries with the last
  // writing in the 15th give ADCOUNT 24 and an ADTEXT of 15 lines. Blank entries in between are
  // kept.
  size_t last = ad.size();
  while (last > 0 && base::alltrim(ad[last - 1]).empty()) --last;
  for (size_t i = 0; i < last; ++i) all += (i ? "\n" : "") + ad[i];
  vars["ADTEXT"] = value(all);
}

}  // namespace vemo::vat
