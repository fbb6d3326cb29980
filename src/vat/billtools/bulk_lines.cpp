/*
 * Works out what is printed around a bill's lines purely from the values passed in. Both summaries
 * read the bill through a reader, which turns a missing or wrongly typed value into zero or empty
 * text, and place their text through a lines list, so the order of the put calls is the order on
 * paper. For a multi-tax bill rate_figures comes first: multi_summary prints its table, and its
 * totals yield the credit amount given to multi_notice. The layout functions answer with an empty
 * name when a style has no entry.
 */
#include "vat/billtools/bulk_lines.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "gst/print/print_data.h"
#include "vat/bills/summary_parts.h"

namespace vemo::vat::billtools {

namespace {

using base::decimal;
using summary_parts::amount_line;
using summary_parts::lines;
using summary_parts::rate;
using summary_parts::reader;

decimal d(const char* s) { return decimal::parse(s); }

// 21 blanks and 11 signs match the label and amount widths of amount_line, so the rule stands
// under the amounts.
const std::string rule = std::string(21, ' ') + std::string(11, '=');

// The sign is dropped because side prints it as a word: -250 becomes "250.00" followed by " Cr".
// Zero also counts as Cr.
std::string bare(const decimal& x) { return base::alltrim(gst::str(base::abs(x), 12, 2)); }
std::string side(const decimal& x) { return x.sign() > 0 ? " Dr" : " Cr"; }

}  // namespace

std::vector<std::string> single_summary(const bill_values& bill, const decimal& ttamt,
                                        const decimal& lgrbal, const bulk_type& t,
                                        const bulk_switches& set) {
  const reader b(&bill);
  lines ad(24, 35);
  const bool incl = b.yes("IM_INCL");
  // A tax-inclusive bill starts from the sum of its lines, any other from the gross amount stored
  // in the bill.
  const decimal gross = incl ? ttamt : b.num("IM_GRS_AMT");
  const decimal net = b.num("IM_NET_AMT");
  decimal disc;
  for (int i = 1; i <= 4; ++i) disc += b.num("IM_DIS" + std::to_string(i) + "AMT");
  const decimal examt = b.num("IM_EXAMT"), eduamt = b.num("IM_EDUAMT"), shamt = b.num("IM_SHAMT");
  const decimal taxamt = b.num("IM_TAXAMT"), schg = b.num("SCHG_AMT");
  const decimal packing = b.num("IM_PACKING"), ro = b.num("IM_RO");
  // The excise-inclusive entries are kept apart from the running lines.
  if (t.inclexcise)
    for (size_t n = 17; n <= 20; ++n) ad.fixed(n, std::string(35, ' '));

  if (!gross.is_zero()) ad.put(amount_line("TOTAL    ", gross));
  const std::string names[] = {set.fst_discnm, set.snd_discnm, set.trd_discnm, set.fth_discnm};
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    const decimal amt = b.num("IM_DIS" + n + "AMT");
    // A discount without an amount takes no line, so the following ones move up. The bill's own
    // discount name goes before the one from the settings.
    if (amt.is_zero()) continue;
    std::string name = base::alltrim(b.text("IM_DIS" + n + "NM"));
    if (name.empty()) name = base::alltrim(names[i - 1]);
    const decimal r = b.num("IM_DISC" + n);
    if (!r.is_zero()) name += " " + rate(r);
    ad.put(amount_line(name, amt));
  }
  const decimal duties = examt + eduamt + shamt;
  // This subtotal is needed only when a discount and a duty both occur: gross 1000 less discount
  // 100 prints 900 as the base on which the duties follow.
  if (!disc.is_zero() && !duties.is_zero()) {
    ad.put(rule);
    ad.put(amount_line("Taxable Amount", gross - disc));
  }
  // The duty caption: the last of sertax, excise and addl_tax that is on.
  auto duty = [&](bool inclusive) -> std::string {
    // Each test overwrites the one before, so their order decides the caption. With all three
    // switches off it stays empty, and the caller leaves the line blank.
    std::string c;
    if (set.sertax) c = "Ser.Tax  @ ";
    if (set.excise) c = "Excise   @ ";
    if (set.addl_tax) c = inclusive ? "Addl.Chg@ " : "Addl.Chg.@ ";
    return c.empty() ? c : c + rate(b.num("IM_EXRT"));
  };
  const std::string edu = amount_line("Edu.Cess @ " + rate(b.num("IM_EDURT")), eduamt);
  const std::string sh = amount_line("S&H Cess @ " + rate(b.num("IM_SHRT")), shamt);
  // Without inclexcise the duties are running lines. With it they go to their fixed entries, which
  // do not move the running index; an entry whose amount is zero keeps the blanks set at the
  // start.
  if (!t.inclexcise) {
    if (!examt.is_zero()) {
      const std::string c = duty(false);
      if (c.empty())
        ad.skip();
      else
        ad.put(amount_line(c, examt));
    }
    if (!eduamt.is_zero()) ad.put(edu);
    if (!shamt.is_zero()) ad.put(sh);
  } else {
    if (!examt.is_zero()) {
      ad.fixed(17, amount_line("Assasible Value ", gross - disc));
      const std::string c = duty(true);
      ad.fixed(18, c.empty() ? std::string(35, ' ') : amount_line(c, examt));
    }
    if (!eduamt.is_zero()) ad.fixed(19, edu);
    if (!shamt.is_zero()) ad.fixed(20, sh);
  }
  decimal taxed_pack;
  // Packing that is taxed stands above the taxable amount; untaxed packing is printed after the
  // tax lines. The two tests on pack_tax exclude each other, so it appears once.
  if (t.pack_tax && !packing.is_zero()) {
    ad.put(amount_line(t.pck_prn, packing));
    taxed_pack = packing;
  }
  // The taxable amount is worth a line only if something stands between it and the total. With no
  // discount, duty or taxed packing it is left out, even though tax follows.
  if (!incl && !(taxamt + schg + taxed_pack).is_zero() && !t.inclexcise &&
      !(disc + duties + taxed_pack).is_zero()) {
    ad.put(rule);
    ad.put(amount_line("Taxable Amount", b.num("IM_TXB_AMT")));
  }
  // Shared by both kinds of bill: the tax goes above the net amount when it is added to the price,
  // and below it as information when the price already contains it.
  auto tax_lines = [&] {
    if (!taxamt.is_zero()) ad.put(amount_line(t.prn_tax + " " + rate(b.num("IM_TAX")), taxamt));
    if (!schg.is_zero()) ad.put(amount_line(t.sur_prn + " " + rate(b.num("SCHG_PER")), schg));
  };
  if (!incl) tax_lines();
  if (const decimal tcs = b.num("IM_TCSAMT"); !tcs.is_zero())
    ad.put(amount_line("TCS @ " + rate(b.num("IM_TCSRT")), tcs));
  if (!t.pack_tax && !packing.is_zero()) ad.put(amount_line(t.pck_prn, packing));
  if (const decimal post = b.num("IM_POSTAGE"); !post.is_zero())
    ad.put(amount_line(t.post_prn, post));
  if (const decimal frt = b.num("IM_FRTAMT"); !frt.is_zero()) ad.put(amount_line(t.foc_prn, frt));
  if (!incl && !ro.is_zero()) ad.put(amount_line(t.ro_prn, ro));
  ad.put(rule);
  ad.put(amount_line("NET AMOUNT ", net));
  ad.put(rule);
  // On an inclusive bill the ro amount moves below the net amount, and the line above the net is
  // suppressed by the opposite test.
  if (incl && !ro.is_zero()) ad.put(amount_line(t.ro_prn, ro));
  // An inclusive bill shows its tax breakdown only for kind V or when showtax is on.
  if (incl && (base::alltrim(b.text("IM_VR")) == "V" || set.showtax)) {
    if (!(taxamt + schg).is_zero()) ad.put(amount_line("Taxable Amount", b.num("IM_TXB_AMT")));
    tax_lines();
  }
  // The balance is taken as already containing this bill, so the earlier one is found by
  // subtraction: balance 1500 and net 1000 print 500 Dr, 1000 and 1500 Dr.
  if (!lgrbal.is_zero()) {
    ad.put("Last Bal     " + bare(lgrbal - net) + side(lgrbal - net));
    ad.put("Current Bill " + bare(net));
    ad.put("Bal.On Bill.Dt" + bare(lgrbal) + side(lgrbal));
  }
  return ad.take();
}

// Groups the lines by rate and totals each group. The set gives each rate once and in rising
// order, which is also the order of the printed table.
multi_figures rate_figures(const std::vector<rate_input>& in, const bulk_type& t,
                           const base::date& date, const decimal& schg_amt) {
  multi_figures f;
  std::set<decimal> rates;
  // A rate enters through a line that has a quantity. A line with zero quantity opens no rate, but
  // its amount is added when another line has brought the same rate in.
  for (const rate_input& l : in)
    if (!l.qty.is_zero()) rates.insert(l.rate);
  const decimal hundred(100LL);
  for (const decimal& r : rates) {
    decimal sale;
    for (const rate_input& l : in) {
      if (l.rate != r) continue;
      decimal v = l.amount;
      // Takes the tax and the surcharge on it out of an inclusive amount: at rate 10 with
      // surcharge 5 the divisor is 100 + 10 + 0.5, so 1105.00 becomes 1000.00. Rounding is done
      // line by line, before the sum.
      if (t.incl_tax)
        v = base::round((l.amount * hundred)
                            .div(hundred + r + (r * t.sur_per).div(hundred, 10), 10),
                        2);
      sale += v;
    }
    if (sale.is_zero()) continue;
    // Tax is computed on the whole sale of a rate, not per line. A sale of 333.33 at 12.50 gives
    // 41.67, or 42 with round_tax.
    const decimal tax = base::round((sale * r).div(hundred, 10), t.round_tax ? 0 : 2);
    f.taxcalc.push_back({sale, r, tax});
    // For bills dated before 20 April 2011 only the tax of rates above 4 goes into forschg; from
    // that day on every rate counts.
    if (date >= base::date(2011, 4, 20) || r > decimal(4LL)) f.forschg += tax;
    f.ttamt += sale;
    f.ttaxamt += tax;
    if (r == d("14.50") || r == d("6.25")) f.nonitc += tax;
    if (r == d("15.95") || r == d("6.88")) f.nonitc1 += tax;
  }
  // Has to follow the loop, since the extra tenth is taken from the full sum and rounded to a
  // whole number: 142.00 gives 14, so 156.00. nonitc1 gets no such addition.
  f.nonitc += base::round((f.nonitc * decimal(10LL)).div(hundred, 10), 0);
  f.totaltax = f.ttaxamt + schg_amt;
  return f;
}

std::vector<std::string> multi_summary(const bill_values& bill, const multi_figures& f,
                                       const decimal& totamt, const decimal& lgrbal,
                                       const bulk_type& t, bool showtax) {
  const reader b(&bill);
  lines ad(24, 38);
  // Entries 22 to 24 are held back before the first put, or running lines could land there and be
  // overwritten by the balance. Without a balance they are free for running lines.
  if (!lgrbal.is_zero())
    for (size_t n = 22; n <= 24; ++n) ad.fixed(n, std::string(38, ' '));
  const bool incl = b.yes("IM_INCL");
  const decimal net = b.num("IM_NET_AMT"), schg = b.num("SCHG_AMT"), ro = b.num("IM_RO");
  const std::string kind = base::alltrim(b.text("IM_VR"));
  ad.put(amount_line("TOTAL    ", f.ttamt));
  if (!incl) {
    if (!f.ttaxamt.is_zero()) ad.put(amount_line("Tax Amount ", f.ttaxamt));
    if (!schg.is_zero()) ad.put(amount_line(t.sur_prn + " " + rate(b.num("SCHG_PER")), schg));
  }
  if (const decimal p = b.num("IM_PACKING"); !t.pack_tax && !p.is_zero())
    ad.put(amount_line(t.pck_prn, p));
  if (const decimal p = b.num("IM_POSTAGE"); !p.is_zero()) ad.put(amount_line(t.post_prn, p));
  if (const decimal p = b.num("IM_FRTAMT"); !p.is_zero()) ad.put(amount_line(t.foc_prn, p));
  if (!incl && !ro.is_zero()) ad.put(amount_line(t.ro_prn, ro));
  // totamt is zero unless the lines were numbered, so an unnumbered bill with a net amount gets
  // the net block. The block is replaced by the heading when the lines add up exactly to the net.
  if (totamt != net) {
    ad.put(rule);
    ad.put(amount_line("NET AMOUNT ", net));
    ad.put(rule);
  } else {
    ad.put("===== TAX DETAIL ====");
  }
  // Bills of kind R and C show the rate table only when showtax is on.
  if (!f.ttaxamt.is_zero() && ((kind != "R" && kind != "C") || showtax)) {
    ad.put("Taxable Amt.  Tax%   Tax Amount");
    for (const rate_total& r : f.taxcalc)
      ad.put(gst::str(r.sale, 12, 2) + " " + gst::str(r.tax, 5, 2) + " " +
             gst::str(r.taxamt, 12, 2));
    if (!schg.is_zero()) {
      // The widths 12, 1, 5, 1 and 11 add up to 30, as do 19 and 11 in the total row, which fits
      // the dashes.
      ad.put(base::padr(t.sur_prn, 12) + " " + gst::str(b.num("SCHG_PER"), 5, 2) + " " +
             gst::str(schg, 11, 2));
      ad.put(std::string(30, '-'));
      ad.put(base::padr("Total Tax ", 19) + gst::str(f.ttaxamt + schg, 11, 2));
      ad.put(std::string(30, '-'));
    }
  }
  if (incl && !ro.is_zero()) ad.put(amount_line(t.ro_prn, ro));
  if (!lgrbal.is_zero()) {
    ad.put("Ledger Bal " + bare(lgrbal) + side(lgrbal));
    ad.fixed(22, "Last Bal     " + bare(lgrbal - net) + side(lgrbal - net));
    ad.fixed(23, "Current Bill " + bare(net) + " Dr");
    ad.fixed(24, "NET  Bal     " + bare(lgrbal) + side(lgrbal));
  }
  return ad.take();
}

namespace {

std::string caption_of(int copy, const std::vector<std::string>& captions) {
  // Copies count from 1. Testing the lower bound first keeps zero or a negative number from
  // becoming a huge index in the cast.
  return copy >= 1 && static_cast<size_t>(copy) <= captions.size()
             ? base::alltrim(captions[static_cast<size_t>(copy) - 1])
             : std::string();
}
// Empty text stays empty, so a bill without a notice does not print a bare pair of quotes.
std::string in_quotes(const std::string& s) { return s.empty() ? s : "\"" + s + "\""; }

}  // namespace

copy_notice single_notice(int copy, const std::string& kind, const base::date& date,
                          const decimal& tax, const decimal& itc,
                          const std::vector<std::string>& captions) {
  const std::string k = base::alltrim(kind);
  // Leaves before the caption lookup, so the settings' captions play no part for this kind.
  if (k == "E") return {std::to_string(copy), ""};
  std::string text;
  if (k == "V") {
    // Only copy 1 carries the credit: a fixed sentence before 1 January 2014, the amount itc from
    // that day on. Every other copy gets the refusal.
    text = copy == 1 ? date < base::date(2014, 1, 1)
                           ? "INPUT TAX CREDIT IS AVAILABLE AGAINST THIS COPY OF INVOICE ONLY"
                           : "ITC available to the tune of Rs " + gst::str(itc, 12, 2) +
                                 "  to Subsequent Dealer  "
                     : "THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX";
  } else if (k == "R" && (tax == d("14.50") || tax == d("15.95") || tax == d("6.25") ||
                          tax == d("6.88"))) {
    text = "ITC available to the tune of - Rs Zero - to Subsequent Dealer As First Stage Tax "
           "Applicable";
  }
  return {caption_of(copy, captions), in_quotes(text)};
}

copy_notice multi_notice(int copy, const std::string& kind, const base::date& date,
                         const decimal& itc, const std::vector<std::string>& captions) {
  std::string text;
  // Kinds other than V get the caption with an empty notice.
  if (base::alltrim(kind) == "V")
    text = copy == 1 ? date < base::date(2014, 1, 1)
                           ? "INPUT TAX CREDIT IS AVAILABLE AGAINST THIS COPY OF INVOICE ONLY"
                           : "ITC Avaliable to the turn of Rs " + gst::str(itc, 12, 2) +
                                 "  to the Subsequent Dealer"
                     : "THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX CREDIT";
  return {caption_of(copy, captions), in_quotes(text)};
}

std::string single_layout(const std::string& style, const std::string& kind) {
  // The kind is tested before the style, so a bill of kind E uses this layout whatever the setting
  // says.
  if (base::alltrim(kind) == "E") return "export";
  static const std::pair<const char*, const char*> table[] = {
      {"1", "invprn1"}, {"5", "invprn5"}, {"6", "invprn6"},  {"7", "invprn7"},
      {"P2", "ppprn1"}, {"EX", "exprn1"}, {"HF", "hfprn1"}, {"ES", "esprn1"}};
  const std::string s = base::upper(base::alltrim(style));
  for (auto [code, layout] : table)
    if (s == code) return layout;
  return {};
}

std::string multi_layout(const std::string& style) {
  // P2 and HF are codes in both tables but lead to different layouts, so the tables cannot be
  // merged.
  static const std::pair<const char*, const char*> table[] = {
      {"2", "invprn2"}, {"3", "invprn3"}, {"4", "invprn4"}, {"P2", "ppprn2"}, {"HF", "hfprn2"}};
  const std::string s = base::upper(base::alltrim(style));
  for (auto [code, layout] : table)
    if (s == code) return layout;
  return {};
}

std::string bulk_file_name(const std::string& kind, long num, const std::string& party) {
  std::string name = "INV-" + base::alltrim(kind) + std::to_string(num);
  const std::string p = base::alltrim(party);
  if (!p.empty()) {
    std::string safe;
    // The unsigned type keeps bytes above 127 from turning negative and being caught as control
    // characters; they pass unchanged. A party "A/B Traders" on bill V125 gives
    // "INV-V125(A-B-Traders).PDF".
    for (unsigned char c : p) {
      const bool bad = c < 32 || c == 127 || std::string_view(" \\/:*?\"<>|").find(static_cast<char>(c)) !=
                                                  std::string_view::npos;
      safe += bad ? '-' : static_cast<char>(c);
    }
    // Dots alone would name no file of its own.
    if (safe.find_first_not_of('.') == std::string::npos) safe = std::string(safe.size(), '-');
    name += "(" + safe + ")";
  }
  return name + ".PDF";
}

}  // namespace vemo::vat::billtools
