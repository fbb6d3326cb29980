/*
 * Gathers what the layouts print for one order into a map of named values. prepare_po_print finds
 * the order, puts the header, company and account columns into that map, refills tmpsale and adds
 * the totals, the block from po_block and the amount in words. An account column replaces a header
 * column of the same name, so the order of these steps counts.
 */
#include "orders/purchase/print.h"

#include <vector>

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "gst/print/print_data.h"
#include "ledger/rows.h"
#include "orders/purchase/store.h"
#include "orders/saleorder/print.h"
#include "platform/report_layout.h"

namespace vemo::orders::purchase {

using table::area;
using table::value;

namespace {

const std::string rule = std::string(21, ' ') + "===========";

std::string pct5(const decimal& d) { return base::padl(base::round(d, 2).str(2), 5); }

value empty_of(const table::field& f) {
  return f.type == 'N' || f.type == 'F' ? value(decimal())
         : f.type == 'D'                ? value(base::date())
         : f.type == 'L'                ? value(false)
                                        : value(std::string());
}

}  // namespace

// With every row present the block is 3 + 4 + 3 = 10 lines, exactly the size of the array; an
// eleventh row would be dropped silently.
std::array<std::string, 10> po_block(const po_figures& f) {
  std::vector<std::string> rows;
  auto row = [&](const std::string& cap, const decimal& amt) {
    rows.push_back(saleorder::block_row(cap, amt));
  };
  if (!f.dis1amt.is_zero()) {
    row("DISC " + pct5(f.disc1) + "%", f.dis1amt);
    row("SUB TOTAL ", f.grs_amt - f.dis1amt);
    rows.push_back(rule);
  }
  // Tax is chosen by its rate, the other rows by their amounts, so a tax that rounds to 0 still
  // prints.
  if (!f.tax.is_zero()) row("TAX " + pct5(f.tax) + "%", f.taxamt);
  if (!f.schg_amt.is_zero()) row("S.CHG " + pct5(f.schg_per) + "%", f.schg_amt);
  if (!f.frtamt.is_zero()) row("ADD FREIGHT ", f.frtamt);
  if (!f.packing.is_zero()) row("ADD PACKING ", f.packing);
  rows.push_back(rule);
  row("NET AMOUNT ", f.net_amt);
  rows.push_back(rule);
  std::array<std::string, 10> ad;
  for (size_t k = 0; k < ad.size(); ++k) ad[k] = k < rows.size() ? rows[k] : std::string(35, ' ');
  return ad;
}

po_print prepare_po_print(table::session& s, const runtime::context& ctx, std::string_view kind,
                          long num) {
  po_print out;
  area& po = data::open(s, "pomst");
  const uint32_t at = num ? row_of(po, kind, num) : 0;
  area& tmp = s.select("tmpsale");
  // For number 0 or an order not stored, tmpsale keeps the lines it had; pomst alone is moved.
  if (at == 0) {
    po.go_bottom();
    if (!po.eof()) po.skip();
    return out;
  }
  po.go(at);
  out.found = true;
  out.num = num;
  auto& vars = out.vars;
  for (auto& [k, v] : po.scatter(true)) vars[k] = v;
  gst::company_values(ctx, vars);
  const po_figures f = figures_of(po);

  area& act = data::open(s, "actmst");
  const std::string code = po.text("im_ccode");
  const uint32_t ar = code.empty() ? 0 : ledger::row_of_code(act, "act_code", code);
  std::string pty;
  if (ar) {
    act.go(ar);
    for (auto& [k, v] : act.scatter(true)) vars[k] = v;
    // Orders on the company's org_cc share one account row, so the name is taken from the order
    // itself.
    pty = code == base::alltrim(ctx.company.org_cc) ? base::rtrim(po.text("im_pty"))
                                                     : base::alltrim(act.text("am_name"));
  } else {
    // Without an account each of its columns still gets an empty value of its own type, so the
    // names exist in the map.
    for (const table::field& fl : act.layout().fields()) vars[base::upper(fl.name)] = empty_of(fl);
  }
  vars["PTY"] = value(pty);

  load_po(s, kind, num, tmp);
  const po_totals t = totals_of(tmp);
  tmp.go_top();
  s.select("tmpsale");
  vars["TTQTY"] = value(t.qty);
  vars["TTAMT"] = value(t.amt);
  const auto ad = po_block(f);
  std::string joined;
  for (size_t k = 0; k < ad.size(); ++k) {
    vars["AD_" + std::to_string(k + 1)] = value(ad[k]);
    joined += (k ? "\n" : "") + ad[k];
  }
  vars["ADTEXT"] = value(joined);
  vars["RUPEES"] = value(common::conv(f.net_amt));
  // Ends with pomst on the order, wherever the steps above left it.
  po.go(at);
  return out;
}

std::string po_layout(const std::string& folder) {
  return platform::find_layout(folder, "poprn1") ? "poprn1" : "poprn";
}

std::string po_pdf(const std::string& layout) {
  return layout == "poprn1" ? "\\xlsfile\\POPrn.pdf" : "\\xlsfile\\poprn.pdf";
}

}  // namespace vemo::orders::purchase
