/*
 * Turns a stored purchase bill or debit note into the named values that a print layout reads.
 * print_data() drives the work: it copies the header row and the party's row into the value map,
 * has print_rates() group the purtmp lines by tax rate, then has summary_block() set the header
 * amounts and those rates as text lines. A print_kind carries what differs between the two
 * documents, so the same routines serve both. The header table must already stand on the row to
 * print.
 */
#include "vat/purchases/return_print.h"

#include <map>

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "platform/report_layout.h"

namespace vemo::vat::purchases {

namespace {

using table::value;

// Label and amount take 21 + 11 = 32 columns, the width the rules and the rate lines also keep, so
// the amounts stay aligned.
std::string amount_line(const std::string& label, const decimal& amt) {
  return base::padr(label, 21) + base::padl(base::round(amt, 2).str(2), 11);
}

// An absent column, or one that holds no number, reads as 0; summary_block() then leaves out its
// optional line.
decimal num(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal(0);
}

// A per cent as it reads in a caption: "10", "12.5".
std::string percent(const decimal& p) {
  // Rounding to 2 decimals guarantees a point, which stops the stripping of zeros: "10.00" becomes
  // "10." and then "10", never "1".
  std::string t = base::round(p, 2).str(2);
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

}  // namespace

print_kind return_print() { return {}; }

// Each member is set because each differs from the debit note's default; a member added to
// print_kind keeps that default here until it is set too.
print_kind bill_print() {
  print_kind k;
  k.header = "purmst";
  k.less_discount = true;
  k.layout = "purprn2";
  k.fallback = "purprn1";
  k.pdf = "PURCHASE.pdf";
  k.subject = "P.VNO ";
  k.title = "Purchase Print";
  k.number_caption = "Bill No.";
  return k;
}

std::vector<rate_row> print_rates(const std::vector<print_line>& lines, const decimal& disc1) {
  std::map<decimal, decimal> by_rate;
  for (const print_line& l : lines)
    if (!l.qty.is_zero()) by_rate[l.ptax];
  // This needs a second pass: a zero-quantity line may come before the line that brings in its
  // rate, and its amount must still count.
  for (const print_line& l : lines)
    if (auto it = by_rate.find(l.ptax); it != by_rate.end()) it->second += l.amt;
  std::vector<rate_row> out;
  for (const auto& [rate, amount] : by_rate) {
    if (amount.is_zero()) continue;
    decimal sale = amount;
    // With amount 1005, discount 2.5 % and rate 12.5: 25.125 rounds to 25, sale is 980 and the tax
    // 122.50. The tax is taken on the discounted sale.
    if (!disc1.is_zero()) sale -= base::round(amount * disc1.div(100, 6), 0);
    out.push_back({sale, rate, base::round(sale * rate.div(100, 6), 2)});
  }
  return out;
}

std::vector<std::string> summary_block(const summary_amounts& a, const std::vector<rate_row>& rates,
                                       bool less_discount) {
  std::vector<std::string> ad;
  ad.push_back(amount_line("TOTAL", a.grs_amt));
  // The amount decides whether the line appears, not the per cent.
  if (!a.dis1amt.is_zero())
    ad.push_back(amount_line("LESS DISC " + base::padl(base::round(a.disc1, 2).str(2), 5) + "%",
                             a.dis1amt));
  if (!a.taxamt.is_zero()) ad.push_back(amount_line("Tax Amount", a.taxamt));
  if (!a.schg_amt.is_zero())
    ad.push_back(amount_line("Surcharge " + percent(a.schgper) + "%", a.schg_amt));
  if (!a.postage.is_zero()) ad.push_back(amount_line("POSTAGE", a.postage));
  if (less_discount && !a.dis2amt.is_zero()) ad.push_back(amount_line("LESS DISCOUNT", a.dis2amt));
  if (!a.frtamt.is_zero()) ad.push_back(amount_line("FREIGHT", a.frtamt));
  if (!a.ro.is_zero()) ad.push_back(amount_line("R/OFF", a.ro));
  const std::string rule = std::string(21, ' ') + std::string(11, '=');
  ad.push_back(rule);
  ad.push_back(amount_line("NET AMOUNT", a.net_amt));
  ad.push_back(rule);
  ad.push_back("Pur. Amount   Tax%   Tax Amount");
  // With all seven optional lines the block holds 12 lines before this loop, so four rates fill it
  // to 16 and a fifth makes it longer.
  for (const rate_row& r : rates)
    ad.push_back(base::padl(r.sale.str(2), 12) + "  " + base::padl(r.tax.str(2), 5) + " " +
                 base::padl(r.taxamt.str(2), 12));
  while (ad.size() < 16) ad.push_back(std::string(35, ' '));
  return ad;
}

std::string copy_caption(int n) {
  switch (n) {
    case 1: return "ORIGINAL COPY";
    case 2: return "SECOND COPY";
    case 3: return "THIRD COPY";
    default: return {};
  }
}

// The prefix brings its own trailing blank: a bill of kind "P" and number 12 gives "P.VNO P-12
// Dated ...".
std::string print_subject(const print_kind& k, std::string_view kind, long long num,
                          base::date day) {
  return k.subject + std::string(kind) + "-" + std::to_string(num) + " Dated " + day.dmy();
}

// The fallback is returned without a check that it is present.
std::string print_layout(const print_kind& k, const std::string& folder) {
  return platform::find_layout(folder, k.layout) ? k.layout : k.fallback;
}

gst::notes::debit_print print_data(table::session& s, const runtime::context& ctx,
                                   const print_kind& k) {
  gst::notes::debit_print out;
  table::area& head = data::open(s, k.header);
  // Leaves before any cursor is created, so taxcalc and tmpbill stay as they were.
  if (head.eof() || head.bof() || head.deleted()) return out;
  out.found = true;
  const table::row h = head.scatter(true);
  for (const auto& [col, v] : h) out.vars[col] = v;
  // The party's columns, blank when it is missing.
  if (table::area* act = data::open_if_exists(s, "actmst")) {
    // The party lookup moves actmst, so its row is kept and restored below; 0 means it stood at
    // the end and is not restored.
    const uint32_t here = act->eof() ? 0 : act->recno();
    auto it = h.find("IM_CCODE");
    const std::string code =
        it != h.end() && it->second.type() == value::kind::text ? base::alltrim(it->second.text())
                                                                : std::string();
    const uint32_t r = code.empty() ? 0 : ledger::row_of_code(*act, "act_code", code);
    table::row party;
    if (r) {
      act->go(r);
      party = act->scatter(true);
    } else {
      // Stepping past the last row makes scatter() yield the columns with blank values, so the
      // layout still finds each AM_ name.
      act->go_bottom();
      if (!act->eof()) act->skip();
      party = act->scatter(true);
    }
    for (const auto& [col, v] : party) out.vars[col] = v;
    if (r) out.email = base::alltrim(act->text("am_email"));
    if (here && here <= act->reccount()) act->go(here);
  }
  std::vector<print_line> lines;
  if (table::area* tmp = s.find("purtmp")) {
    tmp->scan([&](table::area& a) {
      lines.push_back({a.number("id_qty"), a.number("id_amt"), a.number("id_ptax")});
    });
    tmp->go_top();
  }
  const std::vector<rate_row> rates = print_rates(lines, num(h, "IM_DISC1"));
  table::area& tc = s.create_cursor(
      "taxcalc", data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  for (const rate_row& r : rates)
    tc.append({{"sale", value(r.sale)}, {"tax", value(r.tax)}, {"taxamt", value(r.taxamt)}});
  tc.go_top();
  // These amounts are taken from the header as stored; the rate rows above are computed from the
  // lines.
  summary_amounts a;
  a.grs_amt = num(h, "IM_GRS_AMT");
  a.disc1 = num(h, "IM_DISC1");
  a.dis1amt = num(h, "IM_DIS1AMT");
  a.taxamt = num(h, "IM_TAXAMT");
  a.schgper = num(h, "IM_SCHGPER");
  a.schg_amt = num(h, "SCHG_AMT");
  a.postage = num(h, "IM_POSTAGE");
  a.dis2amt = num(h, "IM_DIS2AMT");
  a.frtamt = num(h, "IM_FRTAMT");
  a.ro = num(h, "IM_RO");
  a.net_amt = num(h, "IM_NET_AMT");
  out.ad = summary_block(a, rates, k.less_discount);
  std::string all;
  // Counts the lines up to the last one with text. Each line gets its AD_n, but ADTEXT drops the
  // trailing blanks: 9 used lines of 16 give AD_1 to AD_16 and an ADTEXT of 9 lines.
  size_t last = out.ad.size();
  while (last > 0 && base::alltrim(out.ad[last - 1]).empty()) --last;
  for (size_t i = 0; i < out.ad.size(); ++i) {
    out.vars["AD_" + std::to_string(i + 1)] = value(out.ad[i]);
    if (i < last) all += (i ? "\n" : "") + out.ad[i];
  }
  out.vars["ADTEXT"] = value(all);
  out.vars["RUPEES"] = value(base::alltrim(common::conv(a.net_amt)));
  out.vars["AGFORM"] = value(std::string());
  const auto& c = ctx.company;
  for (auto [n, v] : {std::pair{"ORG_NAME", &c.org_name}, {"ORG_ADD1", &c.org_add1},
                      {"ORG_ADD2", &c.org_add2}, {"ORG_ADD3", &c.org_add3},
                      {"ORG_TIN", &c.org_tin}})
    out.vars[n] = value(*v);
  s.create_cursor("tmpbill", data::layout({{"abc", 'C', 1}}));
  head.go(head.recno());
  return out;
}

}  // namespace vemo::vat::purchases
