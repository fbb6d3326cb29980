/*
 * Turns a stored proforma into named values and a filled tmpbill for the print layout, and reads
 * the proformas of a period into a list. The print values start as the saleret row; party, company
 * and derived values are laid over it, so a later one replaces an earlier one of the same name.
 * The lines are loaded before the summary is built, because the summary needs their total. The
 * list functions put saleret back on its row, while per_print_values leaves it on the proforma.
 */
#include "vat/proforma/perprint.h"

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/print/print_data.h"
#include "gst/sales/post_rows.h"
#include "ledger/rows.h"
#include "orders/store/docstore.h"
#include "vat/bills/header.h"
#include "vat/proforma/perpost.h"

namespace vemo::vat {

using base::decimal;
using gst::post::number;
using gst::post::text;
using table::area;
using table::value;

namespace {

constexpr size_t summary_size = 16;
constexpr int summary_width = 35;

// 21 columns of caption and 11 of amount; rule() uses the same widths, so its equals signs stand
// under the figures.
std::string money(const std::string& caption, const decimal& amt) {
  return base::padr(caption, 21) + gst::str(amt, 11, 2);
}
std::string rule() { return std::string(21, ' ') + std::string(11, '='); }
std::string pct(const decimal& r) { return gst::str(r, 5, 2) + "%"; }

// The party of a proforma: the account's columns, the typed ones for the cash account.
void party_of(table::session& s, const runtime::context& ctx, table::row& v) {
  const std::string code = base::alltrim(text(v, "IM_CCODE"));
  area* act = data::open_if_exists(s, "actmst");
  table::row am;
  if (act && !code.empty())
    if (const uint32_t r = ledger::row_of_code(*act, "act_code", code)) {
      act->go(r);
      am = act->scatter();
    }
  // Every column of actmst gets at least an empty text, so the AM_ names exist for the layout even
  // when the party has no account row.
  if (act) {
    const table::structure& l = act->layout();
    for (size_t i = 0; i < l.size(); ++i)
      if (!am.count(l[i].name)) am[l[i].name] = value(std::string());
  }
  // The cash account serves many buyers, so the name, address and TIN typed on the proforma
  // replace those of the account. An empty typed name becomes CASH SALE.
  if (!code.empty() && code == base::alltrim(ctx.company.org_cc)) {
    const std::string pty = base::alltrim(text(v, "IM_PTY"));
    am["AM_NAME"] = value(pty.empty() ? std::string("CASH SALE") : pty);
    am["AM_ADD1"] = value(text(v, "IM_PTYAD1"));
    am["AM_ADD2"] = value(text(v, "IM_PTYAD2"));
    am["AM_TOWN"] = value(text(v, "IM_PTYTOWN"));
    am["AM_TIN"] = value(text(v, "IM_PTYTIN"));
  }
  if (base::alltrim(text(am, "AM_NAME")) == "CASH IN HAND") am["AM_NAME"] = value("CASH SALE");
  for (auto& [k, x] : am) v[k] = x;
}

}  // namespace

// Builds the block from top to bottom and leaves out entries whose amount is 0, except the net,
// which is always printed between two rules. On an inclusive proforma the taxable amount, tax,
// surcharge and rounding lines are left out as well, since the line amounts already contain the
// tax.
std::vector<std::string> per_summary(const table::row& h, const decimal& ttamt,
                                     const per_summary_texts& t) {
  std::vector<std::string> ad;
  auto put = [&](std::string line) { ad.push_back(std::move(line)); };
  const bool incl = base::alltrim(text(h, "IM_INCL")) == "Y";
  const decimal gross = incl ? ttamt : number(h, "IM_GRS_AMT");
  if (!gross.is_zero()) put(money("TOTAL    ", gross));
  const struct {
    const std::string& name;
    const char* rate;
    const char* amt;
  } discs[] = {{t.fst_discnm, "IM_DISC1", "IM_DIS1AMT"},
               {t.snd_discnm, "IM_DISC2", "IM_DIS2AMT"},
               {t.trd_discnm, "IM_DISC3", "IM_DIS3AMT"}};
  // The amount decides whether a discount is printed, the rate only whether a percentage follows
  // the name. A lump-sum discount with rate 0 therefore shows its name alone.
  for (const auto& d : discs) {
    const decimal amt = number(h, d.amt), rate = number(h, d.rate);
    if (amt.is_zero()) continue;
    put(money(base::alltrim(d.name) + (rate.is_zero() ? std::string() : pct(rate)), amt));
  }
  const struct {
    const char* caption;
    const char* rate;
    const char* amt;
  } duties[] = {{"Excise @ ", "IM_EXRT", "IM_EXAMT"},
                {"Edu.Cess @ ", "IM_EDURT", "IM_EDUAMT"},
                {"S&H Cess @ ", "IM_SHRT", "IM_SHAMT"}};
  for (const auto& d : duties)
    if (!number(h, d.amt).is_zero())
      put(money(d.caption + pct(number(h, d.rate)), number(h, d.amt)));
  const decimal packing = number(h, "IM_PACKING");
  // Packing is printed once, in one of two places: before the taxable amount when it is taxed, or
  // after the tax under its own caption when it is not.
  const decimal taxpack = t.pack_tax ? packing : decimal();
  if (t.pack_tax && !packing.is_zero()) put(money("Add Packing ", packing));
  // Only the sign of this sum is used. IM_TAX is the rate, so a rate of 5 with every amount at 0
  // is enough to bring the Taxable Amount line.
  const decimal before_tax = number(h, "IM_DIS1AMT") + number(h, "IM_DIS2AMT") +
                             number(h, "IM_DIS3AMT") + taxpack + number(h, "IM_EXAMT") +
                             number(h, "IM_EDUAMT") + number(h, "IM_TAXAMT") +
                             number(h, "SCHG_AMT") + number(h, "IM_TAX");
  if (!incl && before_tax > decimal()) {
    put(rule());
    put(money("Taxable Amount", number(h, "IM_TXB_AMT")));
  }
  if (!incl && !number(h, "IM_TAXAMT").is_zero())
    put(money(base::alltrim(t.prn_tax) + " " + gst::str(number(h, "IM_TAX"), 5, 2) + "%",
              number(h, "IM_TAXAMT")));
  if (!incl && !number(h, "SCHG_AMT").is_zero())
    put(money(base::alltrim(t.sur_prn) + " " + gst::str(number(h, "SCHG_PER"), 5, 2) + "%",
              number(h, "SCHG_AMT")));
  if (!t.pack_tax && !packing.is_zero()) put(money(base::alltrim(t.pck_prn), packing));
  if (!number(h, "IM_POSTAGE").is_zero())
    put(money(base::alltrim(t.post_prn), number(h, "IM_POSTAGE")));
  if (!number(h, "IM_FRTAMT").is_zero())
    put(money(base::alltrim(t.foc_prn), number(h, "IM_FRTAMT")));
  if (!incl && !number(h, "IM_RO").is_zero()) put(money("R/Off ", number(h, "IM_RO")));
  put(rule());
  put(money("NET AMOUNT ", number(h, "IM_NET_AMT")));
  put(rule());
  // 16 entries at least; a longer block keeps every line.
  if (ad.size() < summary_size) ad.resize(summary_size, std::string(summary_width, ' '));
  return ad;
}

std::optional<table::row> per_print_values(table::session& s, const runtime::context& ctx,
                                           long num) {
  // Zero and negative numbers are answered without a search.
  const uint32_t at = num > 0 ? find_proforma(s, num) : 0;
  if (!at) return std::nullopt;
  area& sr = data::open(s, "saleret");
  sr.go(at);
  table::row v = sr.scatter(true);
  const auto type = find_sale_type(s, text(v, "IM_SLTYPE"));
  area* inv = s.find("invsetup");
  // Reads the invsetup row that find_sale_type has just moved to, so it must not be called before
  // that. An unknown sale type or an absent column gives an empty text instead of the captions of
  // some other type.
  auto inv_text = [&](const char* c) {
    return type && inv && !inv->eof() && inv->column(c) >= 0 ? inv->text(c) : std::string();
  };
  party_of(s, ctx, v);

  area& tmp = data::open(s, "tmpbill");
  tmp.set_order("");
  decimal ttqty, ttamt;
  area* items = data::open_if_exists(s, "items");
  // Runs on the lines as they are loaded. A unit typed on the line stays and only a blank one is
  // taken from the item, while the MRP is replaced by the item's present one. Quantity and amount
  // are summed for lines with an unknown item too.
  orders::store::load_document(s, "saletrn", proforma_kind, num, tmp, [&](area& l) {
    const uint32_t it = items ? ledger::row_of_code(*items, "item_code", l.text("id_icode")) : 0;
    if (it) {
      items->go(it);
      if (base::alltrim(l.text("id_unit")).empty())
        l.replace("id_unit", value(items->text("item_unit")));
      if (l.column("mrp") >= 0) l.replace("mrp", value(items->number("item_mrp")));
    }
    ttqty += l.number("id_qty");
    ttamt += l.number("id_amt");
  });
  tmp.go_top();
  const bool incl = base::alltrim(text(v, "IM_INCL")) == "Y";
  // Keeps the printed gross equal to the TOTAL line of the summary, which uses the line total for
  // an inclusive proforma.
  if (incl) v["IM_GRS_AMT"] = value(ttamt);
  gst::company_values(ctx, v);
  v["ORG_TIN"] = value(ctx.company.org_tin);
  v["TTQTY"] = value(ttqty);
  v["TTAMT"] = value(ttamt);
  v["LGRBAL"] = value(decimal());
  v["FLAG"] = value(std::string());
  v["RUPEES"] = value(common::conv(number(v, "IM_NET_AMT")));
  const std::string form = base::alltrim(text(v, "IM_FORM"));
  v["AGFORM"] = value(form.empty() ? std::string() : "Sale Against Form-\"" + form + "\"");

  per_summary_texts t;
  t.pack_tax = base::alltrim(inv_text("pack_tax")) == "Y";
  t.prn_tax = inv_text("prn_tax");
  t.sur_prn = inv_text("sur_prn");
  t.pck_prn = inv_text("pck_prn");
  t.post_prn = inv_text("post_prn");
  t.foc_prn = inv_text("foc_prn");
  t.fst_discnm = data::setting(s, "printset", "fst_discnm");
  t.snd_discnm = data::setting(s, "printset", "snd_discnm");
  t.trd_discnm = data::setting(s, "printset", "trd_discnm");
  const auto ad = per_summary(v, ttamt, t);
  std::string all;
  size_t last = ad.size();
  while (last > 0 && base::alltrim(ad[last - 1]).empty()) --last;
  // Every entry gets its AD_ value, blank ones too, but ADTEXT stops at the last filled line. A
  // summary of 9 lines gives AD_1 to AD_16, an ADCOUNT of 16 and an ADTEXT of 9 lines.
  for (size_t i = 0; i < ad.size(); ++i) {
    v["AD_" + std::to_string(i + 1)] = value(ad[i]);
    if (i < last) all += (i ? "\n" : "") + ad[i];
  }
  v["ADCOUNT"] = value(decimal(static_cast<long long>(ad.size())));
  v["ADTEXT"] = value(all);
  return v;
}

std::string per_copy_caption(table::session& s, int n) {
  const char* cols[] = {"fst_copy", "snd_copy", "trd_copy", "frt_copy"};
  // The copy number is held between 1 and 4: 0 gives the first caption, 5 and above the fourth.
  return base::alltrim(data::setting(s, "printset", cols[std::min(std::max(n, 1), 4) - 1]));
}

std::string per_mail_subject(long num, base::date d) {
  return "Performa No. " + std::to_string(num) + " Dated " + d.dmy();
}

per_period per_list_period(table::session& s) {
  per_period p;
  area& sr = restrict_proformas(s);
  table::place_kept kept(sr);
  sr.go_top();
  if (sr.eof()) return p;
  // The dates follow the numbers, not the calendar. If number 11 is dated after number 12 and 12
  // is the last, `to` is the date of 12. With no proforma the dates stay empty and `last` stays 0.
  p.from = sr.day("im_date");
  sr.go_bottom();
  p.to = sr.day("im_date");
  p.last = static_cast<long>(sr.number("im_num").to_ll());
  return p;
}

per_list per_list_of(table::session& s, const runtime::context& ctx, base::date from, base::date to,
                     const std::string& party) {
  per_list out;
  area& sr = restrict_proformas(s);
  table::place_kept kept(sr);
  area* act = data::open_if_exists(s, "actmst");
  const std::string cash = base::alltrim(ctx.company.org_cc), want = base::alltrim(party);
  for (sr.go_bottom(); !sr.eof() && !sr.bof(); sr.skip(-1)) {
    const base::date d = sr.day("im_date");
    const std::string code = base::alltrim(sr.text("im_ccode"));
    // Both end dates belong to the period, and an empty party takes all of them.
    if (d < from || d > to || (!want.empty() && code != want)) continue;
    per_list_row r;
    r.date = d;
    r.num = static_cast<long>(sr.number("im_num").to_ll());
    r.type = sr.text("im_sltype");
    r.bc = sr.text("im_bc");
    if (code == cash && !code.empty()) {
      r.party = sr.text("im_pty");
      r.town = sr.text("im_ptytown");
      r.code = code;
    } else if (act && !code.empty()) {
      // A party without an account leaves name, town and code blank, but its row is still listed
      // and counted in the totals.
      if (const uint32_t a = ledger::row_of_code(*act, "act_code", code)) {
        table::place_kept ak(*act);
        act->go(a);
        r.party = act->text("am_name");
        r.town = act->text("am_town");
        r.code = act->text("am_code");
      }
    }
    r.sale = sr.number("im_txb_amt");
    r.tax = sr.number("im_taxamt");
    r.schg = sr.number("schg_amt");
    r.netamt = sr.number("im_net_amt");
    out.sale += r.sale;
    out.tax += r.tax;
    out.schg += r.schg;
    out.netamt += r.netamt;
    out.rows.push_back(std::move(r));
    if (sr.bof()) break;
  }
  return out;
}

}  // namespace vemo::vat
