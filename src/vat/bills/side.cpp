/*
 * Fills a new sale bill from delivery challans and works out the margin of its lines. `gst::side`
 * does the copying, while `import_challans` gives it a callback that sets the tax of a line, then
 * totals the tax and picks up the transport details. The challan list in `tmpchl` has to be filled
 * before the import. Tables are shared through the session, so the lookups in `invsetup` and
 * `chlmst` go back to the record they found current.
 */
#include "vat/bills/side.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/side/copy.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

std::string setting(table::session& s, const char* col) {
  return base::upper(base::alltrim(data::setting(s, "printset", col)));
}

// The quotient keeps 12 decimals before rounding to 2: 123.45 at 12.5 gives 15.43125, so 15.43.
decimal pct(const decimal& x, const decimal& rate) {
  return base::round((x * rate).div(decimal(100), 12), 2);
}

// The sale type's tax and surcharge rates (0 when it is missing).
struct sale_rates {
  decimal tax, sur;
};
// A missing table or sale type gives zero rates, which makes the import use the item's own rate
// and no surcharge.
sale_rates rates_of(table::session& s, const std::string& code) {
  sale_rates out;
  area* inv = data::open_if_exists(s, "invsetup");
  if (!inv) return out;
  // 0 stands for end of file, where there is no record to return to.
  const uint32_t here = inv->eof() ? 0 : inv->recno();
  const std::string want = base::alltrim(code);
  inv->set_order("");
  if (inv->locate([&](const area& a) { return base::alltrim(a.get("sl_code").text()) == want; })) {
    out.tax = inv->get("tax_rt").number();
    if (inv->column("sur_per") >= 0) out.sur = inv->get("sur_per").number();
  }
  if (here) inv->go(here);
  return out;
}

}  // namespace

table::area& pending_challans(table::session& s, const std::string& party) {
  return gst::side::pending_challans(s, party, "C");
}

import_result import_challans(table::session& s, const import_bill& bill) {
  area& tmp = data::open(s, "tmpbill");
  tmp.set_order("");
  // Lines already entered go here, before the import, even if no challan is marked.
  tmp.zap();
  const sale_rates st = rates_of(s, bill.sltype);
  const bool multi = setting(s, "mul_tax") == "Y";
  // A bill without a date counts as not early, and so does one dated 20/04/2011 itself.
  const bool early = !bill.date.empty() && bill.date < base::date(2011, 4, 20);
  area* items = data::open_if_exists(s, "items");

  gst::side::challan_import how;
  how.kind = "C";
  how.line = [&](area& t, const std::string& code) {
    // A line whose item is not found keeps the values it was copied with.
    if (!items || !gst::side::seek_item(*items, code)) return;
    const decimal rate = st.tax.is_zero() ? items->get("item_tax").number() : st.tax;
    table::changes c = {{"id_tax", value(rate)}};
    if (t.column("id_schgper") >= 0) c.push_back({"id_schgper", value(st.sur)});
    if (!bill.incl) {
      decimal tax = pct(t.get("id_amt").number(), rate);
      // The surcharge is taken on the tax, not the amount: 1000.00 at 12.5 with surcharge 5 gives
      // 125.00 + 6.25 = 131.25. An early multi-tax line at 4 stays at 40.00, though its surcharge
      // % is still stored.
      if (!(multi && early && rate <= decimal(4))) tax += pct(tax, st.sur);
      c.push_back({"id_taxamt", value(tax)});
    }
    for (const auto& [col, v] : c)
      if (t.column(col) >= 0) t.replace(col, v);
  };
  import_result out;
  out.amount = gst::side::import_challans(s, setting(s, "sawsize") == "Y", how);
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) out.tax += tmp.get("id_taxamt").number();
  tmp.go_top();

  // The transport of the first challan listed.
  area* list = s.find("tmpchl");
  area* cm = data::open_if_exists(s, "chlmst");
  if (list) list->go_top();
  if (list && cm && !list->eof()) {
    const long num = static_cast<long>(list->get("bno").number().to_ll());
    const uint32_t here = cm->eof() ? 0 : cm->recno();
    cm->set_order("");
    const decimal n(static_cast<long long>(num));
    // The number alone is not enough to pick the challan; the kind must be "C" too.
    const table::condition first(
        [n](const area& a) { return a.get("im_vr").text() == "C" && a.get("im_num").number() == n; });
    if (cm->locate(first)) {
      auto text = [&](const char* col) {
        return cm->column(col) >= 0 ? base::rtrim(cm->get(col).text()) : std::string();
      };
      out.defaults = {text("im_tpt"), text("im_vehicle"), text("im_thru"), text("im_note")};
    }
    if (here) cm->go(here);
  }
  return out;
}

std::vector<std::string> margin_summary(table::session& s, runtime::messages& msg) {
  decimal sale, purchase;
  area* items = data::open_if_exists(s, "items");
  if (area* tmp = s.find("tmpbill")) {
    for (tmp->go_top(); !tmp->eof(); tmp->skip()) {
      const std::string code = base::alltrim(tmp->get("id_icode").text());
      if (items && !code.empty() && gst::side::seek_item(*items, code)) {
        const decimal rate = items->get("item_rate4").number();
        if (rate.is_zero())
          msg.box("Pur. Rate empty For ITEM : " + base::alltrim(items->get("item_desc").text()),
                  "", runtime::buttons::ok);
        else
          purchase += tmp->get("id_qty").number() * rate;
      }
      // Lines without an item or a purchase rate still count as sales, so their whole amount shows
      // as profit.
      sale += tmp->get("id_amt").number();
    }
    tmp->go_top();
  }
  auto amount = [](const decimal& d) { return base::padl(base::round(d, 2).str(2), 10); };
  return {"SALE AMOUNT     : " + amount(sale), "PURCHASE AMOUNT : " + amount(purchase),
          "==================", "PROFIT/LOSS     : " + amount(sale - purchase),
          "=================="};
}

}  // namespace vemo::vat
