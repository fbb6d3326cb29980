/*
 * Prepares the values a purchase layout reads, without printing anything itself.
 * purchase_print_data starts from the document `purmst` stands on, adds the party's values, works
 * out sale and tax per rate from `purtmp`, and builds the summary lines from these. The values
 * gather in one map, `vars`, and later steps read what earlier ones put there: the party is looked
 * up by IM_CCODE, and the e-mail can be read only once the party's fields are in. The two caption
 * functions work from copy numbers alone.
 */
#include "gst/purchase/purchase_print.h"

#include <set>

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/print/print_data.h"
#include "ledger/rows.h"
#include "platform/report_layout.h"

namespace vemo::gst::purchase {

using base::decimal;
using table::area;
using table::value;

namespace {

// A missing name or a value of another type gives a default decimal, so callers need no check of
// their own.
decimal number_of(const std::map<std::string, value>& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal();
}
std::string text_of(const std::map<std::string, value>& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::text ? it->second.text()
                                                                 : std::string();
}

// A summary line: the label cut or filled to 21, the amount in 11 with 2 decimals.
std::string line(const std::string& label, const decimal& amount) {
  return base::padr(label, 21) + str(amount, 11, 2);
}

}  // namespace

purchase_print purchase_print_data(table::session& s, const runtime::context& ctx, print_to to,
                                   const std::string& layout_folder) {
  purchase_print p;
  area& pm = data::open(s, "purmst");
  // Past the last row the document's values are blank.
  if (!pm.eof()) p.vars = pm.scatter(true);
  // Without a document the fields still get empty texts, so the names exist for the layout;
  // number_of treats such a text like a missing number.
  if (pm.eof())
    for (const auto& f : pm.layout().fields()) p.vars[base::upper(f.name)] = value(std::string());
  area& act = data::open(s, "actmst");
  const std::string code = base::alltrim(text_of(p.vars, "IM_CCODE"));
  // Row 0 means no party. A blank code is not looked up at all, and the party's fields are then
  // blanked by name.
  const uint32_t party = code.empty() ? 0 : ledger::row_of_code(act, "act_code", code);
  if (party) {
    act.go(party);
    for (auto& [k, v] : act.scatter()) p.vars[k] = v;
  } else {
    for (const auto& f : act.layout().fields()) p.vars[base::upper(f.name)] = value(std::string());
  }
  p.recipient = base::alltrim(text_of(p.vars, "AM_EMAIL"));

  // The rates of the lines with a quantity, and the sum of every line at each.
  area* lines = s.find("purtmp");
  area& tmptax = s.create_cursor("tmptax", data::layout({{"id_ptax", 'N', 5, 2}}));
  std::set<decimal> rates;
  std::vector<std::pair<decimal, decimal>> line_amounts;  // rate, amount
  if (lines) {
    lines->scan([&](area& a) {
      const decimal rate = a.get("id_ptax").number();
      // Amounts are kept for every line, but a rate enters `tmptax` only through a line with a
      // quantity. A line of zero quantity therefore adds to a rate that another line brings in,
      // and is left out when it is alone at its rate.
      line_amounts.emplace_back(rate, a.get("id_amt").number());
      if (!a.get("id_qty").number().is_zero() && rates.insert(rate).second)
        tmptax.append({{"id_ptax", value(rate)}});
    });
  }
  area& taxcalc =
      s.find("taxcalc")
          ? *s.find("taxcalc")
          : s.create_cursor(
                "taxcalc",
                data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  // A `taxcalc` found in the session may carry a filter, an order and rows of earlier work; they
  // go first so that it holds only the rates of this document.
  taxcalc.clear_filter();
  taxcalc.set_order("");
  taxcalc.zap();
  const decimal disc1 = number_of(p.vars, "IM_DISC1");
  std::vector<std::string> rate_rows;
  for (tmptax.go_top(); !tmptax.eof(); tmptax.skip()) {
    const decimal rate = tmptax.get("id_ptax").number();
    decimal sum;
    for (const auto& [r, amt] : line_amounts)
      if (r == rate) sum = sum + amt;
    if (sum.is_zero()) continue;
    // The discount is rounded to a whole number, the tax to 2 decimals. A sum of 1005 at 18 % with
    // 5 % discount: 50.25 becomes 50, the sale is 955 and the tax 171.90.
    if (!disc1.is_zero()) sum = sum - base::round((sum * disc1).div(decimal(100), 8), 0);
    const decimal tax = base::round((sum * rate).div(decimal(100), 8), 2);
    taxcalc.append({{"sale", value(sum)}, {"tax", value(rate)}, {"taxamt", value(tax)}});
    rate_rows.push_back(str(sum, 12, 2) + "  " + str(rate, 5, 2) + " " + str(tax, 12, 2));
  }
  taxcalc.go_top();

  std::vector<std::string>& ad = p.ad;
  // A zero charge takes no line, so the AD_ number of the lines after it depends on which charges
  // are present.
  auto add_if = [&](const std::string& label, const char* col) {
    const decimal v = number_of(p.vars, col);
    if (!v.is_zero()) ad.push_back(line(label, v));
  };
  ad.push_back(line("TOTAL    ", number_of(p.vars, "IM_GRS_AMT")));
  add_if("LESS DISC " + str(disc1, 5, 2) + "%", "IM_DIS1AMT");
  add_if("Tax Amount ", "IM_TAXAMT");
  add_if("Surcharge 10%", "SCHG_AMT");
  add_if("TCS Charged ", "IM_TCSAMT");
  add_if("POSTAGE", "IM_POSTAGE");
  add_if(to == print_to::screen ? "DISCOUNT" : "LESS DISCOUNT", "IM_DIS2AMT");
  add_if("FREIGHT", "IM_FRTAMT");
  add_if("R/OFF", "IM_RO");
  const std::string rule = std::string(21, ' ') + "===========";
  ad.push_back(rule);
  ad.push_back(line("NET AMOUNT ", number_of(p.vars, "IM_NET_AMT")));
  ad.push_back(rule);
  ad.push_back("Pur. Amount   Tax%   Tax Amount");
  // Five lines are fixed and up to eight charges join them, so with all eight a fourth rate row
  // makes 17 lines and no blank ones are added.
  for (const std::string& r : rate_rows) ad.push_back(r);
  while (ad.size() < 16) ad.push_back(std::string(35, ' '));
  std::string all;
  for (size_t i = 0; i < ad.size(); ++i) {
    p.vars["AD_" + std::to_string(i + 1)] = value(ad[i]);
    all += (i ? "\n" : "") + base::rtrim(ad[i]);
  }
  p.vars["ADTEXT"] = value(base::rtrim(all));
  p.vars["ADCOUNT"] = value(static_cast<long long>(ad.size()));

  common::amount_in_words words{number_of(p.vars, "IM_NET_AMT"), {}};
  common::conv(words);
  p.vars["STR_AMT"] = value(words.str_amt);
  p.vars["RUPEES"] = value(words.rupees);
  p.vars["AGFORM"] = value(std::string());
  p.vars["ORG_NAME"] = value(base::alltrim(ctx.company.org_name));
  p.vars["ORG_ADD1"] = value(base::alltrim(ctx.company.org_add1));
  p.vars["ORG_ADD2"] = value(base::alltrim(ctx.company.org_add2));
  p.vars["ORG_GSTIN"] = value(base::alltrim(ctx.company.org_gstin));
  s.create_cursor("tmpbill", data::layout({{"abc", 'C', 1}}));

  const bool second = platform::find_layout(layout_folder, "gpurprn2").has_value();
  p.layout = second ? "gpurprn2" : "gpurprn1";
  p.pdf_name = second ? "PURCHASE.pdf" : "purchase.pdf";
  // Without a filled date the subject ends after "Dated".
  const value d = p.vars.count("IM_DATE") ? p.vars["IM_DATE"] : value();
  p.subject = "P.VNO " + base::padr(text_of(p.vars, "IM_BNO"), 16) + " Dated " +
              (d.type() == value::kind::date && !d.day().empty() ? d.day().dmy() : "");
  // Done last, because the scan above has walked the lines and other cursors were made since.
  if (lines) {
    s.select("purtmp");
    lines->go_top();
  }
  return p;
}

std::string screen_caption(int copy) {
  switch (copy) {
    case 1:
      return "ORIGINAL COPY";
    case 2:
      return "SECOND COPY";
    case 3:
      return "THIRD COPY";
    default:
      return {};
  }
}

std::vector<std::string> print_captions(int first, int last) {
  std::vector<std::string> out;
  std::string caption;
  // print_captions(2, 5) gives SECOND COPY and then THIRD COPY three times. A run that starts at 4
  // has empty captions, since none came before it.
  for (int c = first; c <= last; ++c) {
    if (c >= 1 && c <= 3) caption = screen_caption(c);
    out.push_back(caption);
  }
  return out;
}

}  // namespace vemo::gst::purchase
