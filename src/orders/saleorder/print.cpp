/*
 * Turns one stored sale order into the named values and the line table that a print layout reads.
 * prepare_order_print puts somst on the order, gathers header, company and party values in one
 * map, refills tmpbill with the lines and sums them. amount_block then writes the totals from that
 * map as fixed-width text rows, which go back into it as AD_ entries and one joined text. The
 * steps depend on their order: an inclusive order's gross is replaced before the block is built,
 * and somst must stay on the order until the amount in words is taken.
 */
#include "orders/saleorder/print.h"

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/print/print_data.h"
#include "ledger/rows.h"
#include "orders/saleorder/lines.h"
#include "orders/saleorder/store.h"
#include "platform/report_layout.h"

namespace vemo::orders::saleorder {

using base::decimal;
using table::area;
using table::value;

namespace {

// A column that is absent or of another type counts as zero, so a table lacking some amount
// columns still prints. Names must match exactly, hence the upper case below.
decimal num(const table::row& r, const char* col) {
  const auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal();
}
std::string txt(const table::row& r, const char* col) {
  const auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::text ? base::alltrim(it->second.text())
                                                                 : std::string();
}
// Two decimals in five places: 5 gives " 5.00" and 12.5 gives "12.50", so the rates line up.
std::string rate5(const decimal& d) { return base::padl(base::round(d, 2).str(2), 5); }

std::string setting_of(table::session& s, const char* col) {
  if (!s.exists("printset")) return {};
  table::area& ps = data::open(s, "printset");
  return ps.column(col) >= 0 ? base::alltrim(data::setting(s, "printset", col)) : std::string();
}

const std::string separator = std::string(21, ' ') + "===========";

}  // namespace

std::string block_row(const std::string& caption, const base::decimal& amount) {
  return base::padr(caption.substr(0, 21), 21) + base::padl(base::round(amount, 2).str(2), 11);
}

std::vector<std::string> amount_block(const table::row& h, const block_captions& c, print_to to) {
  std::vector<std::string> ad;
  auto row = [&](const std::string& cap, const decimal& amt) {
    if (!amt.is_zero()) ad.push_back(block_row(cap, amt));
  };
  const bool incl = txt(h, "IM_INCL") == "Y", screen = to == print_to::screen;
  row("TOTAL    ", num(h, "IM_GRS_AMT"));
  const struct {
    const std::string& cap;
    const char *pct, *amt;
  } discs[] = {{c.disc1, "IM_DISC1", "IM_DIS1AMT"},
               {c.disc2, "IM_DISC2", "IM_DIS2AMT"},
               {c.disc3, "IM_DISC3", "IM_DIS3AMT"}};
  decimal discounts;
  for (const auto& d : discs) {
    std::string cap = base::alltrim(d.cap);
    // A discount entered as a plain amount has a percentage of 0 and shows its caption alone; at 5
    // % the caption Disc becomes "Disc 5.00%".
    if (!num(h, d.pct).is_zero()) cap += rate5(num(h, d.pct)) + "%";
    row(cap, num(h, d.amt));
    discounts += num(h, d.amt);
  }
  row("Excise @ " + rate5(num(h, "IM_EXRT")) + "%", num(h, "IM_EXAMT"));
  row("Edu.Cess @ " + rate5(num(h, "IM_EDURT")) + "%", num(h, "IM_EDUAMT"));
  row("S&H Cess @ " + rate5(num(h, "IM_SHRT")) + "%", num(h, "IM_SHAMT"));
  const decimal packing = num(h, "IM_PACKING");
  // Packing is printed once: above the taxable amount, and counted in its test, when the sale type
  // taxes it, otherwise below the tax rows.
  const decimal taxed_packing = c.pack_tax ? packing : decimal();
  if (c.pack_tax) row("Add Packing ", packing);
  if (!incl) {
    const decimal deductions = discounts + taxed_packing + num(h, "IM_EXAMT") + num(h, "IM_EDUAMT");
    const decimal taxes = num(h, "IM_TAXAMT") + num(h, "SCHG_AMT") + num(h, "IM_TAX");
    // With 50 of tax and no discount, packing or excise, the screen test holds (50 > 0) but the
    // printer test fails because deductions are 0. A discount of 100 without tax or surcharge
    // splits the same way.
    const bool taxable =
        screen ? deductions + taxes > decimal() : deductions > decimal() && !taxes.is_zero();
    if (taxable) {
      ad.push_back(separator);
      ad.push_back(block_row("Taxable Amount", num(h, "IM_TXB_AMT")));
    }
  }
  // On paper an inclusive order leaves out its tax rows, as its TOTAL is the sum of line amounts
  // that already contain the tax; the screen still lists them.
  if (screen || !incl) {
    row(base::alltrim(c.prn_tax) + " " + rate5(num(h, "IM_TAX")) + "%", num(h, "IM_TAXAMT"));
    row(base::alltrim(c.sur_prn) + " " + rate5(num(h, "SCHG_PER")) + "%", num(h, "SCHG_AMT"));
  }
  if (!c.pack_tax) row(base::alltrim(c.pck_prn), packing);
  row(base::alltrim(c.post_prn), num(h, "IM_POSTAGE"));
  row(base::alltrim(c.foc_prn), num(h, "IM_FRTAMT"));
  if (!incl) row("R/Off ", num(h, "IM_RO"));
  // These three rows are written even for a net of 0. With each optional row present the block
  // reaches 18: total, 3 discounts, 3 duties, packing, 2 for the taxable amount, 2 taxes, postage,
  // IM_FRTAMT, round-off and these 3.
  ad.push_back(separator);
  ad.push_back(block_row("NET AMOUNT ", num(h, "IM_NET_AMT")));
  ad.push_back(separator);
  return ad;
}

std::string agform(const std::string& form) {
  const std::string f = base::alltrim(form);
  return f.empty() ? std::string() : "Sale Against Form-\"" + f + "\"";
}

std::string copy_caption(table::session& s, int copy) {
  const char* col = copy == 1   ? "fst_copy"
                    : copy == 2 ? "snd_copy"
                    : copy == 3 ? "trd_copy"
                                : "frt_copy";
  return setting_of(s, col);
}

order_print prepare_order_print(table::session& s, const runtime::context& ctx, long n,
                                print_to to) {
  order_print out;
  area& sm = data::open(s, "somst");
  // Number 0 skips the lookup and counts as not found; the return comes before tmpbill or any
  // value is touched.
  const uint32_t at = n ? row_of(sm, n) : 0;
  if (at == 0) return out;
  sm.go(at);
  out.found = true;
  out.num = n;
  out.date = sm.day("im_date");
  auto& vars = out.vars;
  for (auto& [k, v] : sm.scatter(true)) vars[k] = v;
  gst::company_values(ctx, vars);
  vars["ORG_TIN"] = value(ctx.company.org_tin);

  // The sale type of the order: its captions.
  block_captions caps;
  caps.disc1 = setting_of(s, "fst_discnm");
  caps.disc2 = setting_of(s, "snd_discnm");
  caps.disc3 = setting_of(s, "trd_discnm");
  // Without invsetup, or when the order's type is not in it, the captions stay empty and pack_tax
  // stays false, so packing prints below the tax.
  if (area* inv = data::open_if_exists(s, "invsetup")) {
    find_sale_type(*inv, sm.text("im_sltype"));
    if (!inv->eof()) {
      auto cap = [&](const char* col) {
        return inv->column(col) >= 0 ? base::alltrim(inv->text(col)) : std::string();
      };
      caps.prn_tax = cap("prn_tax");
      caps.sur_prn = cap("sur_prn");
      caps.pck_prn = cap("pck_prn");
      caps.post_prn = cap("post_prn");
      caps.foc_prn = cap("foc_prn");
      caps.pack_tax = cap("pack_tax") == "Y";
    }
  }

  // The party block: every actmst column, the cash sale's own name and address.
  area& act = data::open(s, "actmst");
  const std::string party = sm.text("im_ccode");
  const uint32_t ar = party.empty() ? 0 : ledger::row_of_code(act, "act_code", party);
  if (ar) {
    act.go(ar);
    for (auto& [k, v] : act.scatter(true)) vars[k] = v;
  } else {
    // Without a party row each actmst column still gets a blank of its own type, so a layout
    // naming it finds a zero, an empty date, false or empty text.
    for (const table::field& f : act.layout().fields())
      vars[base::upper(f.name)] = f.type == 'N' || f.type == 'F' ? value(decimal())
                                  : f.type == 'D'                ? value(base::date())
                                  : f.type == 'L'                ? value(false)
                                                                 : value(std::string());
  }
  for (const char* c : {"AM_NAME", "AM_ADD1", "AM_ADD2", "AM_TOWN", "AM_TIN", "AM_EMAIL"})
    if (!vars.count(c)) vars[c] = value(std::string());
  out.email = ar && act.column("am_email") >= 0 ? base::alltrim(act.text("am_email")) : "";
  // When the party code equals org_cc, the name and address held on the order itself replace what
  // actmst gave. A blank name or CASH IN HAND prints as CASH SALE.
  if (!party.empty() && party == base::alltrim(ctx.company.org_cc)) {
    std::string name = base::alltrim(sm.text("im_pty"));
    if (name.empty() || name == "CASH IN HAND") name = "CASH SALE";
    vars["AM_NAME"] = value(name);
    auto col = [&](const char* c) {
      return value(sm.column(c) >= 0 ? base::rtrim(sm.text(c)) : std::string());
    };
    vars["AM_ADD1"] = col("im_ptyad1");
    vars["AM_ADD2"] = col("im_ptyad2");
    vars["AM_TOWN"] = col("im_ptytown");
    vars["AM_TIN"] = col("im_ptytin");
  }

  // The lines, with the print values.
  area& tmp = s.select("tmpbill");
  tmp.zap();
  if (area* sd = data::open_if_exists(s, "sodata")) {
    const decimal nn(static_cast<long long>(n));
    gst::document_lines doc{"idvrnum", value(key_of(n)), [nn](const area& a) {
                              return a.text("id_vr", table::trimmed::none) == order_kind &&
                                     a.number("id_num") == nn;
                            }};
    gst::line_items fill;
    fill.items = data::open_if_exists(s, "items");
    fill.keep_name = true;
    fill.print = true;
    area* items = fill.items;
    gst::load_lines(*sd, doc, tmp, fill, [items](area& t) {
      // Only a line with a blank unit is completed, from its item's row; a missing items table,
      // item or item_unit column leaves it blank.
      if (!items || !base::alltrim(t.text("id_unit")).empty()) return;
      const uint32_t r = ledger::row_of_code(*items, "item_code", t.text("id_icode"));
      if (!r || items->column("item_unit") < 0) return;
      items->go(r);
      t.replace("id_unit", value(base::alltrim(items->text("item_unit"))));
    });
  }
  decimal ttqty, ttamt;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    ttqty += tmp.number("id_qty");
    ttamt += tmp.number("id_amt");
  }
  tmp.go_top();
  s.select("tmpbill");
  // The stored gross of an inclusive order has the tax backed out (see open_totals), so TOTAL
  // would be lower than the printed lines add up to. The line sum must replace it before
  // amount_block reads it.
  if (txt(vars, "IM_INCL") == "Y") vars["IM_GRS_AMT"] = value(ttamt);
  vars["TTQTY"] = value(ttqty);
  vars["TTAMT"] = value(ttamt);
  vars["LGRBAL"] = value(decimal());
  const std::vector<std::string> ad = amount_block(vars, caps, to);
  std::string joined;
  // Each of the 18 names is set, unused ones to empty text, so a layout that names AD_15 also
  // works for a block of 9 rows. Another row kind in amount_block needs a higher limit here.
  for (size_t k = 0; k < 18; ++k) {
    const std::string t = k < ad.size() ? ad[k] : std::string();
    vars["AD_" + std::to_string(k + 1)] = value(t);
    if (k < ad.size()) joined += (k ? "\n" : "") + t;
  }
  vars["ADCOUNT"] = value(decimal(static_cast<long long>(ad.size())));
  vars["ADTEXT"] = value(joined);
  vars["RUPEES"] = value(common::conv(sm.number("im_net_amt")));
  vars["AGFORM"] = value(agform(sm.column("im_form") >= 0 ? sm.text("im_form") : ""));
  return out;
}

std::string order_layout(const std::string& folder) {
  return platform::find_layout(folder, "soprn1") ? "soprn1" : "soprn";
}

std::string mail_subject(long n, const base::date& day) {
  return "Performa No. " + std::to_string(n) + " Dated " + day.dmy();
}

}  // namespace vemo::orders::saleorder
