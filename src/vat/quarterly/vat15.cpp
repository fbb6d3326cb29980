/*
 * Computes the figures and the printable lines of the return in one pass over a return_record that
 * is already partly filled. write_vat15 copies the scan figures in, sums the rate lines, settles
 * the lubricant reversal, then works from net output and net input to a difference that is either
 * tax due or spare credit. Spare credit is set against CST before the payable amounts are rounded
 * up, and only then are the form lines written from the finished figures. The small helpers format
 * amounts, round to rupees and split the VAT due into its shares.
 */
#include "vat/quarterly/vat15.h"

#include <optional>

#include "base/text.h"

namespace vemo::vat::quarterly {

namespace {

std::string num(const decimal& x, int width) { return base::padl(x.str(2), width); }

decimal rupees(const decimal& x) { return base::round(x, 0); }

std::string heading(int blanks, const char* text) { return std::string(size_t(blanks), ' ') + text; }

}  // namespace

std::array<std::string, 12> worksheet_texts(const std::vector<rate_line>& ws, bool cst) {
  std::array<std::string, 12> out;
  decimal taxable, vat, schg;
  for (const rate_line& l : ws) {
    taxable += l.taxable;
    vat += l.vat;
    schg += l.schg;
  }
  auto line = [&](const decimal& rate, const decimal& t, const decimal& v, const decimal& s) {
    std::string x = num(t, 12) + "  " + num(v, 12);
    if (!cst) x += "  " + num(s, 10);
    return num(rate, 5) + "  " + x;
  };
  for (size_t i = 0; i < 9; ++i)
    out[i] = i < ws.size() ? line(ws[i].tax, ws[i].taxable, ws[i].vat, ws[i].schg)
                           : std::string(60, ' ');
  out[9] = out[11] = std::string(49, '-');
  // "TOTAL" and its two blanks fill the seven characters that the rate and its gap take in the
  // lines above, so the sums stand under their columns.
  std::string total = "TOTAL  " + num(taxable, 12) + "  " + num(vat, 12);
  if (!cst) total += "  " + num(schg, 10);
  out[10] = total;
  return out;
}

// Adding 0.99 before the paise are cut off lifts a part rupee to the next one and leaves a whole
// rupee alone: 100.01 becomes 101.00 and gives 101, while 100.00 becomes 100.99 and gives 100. The
// rule holds for amounts in whole paise.
decimal raised(const decimal& x) {
  return decimal(static_cast<long long>((x + decimal::parse("0.99")).to_ll()));
}

// Takes n as tax plus a surcharge of 10 % on it. One part of each pair is rounded and the other is
// what remains, so the parts add up to n whatever the rounding. For n = 1000 the tax is 909 and
// the surcharge 91; the tax splits into 809 and 100, the surcharge into 73 and 18.
payable_split split_payable(const decimal& n) {
  payable_split s;
  s.vat_part = (n * decimal(100)).div(decimal(110), 0);
  s.schg_part = n - s.vat_part;
  s.vat_share = rupees(s.vat_part * decimal::parse("0.89"));
  s.mc_share = s.vat_part - s.vat_share;
  s.schg_vat_share = rupees(s.schg_part * decimal::parse("0.8"));
  s.pidf_share = s.schg_part - s.schg_vat_share;
  return s;
}

// The VAT shares of the tax and of the surcharge are printed as one figure, so the three amounts
// shown add up to the sum that was split: 882, 100 and 18 for 1000.
std::string split_text(const payable_split& s) {
  return "VAT 89% " + num(s.vat_share + s.schg_vat_share, 12) + "  M.C.11% " +
         num(s.mc_share, 12) + "  Pmidf 20% " + num(s.pidf_share, 12);
}

// Expects r's rate lines, run totals and the figures it only reads (petsale, petpur, lubval,
// out19, e1sale and the vat18 and vat19 amounts) to be set beforehand. It does not change those
// inputs and empties form15 before filling it, so a second call with the same arguments gives the
// same return.
void write_vat15(return_record& r, const quarter_row& q, const scan_figures& sc, bool lub_revse) {
  figures& f = r.fig;
  const run_totals& t = r.run;
  f.ent_tax = sc.ent_tax;
  f.mfg_vat = sc.mfg_vat;
  f.saleexpr = sc.saleexpr;
  f.salejob = sc.salejob;
  f.purjob = sc.purjob;
  f.vat23hss = sc.vat23hss;
  f.labour = sc.labour;
  f.contractee_tds = sc.contractee_tds;
  f.booked_lubrev = sc.booked_lubrev;

  // The worksheets and their totals.
  decimal out23, cst;
  for (const rate_line& l : r.vat23ws) out23 += l.vat + l.schg;
  for (const rate_line& l : r.cstws) cst += l.vat;
  r.ws = worksheet_texts(r.vat23ws, false);
  r.wp = worksheet_texts(r.vat24ws, false);
  r.wc = worksheet_texts(r.cstws, true);
  // The round-off figures come from the scans and not from a rate line, so they join the sums
  // after the worksheet texts are made; the TOTAL lines of the sheets do not contain them.
  out23 += sc.sale_ro;
  f.ttcst = cst + sc.cst_ro;
  decimal in24 = t.input24 + sc.purchase_ro;

  // The lubricant reversal.
  f.rev = lub_revse && !f.lubval.is_zero() ? rupees(f.lubval * decimal(4) * decimal::parse("0.01"))
                                           : decimal();
  r.lubricant_message.clear();
  // A reversal already booked in the accounts takes precedence over the computed one, so the two
  // are never added together. The message is set only when the computed figure is the one used.
  if (sc.booked_lubrev.is_zero() && !f.rev.is_zero()) {
    r.lubricant_message = std::string(lubricant_prefix) + num(f.rev, 13) + " At Row no. 100";
    f.lubrev = f.rev;
  } else {
    f.lubrev = sc.booked_lubrev;
  }

  // Gross figures.
  f.grssale = f.petsale + t.sale18 + t.sale23 + t.sret18 + t.sret23 + f.saleexpr - f.vat18btf +
              f.labour + f.salejob - f.e1sale;
  // Purchase returns are added for the same reason: part 2 lists them as deductions from the
  // gross.
  f.purgrs = f.petpur + t.pur19 + t.pur24 + t.pret24 + t.pret19 + f.purjob;
  f.vatrfund = q.vat_rfund;

  // The tax calculation.
  f.net_output = out23 + f.out19 + q.otx_bf;
  f.output = out23 + f.out19;
  // The section 19 tax is taken out of the purchase credit here and added back in net_input,
  // because the form shows it on a line of its own. Without this step it would be counted twice.
  in24 = in24 - f.out19 - t.rettax24;
  // Every term has its line in part 5 of the form, and the added ones except pr_itc are also
  // summed in line d) there. A term added or dropped here must change in those places too, or the
  // printed lines no longer lead to the net figure.
  f.net_input = q.itc_bf + f.contractee_tds + in24 + f.ent_tax - f.mfg_vat - f.lubrev + q.pr_itc +
                f.out19 + q.job_rev1 - q.job_rev;
  f.inputvat = f.net_input - q.itc_bf;
  // Each month is made of a pair from amount1 to amount6 and one of amount7 to amount9: the first
  // month is amount1, amount2 and amount7.
  const decimal m1 = q.amount[0] + q.amount[1] + q.amount[6];
  const decimal m2 = q.amount[2] + q.amount[3] + q.amount[7];
  const decimal m3 = q.amount[4] + q.amount[5] + q.amount[8];
  // At most one of vat_payable and excess is above 0. With an output of 5000, payments of 2000 and
  // a net input of 3500 the difference is -500, which gives an excess of 500 and nothing payable.
  f.difference = f.net_output - (m1 + m2 + m3 + f.net_input);
  f.vat_payable = f.difference > decimal() ? f.difference : decimal();
  f.excess = f.difference < decimal() ? -f.difference : decimal();
  f.cst_paid = q.chqrs[0] + q.chqrs[1] + q.chqrs[2];
  f.cst_balance = f.ttcst - f.cst_paid;
  // Excess credit pays the CST balance first. An excess of 500 against a balance of 300 leaves a
  // credit of 200; an excess of 100 leaves 200 of CST to pay. A negative balance, where more CST
  // was paid than is due, counts as covered and enlarges the credit.
  const bool covered = f.excess >= f.cst_balance;
  if (covered) {
    f.credit_left = f.excess - f.cst_balance;
    f.cst_payable = decimal();
  } else {
    f.cst_payable = f.cst_balance - f.excess;
    f.credit_left = decimal();
  }
  // The form shows the credit both before and after the refund claim, so the earlier value is kept
  // apart from credit_left.
  const decimal left_before_refund = f.credit_left;
  if (f.credit_left - q.vat_rfund > decimal()) f.credit_left = f.credit_left - q.vat_rfund;
  // Rounding up comes after the set-off, which needs the exact paise, and before the form lines,
  // so that the payable lines and the split below work on whole rupees.
  f.cst_payable = raised(f.cst_payable);
  f.vat_payable = raised(f.vat_payable);

  std::vector<form_line>& l = r.form15;
  l.clear();
  // The last field records whether an amount was given at all, which tells a heading or an empty
  // line from a line whose amount is 0. sr is the part number on the six headings and 0 on the
  // other lines.
  auto add = [&](int sr, std::string detail, std::optional<decimal> amt = {},
                 const char* tag = "", const char* sptag = "") {
    l.push_back({sr, std::move(detail), amt.value_or(decimal()), tag, sptag, amt.has_value()});
  };
  add(1, heading(36, "SALE DETAIL"), {}, "HDR");
  add(0,
      "a) Gross Sale Including Work Contract and job work (Excluding Branch Trf.& Consignment",
      f.grssale, "GRS", "GRS");
  add(0, "b) Less : Sale return as per VAT-18", t.sret18, "", "S18");
  add(0, "c) Less : Sale return as per VAT-23", t.sret23, "", "S23");
  add(0, "d) Balance Net Sales",
      f.petsale + t.sale18 + t.sale23 + f.saleexpr - f.vat18btf + f.salejob + f.labour, "", "GRS");
  add(0, "e) Less : Sale Zero rate export sale VAT-18", f.vat18imp, "", "EXP");
  add(0, "f) Less : Sale Against H-form as per VAT-18", f.vat18hf, "", "H18");
  add(0, "g) Less : Sale out of state tax free as per vat-18", f.vat18tf, "", "F18");
  add(0, "h) Less : Sale out of state per vat-18", f.vat18c + f.vat18wc, "", "SIS");
  add(0, "i) Less : Sale Against H-form as per VAT-23", t.hform23, "", "H23");
  add(0, "j) Less : Sale tax free within state as per vat-23", t.free23, "", "F23");
  add(0, "k) Less : Sale work contract as per vat-23 & vat-18 or job work", f.salejob + f.labour,
      "", "JOB");
  add(0, "l) Less : Sale Petrol or Diesel", f.petsale, "", "F23");
  add(0, "m) Less : Sale made to exempted unit as per vat-23", t.exempt23, "", "EXV");
  add(0, "n) Less : Purchase value of goods purc.from exempted unit and sold to Un-regd.",
      f.saleexpr, "", "EXR");
  add(0, "o) NET SALE SUBJECT TO VAT", t.txbsale23, "HDR", "STX");
  add(2, heading(36, "PURCHASES DETAIL"), {}, "HDR");
  add(0, "a) Gross Purchase Including job work,Branch Trf.& Consignment", f.purgrs, "GRP", "GRP");
  add(0, "b) Less : Purchase return as per VAT-19", t.pret19, "", "PIS");
  add(0, "c) Less : Purchase return as per VAT-24", t.pret24, "", "P24");
  add(0, "d) Less : Purchase import from other country as per VAT-19", f.vat19imp, "", "IMP");
  add(0, "e) Less : Purchase outside state including tax free VAT-19",
      f.vat19tf + f.vat19c + f.vat19wc, "", "PIS");
  add(0, "f) Less : Purchase Branch Transfer/Consignment VAT-19 & VAT-24", t.trf19 + f.vat19pct,
      "", "PBT");
  add(0, "g) Less : Purchase Against H-form outside state as per VAT-19", f.vat19hf, "", "H19");
  add(0, "h) Less : Purchase Against H-form within state as per VAT-24", t.hform24, "", "H24");
  add(0, "i) Less : Purchase tax free within state as per VAT-24", t.free24, "", "F24");
  add(0, "j) Less : Purchase liable to Tax u/s 19(1)as per VAT-24", t.sec19_24, "", "P19");
  add(0, "k) Less : Purchase Petrol/Diesel sufferd vat in hand of oil companes VAT-24", f.petpur,
      "", "F24");
  add(0, "l) Less : Purchase from exempted  unit as per VAT-24", t.exempt24, "", "PEX");
  add(0, "m) Less : Purchase not eligible for itc as per VAT-24", t.noitc24, "", "PNI");
  add(0, "n) Less : Retail Purchase as per VAT-24", t.retail24, "", "UNG");
  add(0, "o) Less : Labour Paid on Job Work done", f.purjob, "", "PJB");
  add(0, "p) NET PURCHASE ELIGIBLE FOR ITC", t.txbpur24, "HDR", "PST");
  add(3, heading(27, "MISCELLANEOUS INFORMATION"), {}, "HDR");
  add(0, "a) Value of Branch Transfer/Consignment Transer as per VAT-18", f.vat18btf);
  add(0, "b) Amount paid to contractor / sub contractor");
  add(0, "c) Sale made on High Seas Basis", f.vat23hss, "", "HSS");
  add(0, "d) Sale in transit as per VAT-18");
  add(4, heading(18, "CALCULATION OUTPUT TAX LIABILITY"), {}, "HDR");
  add(0, "a) VAT on net taxable sale as per VAT-23", out23, "", "OUT");
  add(0, "b) Add. Purchase Tax on turnover u/s 19/1  as per VAT-24", f.out19);
  add(0, "c) Add. Prior Period adjustment of output tax", q.otx_bf);
  add(0, "d) NET OUTPUT TAX", f.net_output, "HDR", "OUT");
  add(5, heading(18, "CALCULATION INPUT TAX CREDIT"), {}, "HDR");
  add(0, "a) ITC brought forward from pervious return", q.itc_bf);
  add(0, "b) Add:  ITC on purchase during the return period as per VAT-24", in24, "", "INP");
  add(0, "c) Add:  Entry Tax during the period", f.ent_tax, "", "ENT");
  // The job work lines c1) and f1) appear only when they have an amount, so the number of form
  // lines varies and a line cannot be found by a fixed position.
  if (!q.job_rev1.is_zero())
    add(0, "c1)Add:  Add: ITC, debited earlier, on goods received back after job work u/s 13(3)",
        q.job_rev1);
  add(0, "c) Add:  TDS Deducted by Contractee or Deposit in Govt. Treasury", f.contractee_tds);
  add(0, "c) Add:  ITC ALLOWABLE on Purchase Tax U/s 19", f.out19);
  add(0, "d) TOTAL INPUT TAX CREDIT AVAILABLE",
      f.contractee_tds + q.itc_bf + in24 + f.ent_tax + f.out19 + q.job_rev1);
  add(0, "e) Less:  ITC for Manufacturing of Tax Free Goods", f.mfg_vat);
  add(0,
      std::string("f) Less: ITC reversal for the return period") +
          (f.lubrev.is_zero() ? "" : " LUB.OIL REVERSE"),
      f.lubrev);
  if (!q.job_rev.is_zero()) add(0, "f1)Less: ITC debited on goods sent for job work", q.job_rev);
  add(0, "g) Less/ADD:  Prior Period ITC Adjustment", q.pr_itc);
  add(0, "h) NET INPUT TAX CREDIT AVAILABLE", f.net_input, "HDR", "INP");
  add(6, heading(26, "TAX CALCULATION"), {}, "HDR");
  add(0, "a) Total Output Tax", f.net_output, "", "OUT");
  add(0, "b) Less: Monthly /Quarterly Tax Paid during Period");
  add(0, "  i)   Less: 1st Month of Quarterly", m1, "", "PAY");
  add(0, "  ii)  Less: 2nd Month of Quarterly", m2, "", "PAY");
  add(0, "  iii) Less: 3rd Month of Quarterly", m3, "", "PAY");
  add(0, "c) Net input Tax", f.net_input, "", "INP");
  add(0, "d) DIFFERENCE(a-b-c)", f.difference);
  add(0, "e) Excess ITC  if any after adjustment in 6(d)");
  add(0, "i)  Actual ITC", f.excess);
  add(0, "ii) Notional ITC");
  // The amount of this line is the balance still due. When CST was paid, the text also carries the
  // full liability and the payment: 500 with 200 paid shows both in the text and 300 as the
  // amount.
  std::string cst_line = "f) CST Liability for the return period";
  if (!f.cst_paid.is_zero())
    cst_line += "  " + num(f.ttcst, 12) + " CST PAID " + num(f.cst_paid, 12);
  add(0, cst_line, f.cst_balance, "", "CST");
  add(0, "g) if Excess ITC then adjusted with CST as per col.f",
      covered ? left_before_refund : decimal());
  add(0, "h) if Excess ITC then adjusted with CST as per col.g");
  add(0, "i)  Actual ITC", left_before_refund > decimal() ? left_before_refund : decimal());
  add(0, "ii) Notional ITC");
  add(0, "i) Less : amount of refund claim yet not deducted from ITC", q.vat_rfund);
  add(0, "j) Balance excess ITC if any");
  // The refund claim is deducted afresh for this line, which shows 0 when the claim equals or
  // exceeds the credit.
  const decimal after_refund = left_before_refund - q.vat_rfund;
  add(0, "i)  Actual ITC", after_refund > decimal() ? after_refund : decimal());
  add(0, "ii) Notional ITC");
  add(0, "k)   i) NET tax payable under CST", f.cst_payable, "HDR");
  add(0, "    ii) NET tax payable under VAT", f.vat_payable, "HDR");
  // The split is only text on a line without an amount, and is left out when no VAT is payable.
  if (!f.vat_payable.is_zero()) add(0, split_text(split_payable(f.vat_payable)), {}, "HDR");
  add(0, "   iii) NET tax payable PIDF");
}

}  // namespace vemo::vat::quarterly
