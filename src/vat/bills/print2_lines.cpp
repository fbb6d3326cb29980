/*
 * Builds a multi-tax bill's summary in one pass. The sale, tax and discount totals come from the
 * per-rate table worked out again by per_rate, while the charges, round-off and net are read from
 * the bill's stored columns. Lines go into `ad` through a running index, so the order of the put
 * calls is the printed order; the balance block is the exception, with fixed entries. The totals
 * for the legends and the texts are worked out last.
 */
#include "vat/bills/print2_lines.h"

#include <algorithm>

#include "base/text.h"
#include "common/amount_words.h"
#include "vat/bills/summary_parts.h"

namespace vemo::vat {

using base::decimal;

namespace {

using summary_parts::amount_line;
using summary_parts::lines;
using summary_parts::plain;
using summary_parts::rate;
using summary_parts::reader;

// Where the round-off line goes.
enum class ro_place { none, after_charges, after_net, after_table };

}  // namespace

multi_summary multi_summary_lines(const multi_summary_input& in) {
  multi_summary out;
  const reader b(in.bill);
  const multi_sale_type& t = in.type;
  // Any variant other than print takes the screen layout.
  const bool screen = in.variant != summary_variant::print;

  // The per-rate table
  out.dcm = t.found && t.round_tax ? 0 : 2;
  // Without a found sale type the rules fall back to two decimals, tax not included and no
  // surcharge.
  rate_rules rules;
  rules.disc1 = b.num("IM_DISC1");
  rules.incl_tax = t.found && t.incl_tax;
  rules.sur_per = t.found ? t.sur_per : decimal();
  rules.dcm = out.dcm;
  rules.date = in.bill && in.bill->count("IM_DATE") &&
                       in.bill->at("IM_DATE").type() == table::value::kind::date
                   ? in.bill->at("IM_DATE").day()
                   : base::date();
  rules.early_above = decimal(4);
  const rate_table rt = per_rate(in.lines, rules);
  out.taxcalc = rt.rows;
  out.dis1amt = rt.discount;
  out.ttslamt = out.ttamt = rt.sale;
  out.ttaxamt = rt.tax;
  out.forschg = rt.schg_base;

  // The summary lines
  auto caption = [&](const std::string& c) { return t.found ? base::alltrim(c) : std::string(); };
  const decimal net = b.num("IM_NET_AMT"), schg = b.num("SCHG_AMT");
  const bool incl = b.yes("IM_INCL");
  const bool credit = base::upper(base::alltrim(b.text("IM_BC"))) == "B";
  // A bill without included tax has its round-off after the charges on screen, after the net in
  // the new print and after the tax table in the old one. An inclusive bill shows it only on
  // screen with new_print, after the net.
  ro_place ro = ro_place::none;
  if (!incl)
    ro = screen         ? ro_place::after_charges
         : in.new_print ? ro_place::after_net
                        : ro_place::after_table;
  else if (screen && in.new_print)
    ro = ro_place::after_net;
  // Screen without new_print, and print with it, show the running ledger line for credit bills
  // only; the other two pairings show it for cash bills too.
  const bool ledger_line = screen != in.new_print ? credit : true;

  lines ad(35, 38);
  // Called at three places but writes only at the chosen one, so the line appears at most once.
  auto round_off = [&](ro_place here) {
    if (ro == here && !b.num("IM_RO").is_zero())
      ad.put(amount_line(caption(t.ro_prn), b.num("IM_RO")));
  };
  ad.put(amount_line("TOTAL    ", out.ttamt));
  if (!b.num("IM_DIS1AMT").is_zero())
    ad.put(amount_line(
        "LESS DISC " + (b.num("IM_DISC1").is_zero() ? std::string() : rate(b.num("IM_DISC1"))),
        b.num("IM_DIS1AMT")));
  if (!incl && !out.ttaxamt.is_zero()) {
    const std::string p = caption(t.prn_tax);
    ad.put(amount_line(p.empty() ? "TAX AMOUNT " : p + " " + rate(t.tax_rt), out.ttaxamt));
  }
  if (!incl && !schg.is_zero())
    ad.put(amount_line(caption(t.sur_prn) + " " + rate(b.num("SCHG_PER")), schg));
  if (!(t.found && t.pack_tax) && !b.num("IM_PACKING").is_zero())
    ad.put(amount_line(caption(t.pck_prn), b.num("IM_PACKING")));
  if (!b.num("IM_POSTAGE").is_zero()) ad.put(amount_line(caption(t.post_prn), b.num("IM_POSTAGE")));
  if (!b.num("IM_FRTAMT").is_zero()) ad.put(amount_line(caption(t.foc_prn), b.num("IM_FRTAMT")));
  round_off(ro_place::after_charges);
  const std::string rule = std::string(21, ' ') + "===========";
  // The framed net is left out when it equals the numbered lines' amount, and a heading takes its
  // place.
  if (in.totamt != net) {
    ad.put(rule);
    ad.put(amount_line("NET AMOUNT ", net));
    ad.put(rule);
  } else {
    ad.put(std::string("===== TAX DETAIL ===== ").substr(0, 21));
  }
  round_off(ro_place::after_net);
  // The maximum keeps the index from moving back over lines already written.
  if (in.new_print) ad.set_index(std::max<size_t>(ad.index(), 20));
  const std::string kind = base::alltrim(b.text("IM_VR"));
  if (!out.ttaxamt.is_zero() && ((kind != "R" && kind != "C") || in.showtax)) {
    ad.put("Taxable Amt.  Tax%   Tax Amount");
    for (const rate_row& r : out.taxcalc) {
      ad.put(gst::str(r.sale, screen ? 12 : 11, 2) + " " + gst::str(r.tax, 5, 2) + " " +
             gst::str(r.taxamt, 11, 2));
      // Summed only when the table is printed, so tttax stays zero otherwise; totaltax below does
      // not depend on that.
      out.tttax += r.taxamt;
    }
    if (!schg.is_zero()) {
      ad.put(base::padr(caption(t.sur_prn), 12) + " " + gst::str(b.num("SCHG_PER"), 5, 2) + " " +
             gst::str(schg, 11, 2));
      ad.put(std::string(30, '-'));
      ad.put(base::padr("Total Tax ", 19) + gst::str(out.tttax + schg, 11, 2));
      ad.put(std::string(30, '-'));
    }
  }
  round_off(ro_place::after_table);
  const decimal bal = in.lgrbal;
  if (!bal.is_zero()) {
    if (ledger_line)
      ad.put("Ledger Bal " + plain(base::abs(bal)) + " " + (bal > decimal() ? "Dr" : "Cr"));
    // The balance already contains this bill: 300 less a net of 400 gives -100, printed as "100.00
    // Cr". A previous balance of exactly zero also reads "Cr".
    const decimal last = bal - net;
    ad.fixed(22, "Last Bal     " + plain(base::abs(last)) + (last > decimal() ? " Dr" : " Cr"));
    ad.fixed(23, "Current Bill " + plain(base::abs(net)) + " Dr");
    ad.fixed(24, "NET  Bal     " + plain(base::abs(bal)) + (bal > decimal() ? " Dr" : " Cr"));
  }
  out.ad = ad.take();

  // Further values
  for (const rate_row& r : out.taxcalc) {
    out.totaltax += r.taxamt;
    if (r.tax == decimal::parse("14.50") || r.tax == decimal::parse("6.25")) out.nonitc += r.taxamt;
    if (r.tax == decimal::parse("15.95") || r.tax == decimal::parse("6.88"))
      out.nonitc1 += r.taxamt;
  }
  out.totaltax += schg;
  // Adds a tenth, rounded to a whole number, to the finished sum and not row by row: 143 becomes
  // 143 + 14 = 157. nonitc1 gets no such addition.
  out.nonitc += base::round((out.nonitc * decimal(10)).div(100, 12), 0);
  out.rupees = common::conv(net);
  const std::string form = b.text("IM_FORM");
  if (!base::alltrim(form).empty()) out.agform = "Sale Against Form-\"" + form + "\"";
  return out;
}

}  // namespace vemo::vat
