/*
 * Recalculates the sale line under the cursor and then adds up the bill. netcalc() runs
 * netcalc_line() first, which stores the amount, discounts, taxable value and taxes in one
 * replace, and then netcalc_totals(), which sums the stored columns; in the other order the totals
 * would miss the line's new figures. The settings and the item's figures are passed in, got
 * beforehand through netcalc_settings and netcalc_item_of(). Figures are rounded to their column's
 * decimals as they are set, so later steps work with what the table will hold.
 */
#include "gst/sales/netcalc.h"

#include <algorithm>

#include "base/text.h"
#include "gst/sales/trade_steps.h"

namespace vemo::gst {

namespace {

const decimal hundred(100);

// x / 100, exact.
decimal pct(const decimal& x) {
  // Two more decimals hold the quotient in full while max_scale allows it, 12.34 giving 0.1234, so
  // part() rounds only once.
  return x.div(hundred, std::min(x.scale() + 2, decimal::max_scale));
}

// ROUND(x * p / 100, d)
decimal part(const decimal& x, const decimal& p, int d) { return round(pct(x * p), d); }

// A missing column, a column that is not text and a lower-case "y" all count as off.
bool on(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == table::value::kind::text &&
         base::alltrim(it->second.text()) == "Y";
}

std::string text(const table::row& r, const char* col) {
  auto it = r.find(col);
  if (it == r.end() || it->second.type() != table::value::kind::text) return {};
  return base::alltrim(it->second.text());
}

decimal number(const table::row& r, const char* col) {
  auto it = r.find(col);
  if (it == r.end() || it->second.type() != table::value::kind::number) return {};
  return it->second.number();
}

// The current row of the line cursor, read and written by column name; writes
// are collected and go out in one replace.
class line {
 public:
  explicit line(table::area& a) : a_(a) {}

  // A column written since the last write() reads as written (put() keeps only
  // the columns the cursor has).
  decimal num(std::string_view col) const {
    auto it = std::find_if(out_.begin(), out_.end(), [&](auto& c) { return c.first == col; });
    if (it != out_.end()) return it->second.number();
    return a_.number(col);
  }
  // Reads the cursor only; that is enough because put() queues nothing but numbers.
  std::string str(std::string_view col) const { return a_.text(col); }
  // Stores v rounded to the column's decimals and gives the stored value.
  decimal put(std::string_view col, const decimal& v) {
    int i = a_.column(col);
    // Without the column nothing is queued, and the calculation goes on with the unrounded value.
    if (i < 0) return v;
    decimal stored = round(v, a_.layout()[static_cast<size_t>(i)].dec);
    // A second put() of a column replaces the first, so id_taxable, which can be set several
    // times, goes out once with its last value.
    auto it = std::find_if(out_.begin(), out_.end(), [&](auto& c) { return c.first == col; });
    if (it != out_.end())
      it->second = stored;
    else
      out_.emplace_back(std::string(col), stored);
    return stored;
  }
  void write() {
    if (!out_.empty()) a_.replace(out_);
  }

 private:
  // The cursor must stay on the same row until write(), since the replace goes to whatever row is
  // current then.
  table::area& a_;
  table::changes out_;
};

}  // namespace

netcalc_settings netcalc_settings::of(const table::row& sale_type, const table::row& ps) {
  netcalc_settings st;
  st.sc = text(sale_type, "SC");
  st.igst_yn = text(sale_type, "IGST_YN");
  st.round_tax = on(sale_type, "ROUND_TAX");
  st.st_abate = number(sale_type, "ST_ABATE");
  st.margin_yn = on(sale_type, "MARGIN_YN");
  st.paint = on(ps, "PAINT");
  st.oil = on(ps, "OIL");
  st.pelrome = on(ps, "PELROME");
  st.ferrit = on(ps, "FERRIT");
  st.fabric = on(ps, "FABRIC");
  st.trind = on(ps, "TRIND");
  st.packrate = on(ps, "PACKRATE");
  st.bags = on(ps, "BAGS");
  st.col_pack = on(ps, "COL_PACK");
  st.qntl = on(ps, "QNTL");
  st.mrpdisc = on(ps, "MRPDISC");
  st.roamt = on(ps, "ROAMT");
  st.item_disc = on(ps, "ITEM_DISC");
  st.rsdiscfst = on(ps, "RSDISCFST");
  st.dorv = on(ps, "DORV");
  st.manual_tax = on(ps, "MANUAL_TAX");
  st.item_tot = on(ps, "ITEM_TOT");
  return st;
}

netcalc_settings netcalc_settings::of_proforma(const table::row& sale_type, const table::row& ps) {
  netcalc_settings st = of(sale_type, ps);
  // A zero abatement switches off both abatement steps of netcalc_line().
  st.st_abate = decimal();
  st.margin_yn = st.qntl = st.mrpdisc = st.rsdiscfst = st.item_tot = false;
  st.proforma = true;
  return st;
}

// A blank code, a missing tag or an unknown code gives an item left at its defaults. The table's
// order and row are put back after the seek.
netcalc_item netcalc_item_of(table::area& items, std::string_view code) {
  netcalc_item it;
  const std::string key = base::alltrim(code);
  if (key.empty() || !items.find_order("item_code")) return it;
  const table::order* before = items.current_order();
  const std::string tag = before ? before->name() : std::string();
  const uint32_t rec = items.recno();
  const bool at_eof = items.eof();
  items.set_order("item_code");
  if (items.seek(key)) {
    it = {items.number("item_pack"), items.number("cess_mts"), items.number("adl_tax"),
          items.number("item_cls"), items.number("item_wgt")};
  }
  items.set_order(tag);
  // End of file has no record to go to, so it is reached again by stepping past the last row; an
  // empty table is already there after go_bottom().
  if (!at_eof) {
    items.go(rec);
  } else {
    items.go_bottom();
    if (!items.eof()) items.skip(1);
  }
  return it;
}

std::string netcalc_line(table::area& lines, const netcalc_settings& st, const netcalc_item& item) {
  line l(lines);
  // Decimals of the tax amounts and of the rate worked back from a tax-inclusive price.
  const int R = st.round_tax ? 0 : 2;
  std::string stock;

  decimal qty = l.num("id_qty"), rate = l.num("id_rate");
  const decimal disc = l.num("id_disc"), mrp = l.num("id_mrp"), bags = l.num("id_bags"),
                pack = l.num("id_pack"), kg = l.num("id_kg");
  decimal wgt = l.num("id_wgt");
  const decimal sg = l.num("id_sgstrt"), cg = l.num("id_cgstrt"), ig = l.num("id_igstrt"),
                ag = l.num("id_agstrt");

  // A. Line amount.
  if (!st.incl && rate < decimal(-1)) {
    const decimal sum = sg + cg + ig + ag;
    if (!sum.is_zero() || st.proforma) {
      decimal r = (abs(rate) * hundred).div(hundred + sum, R);
      if (!r.is_zero()) rate = l.put("id_rate", r);
    }
  }
  // Each mode below that applies sets the amount anew, so with several switched on the last one
  // decides, working with any quantity the earlier ones changed.
  decimal amt = qty * rate;
  if (st.paint) amt = trade::paint_amount(qty, rate, bags);

  if (st.oil && !wgt.is_zero()) {
    qty = l.put("id_qty", wgt * bags);
    amt = trade::oil_amount(qty, bags, rate, l.str("id_bw"));
  }
  if (st.pelrome) {
    // 10 bags of 50 and 5 loose kg give a quantity of 505. With a zero rate the quantity stays as
    // entered, but the stock caption is still made.
    if (!rate.is_zero()) {
      const decimal total = bags * wgt + kg;
      qty = l.put("id_qty", total);
      amt = trade::pelrome_amount(total, rate, wgt);
    }
    if (st.org_stk) stock = trade::pelrome_stock(item.item_cls, item.item_wgt);
  }
  if (st.ferrit) {
    if (wgt.is_zero()) wgt = l.put("id_wgt", decimal(1));
    amt = trade::ferrit_amount(qty, rate, wgt, 3);
  }
  if (st.fabric) {
    wgt = l.put("id_wgt", trade::pieces_measure(qty, pack));
    amt = trade::fabric_amount(qty, rate, wgt);
  }
  if (st.trind) {
    wgt = l.put("id_wgt", trade::pieces_measure(qty, pack));
    amt = rate * qty;
  }
  if (st.packrate && !item.item_pack.is_zero())
    amt = trade::packrate_amount(qty, rate, item.item_pack);
  // 10 bags of 50 give a quantity of 500 / 100 = 5.
  if (st.bags && st.col_pack && st.qntl && !bags.is_zero() && !pack.is_zero()) {
    qty = l.put("id_qty", pct(bags * pack));
    amt = qty * rate;
  }
  if (!disc.is_zero()) amt = amt - part(amt, disc, 2);
  // The discount goes into the rate instead: MRP 200 less 10% gives 180. The amount is worked out
  // afresh from that rate, so the discount just taken off is not counted twice.
  if (st.mrpdisc && !disc.is_zero() && !mrp.is_zero()) {
    rate = l.put("id_rate", mrp - part(mrp, disc, 2));
    amt = qty * rate;
  }
  if (st.roamt) amt = round(amt, 0);
  const decimal T = l.put("id_amt", amt);

  // B. Discounts.
  decimal d1, d2, d3, d4, d5;
  // Bill discounts run in a chain, each on what the earlier ones leave: 1000 at 10, 5 and 2% gives
  // 100, 45 and 17.10. Only their sum is stored on the line.
  if (!st.item_disc) {
    d1 = part(T, st.disc1, 2);
    d2 = part(T - d1, st.disc2, 2);
    d3 = part(T - d1 - d2, st.disc3, 2);
  } else {
    const decimal rs = l.num("id_discrs"), td = l.num("id_tdrt");
    d4 = l.put("id_spltd", part(T, l.num("id_spltdrt"), 2));
    if (!st.proforma) d5 = l.put("id_sp2amt", part(T - d4, l.num("id_sp2per"), 2));
    // With rsdiscfst the rupee discount comes off before the percentages: 1000 less 100 at 10%
    // gives 90, not 100. Either way it joins the net discount as d3.
    const decimal base = st.rsdiscfst ? T - rs : T;
    const decimal net = base - d4 - d5;
    if (!st.dorv || st.proforma)
      d1 = part(net, td, 2);
    else if (!td.is_zero())
      d1 = trade::dorv_discount(net, td);
    d1 = l.put("id_td", d1);
    d2 = l.put("id_cd", part(base - d4 - d1 - d5, l.num("id_cdrt"), 2));
    d3 = rs;
  }
  const decimal netdisc = l.put("id_netdisc", d1 + d2 + d3 + d4 + d5);
  decimal v = T - netdisc;

  // C. Taxable value.
  if (st.margin_yn) v = l.num("id_margin");
  // Takes the tax out of an inclusive value: 1180 at 18% gives 1000. Only the rates that belong to
  // the sale type count.
  if (st.incl) {
    const decimal sum = st.sc == "S" ? sg + cg + ag : ig + ag;
    v = (v * hundred).div(hundred + sum, 2);
  }
  decimal taxable = l.put("id_taxable", st.proforma ? v : v + l.num("id_nccd"));

  // D. Tax amounts.
  decimal s, c, i, cess;
  // Type "O" charges IGST and cess only when igst_yn is "Y". Other types apply all four rates
  // unless it is "E" or "N", so there a tax is kept off only by a zero rate.
  if (st.sc == "O") {
    if (st.igst_yn == "Y") {
      i = part(taxable, ig, R);
      cess = part(taxable, ag, R);
    }
  } else if (st.igst_yn != "E" && st.igst_yn != "N") {
    s = part(taxable, sg, R);
    c = part(taxable, cg, R);
    i = part(taxable, ig, R);
    cess = part(taxable, ag, R);
    // The taxes are cut to the abatement's percentage and then taken out of the taxable value:
    // 1000 with 90 + 90 at 50% gives 45 + 45 and 910. The cess is left as it was.
    if (!st.st_abate.is_zero()) {
      s = part(s, st.st_abate, 2);
      c = part(c, st.st_abate, 2);
      i = part(i, st.st_abate, 2);
      taxable = l.put("id_taxable", taxable - s - c - i);
    }
  }
  const decimal mtax = l.num("id_mtax");
  if (st.manual_tax && !mtax.is_zero()) {
    if (st.sc == "S") {
      s = mtax.div(decimal(2), 2);
      // CGST takes the remainder, so both parts add up to the entered tax even when it does not
      // halve evenly.
      c = mtax - s;
    } else {
      i = mtax;
    }
  }
  // Cess by quantity replaces the cess by rate: 500 at 400 per thousand gives 200.
  if (!st.proforma && !item.cess_mts.is_zero()) cess = (qty * item.cess_mts).div(decimal(1000), 2);
  if (!st.proforma && !item.item_pack.is_zero() &&
      (item.adl_tax == decimal(32) || item.adl_tax == decimal(36) || item.adl_tax == decimal(56))) {
    // For these classes the cess is taken on the MRP value of the single units and replaces any
    // cess above: 10 packs of 20 at MRP 5 make a base of 1000. Without an MRP it is 0.
    const decimal units = round(qty * item.item_pack, 2);
    cess = mrp.is_zero() ? decimal() : part(round(units * mrp, 2), ag, 2);
  }
  s = l.put("id_sgstamt", s);
  c = l.put("id_cgstamt", c);
  i = l.put("id_igstamt", i);
  cess = l.put("id_agstamt", cess);
  // Without abatement the taxable value becomes what the line amount leaves after discounts, taxes
  // and cess, so rounding differences fall into it and the parts still add up to the amount.
  if (st.incl) {
    decimal t = T - s - netdisc - c - i - cess - (st.proforma ? decimal() : l.num("id_extcess"));
    if (!st.st_abate.is_zero()) t = t - (s + c + i);
    l.put("id_taxable", t);
  }
  l.write();
  return stock;
}

bill_totals netcalc_totals(table::area& lines, bool extra_cess) {
  bill_totals t;
  decimal cess, extcess;
  const uint32_t rec = lines.recno();
  const bool at_eof = lines.eof();
  lines.scan([&](table::area&) {
    t.qty += lines.number("id_qty");
    t.amt += lines.number("id_amt");
    t.taxable += lines.number("id_taxable");
    t.tdisc += lines.number("id_netdisc");
    t.tsgst += lines.number("id_sgstamt");
    t.tcgst += lines.number("id_cgstamt");
    t.tigst += lines.number("id_igstamt");
    cess += lines.number("id_agstamt");
    if (extra_cess) extcess += lines.number("id_extcess");
  });
  t.taddl = cess + extcess;
  t.sale = t.taxable;
  t.tax = t.tsgst + t.tcgst;
  t.igst = t.tigst;
  t.addlcess = t.taddl;
  t.netamt = t.taxable + t.tsgst + t.tcgst + t.tigst + cess + extcess;
  // The scan moves the cursor, and netcalc() reads the edited line again afterwards for its item
  // value.
  if (!at_eof && rec >= 1 && rec <= lines.reccount()) lines.go(rec);
  return t;
}

netcalc_result netcalc(table::area& lines, const netcalc_settings& st, const netcalc_item& item) {
  netcalc_result r;
  r.stock = netcalc_line(lines, st, item);
  r.totals = netcalc_totals(lines, !st.proforma);
  if (st.item_tot) {
    line l(lines);
    // A line without quantity leaves itemval unset.
    if (!l.num("id_qty").is_zero()) {
      const decimal val = l.num("id_taxable") + l.num("id_sgstamt") + l.num("id_cgstamt") +
                          l.num("id_igstamt") + l.num("id_agstamt") + l.num("id_extcess");
      r.itemval = base::padl(val.str(2), 12);
    }
  }
  return r;
}

}  // namespace vemo::gst
