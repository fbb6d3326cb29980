/*
 * Builds the text of a credit note's totals block and chooses the output for each print style.
 * `note_lines` sets up the result and passes it to one of two builders: the single-rate one works
 * from the note's stored amounts, while the multi-rate one first groups the lines by rate and
 * replaces the sale total with its own sum. Both append to one list of lines, so the order of the
 * calls is the order on paper. `note_output_of` is independent of this and depends on its
 * arguments alone.
 */
#include "vat/salereturns/note_print.h"

#include "base/text.h"
#include "common/amount_words.h"
#include "vat/bills/summary_parts.h"

namespace vemo::vat {

using base::decimal;

namespace {

using summary_parts::amount_line;
using summary_parts::dr_cr;
using summary_parts::lines;
using summary_parts::plain;
using summary_parts::rate;
using summary_parts::reader;

const std::string separator = std::string(21, ' ') + "===========";

// A zero amount prints no line, so charges the note does not carry leave no gap.
void put_if(lines& ad, const std::string& caption, const decimal& amt) {
  if (!amt.is_zero()) ad.put(amount_line(caption, amt));
}

void single_block(const note_block_input& in, const reader& b, lines& ad) {
  const auto& t = in.type;
  const bool incl = b.yes("IM_INCL");
  const decimal gross = incl ? in.ttamt : b.num("IM_GRS_AMT");
  const decimal net = b.num("IM_NET_AMT"), taxamt = b.num("IM_TAXAMT"), schg = b.num("SCHG_AMT");
  const decimal packing = b.num("IM_PACKING");
  const decimal packtax = t.pack_tax ? packing : decimal();
  // `d` gathers the amounts standing between the gross and the taxable amount; packing belongs to
  // it when it is taxed. It decides whether a separate taxable line is worth showing.
  decimal d = b.num("IM_EXAMT") + b.num("IM_EDUAMT") + packtax;
  for (int i = 1; i <= 3; ++i) d += b.num("IM_DIS" + std::to_string(i) + "AMT");
  // The tax rate itself is added in, so a note with a rate of 5 and a tax amount of 0 still counts
  // as taxed.
  const decimal tt = taxamt + schg + b.num("IM_TAX");

  put_if(ad, "TOTAL    ", gross);
  const std::string captions[] = {in.set.fst_discnm, in.set.snd_discnm, in.set.trd_discnm};
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const decimal r = b.num("IM_DISC" + n);
    // The rate follows the caption when there is one; a discount given as a plain amount shows its
    // caption alone.
    put_if(ad, base::alltrim(captions[i - 1]) + (r.is_zero() ? "" : " " + rate(r)),
           b.num("IM_DIS" + n + "AMT"));
  }
  put_if(ad, (in.set.sertax ? "Ser.Tax @ " : "Excise @ ") + rate(b.num("IM_EXRT")),
         b.num("IM_EXAMT"));
  put_if(ad, "Edu.Cess @ " + rate(b.num("IM_EDURT")), b.num("IM_EDUAMT"));
  put_if(ad, "S&H Cess @ " + rate(b.num("IM_SHRT")), b.num("IM_SHAMT"));
  if (t.pack_tax) put_if(ad, in.screen ? base::alltrim(t.pck_prn) : "Add Packing ", packing);
  const auto tax_lines = [&] {
    put_if(ad, base::alltrim(t.prn_tax) + " " + rate(b.num("IM_TAX")), taxamt);
    put_if(ad, base::alltrim(t.sur_prn) + " " + rate(b.num("SCHG_PER")), schg);
  };
  if (!incl) {
    // The preview shows the taxable line for any non-zero `d`, the printout for a positive one.
    // With tax present, `d` = -50 gives the line on screen but not on paper, and `d` = 50 gives it
    // on both.
    if ((in.screen ? !d.is_zero() : d.sign() > 0) && !tt.is_zero()) {
      ad.put(separator);
      ad.put(amount_line("Taxable Amount", b.num("IM_TXB_AMT")));
    }
    tax_lines();
  }
  put_if(ad, "TCS @ " + rate(b.num("IM_TCSRT")), b.num("IM_TCSAMT"));
  if (!t.pack_tax) put_if(ad, base::alltrim(t.pck_prn), packing);
  put_if(ad, base::alltrim(t.post_prn), b.num("IM_POSTAGE"));
  put_if(ad, base::alltrim(t.foc_prn), b.num("IM_FRTAMT"));
  if (!incl) put_if(ad, base::alltrim(t.ro_prn), b.num("IM_RO"));
  ad.put(separator);
  ad.put(amount_line("NET AMOUNT ", net));
  ad.put(separator);
  // Tax already inside the prices is listed after the net amount, as information; otherwise it
  // stands above, among the amounts that lead to the net.
  if (incl) {
    if (!(!d.is_zero() && tt.is_zero())) put_if(ad, "Taxable Amount", b.num("IM_TXB_AMT"));
    tax_lines();
  }
  if (const decimal bal = in.lgrbal; !bal.is_zero()) {
    // The ledger balance is taken as already reduced by this note, so the earlier one is found by
    // adding the net back: a balance of 1000 and a net of 200 give "Last Bal" 1200.
    const decimal last = bal + net;
    ad.put("Last Bal " + plain(base::abs(last)) + " " + dr_cr(last));
    ad.put((in.screen ? "NET  Bal " : "Ledger Bal ") + plain(base::abs(bal)) + " " + dr_cr(bal));
  }
}

void multi_block(const note_block_input& in, const reader& b, lines& ad, note_block& out) {
  const auto& t = in.type;
  rate_rules rules;
  rules.incl_tax = in.incl_tax;
  rules.sur_per = in.sur_per;
  rules.dcm = in.round_tax ? 0 : 2;
  // The sale total, the tax line and the rate table at the foot all come from this one result, so
  // they agree with each other.
  const rate_table rt = per_rate(in.lines, rules);
  out.taxcalc = rt.rows;
  out.ttamt = rt.sale;
  const bool incl = b.yes("IM_INCL");
  const decimal schg = b.num("SCHG_AMT");
  const auto tax_lines = [&] {
    put_if(ad, "Tax Amount ", rt.tax);
    put_if(ad, base::alltrim(t.sur_prn) + " " + rate(b.num("SCHG_PER")), schg);
  };
  // Put directly, so the total appears even when it is zero, unlike in the single-rate block.
  ad.put(amount_line("TOTAL    ", out.ttamt));
  if (!incl) tax_lines();
  if (!t.pack_tax) put_if(ad, base::alltrim(t.pck_prn), b.num("IM_PACKING"));
  put_if(ad, base::alltrim(t.post_prn), b.num("IM_POSTAGE"));
  put_if(ad, base::alltrim(t.foc_prn), b.num("IM_FRTAMT"));
  if (!incl) put_if(ad, base::alltrim(t.ro_prn), b.num("IM_RO"));
  ad.put(separator);
  ad.put(amount_line("NET AMOUNT ", b.num("IM_NET_AMT")));
  ad.put(separator);
  if (incl) tax_lines();
  if (const decimal bal = in.lgrbal; !bal.is_zero())
    ad.put("Ledger Bal " + plain(base::abs(bal)) + " " + dr_cr(bal));
  ad.put("Sale Amount   Tax%   Tax Amount");
  // Widths 12, 5 and 12 with two blanks make 31 characters, the length of the heading above; the
  // preview shifts each row right by one.
  for (const rate_row& r : out.taxcalc)
    ad.put((in.screen ? " " : "") + gst::str(r.sale, 12, 2) + " " + gst::str(r.tax, 5, 2) + " " +
           gst::str(r.taxamt, 12, 2));
}

}  // namespace

note_block note_lines(const note_block_input& in) {
  const reader b(in.note);
  note_block out;
  // The starting value, which the single-rate block keeps and the multi-rate one overwrites.
  out.ttamt = in.ttamt;
  lines ad(16, in.multi ? 38 : 35);
  if (in.multi)
    multi_block(in, b, ad, out);
  else
    single_block(in, b, ad);
  out.ad = ad.take();
  out.rupees = common::conv(b.num("IM_NET_AMT"));
  const std::string form = b.text("IM_FORM");
  // A form of C gives: Sale Against Form-"C". A blank one leaves the text empty.
  if (!base::alltrim(form).empty()) out.agform = "Sale Against Form-\"" + form + "\"";
  out.notepad = b.text("IM_NOTPAD");
  return out;
}

std::string note_flag(bool multi) {
  return multi ? "\"THIS COPY DOSE NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\""
               : "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"";
}

// The style is matched without regard to case or outer blanks. `before` names a program that runs
// on the stored note, `after` one that runs once the note is loaded. An unknown style leaves every
// field empty, which the caller takes as nothing to output.
note_output note_output_of(bool multi, const std::string& style, bool screen) {
  const std::string st = base::upper(base::alltrim(style));
  note_output o;
  if (!multi) {
    if (st == "PL") o.before = {screen ? "vbillret" : "vbillprt", true};
    if (st == "P1") o.before = {screen ? "vbillppr" : "vbillpp", false};
    static const std::pair<const char*, const char*> table[] = {
        {"1", "invret1"}, {"5", "invret5"}, {"6", "invret6"}, {"7", "invret7"},
        {"P2", "ppret1"}, {"EX", "exret1"}, {"HF", "hfret1"}, {"ES", "esret1"}};
    for (auto [code, layout] : table)
      if (st == code) o.layout = layout;
    // The file is named after the layout, so "HF" gives hfret1.pdf here and hfret2.pdf on the
    // multi-rate note. Styles left out of this test offer neither PDF nor mail.
    if (st == "1" || st == "7" || st == "HF") o.pdf = o.layout + ".pdf";
  } else {
    if (st == "P1") o.before = {screen ? "vbillppr" : "vbillpp", true};
    if (st == "PL") o.after = {"vbillpr2", true};
    static const std::pair<const char*, const char*> table[] = {
        {"2", "invret2"}, {"3", "invret3"}, {"4", "invret4"}, {"HF", "hfret2"}, {"P2", "ppret2"}};
    for (auto [code, layout] : table)
      if (st == code) o.layout = layout;
    if (st == "2" || st == "HF") o.pdf = o.layout + ".pdf";
  }
  return o;
}

}  // namespace vemo::vat
