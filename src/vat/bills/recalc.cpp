/*
 * Recomputes one grid line by running a cell's list of steps over a write buffer of the current
 * row. recalc looks up the list, and run_steps hands the steps to apply, which calls the matching
 * function with a shared ctx. The functions read and set the line through line_buf, so each sees
 * what earlier steps stored, and the order of the list decides which rule's amount stands. Changes
 * reach the table before a discount dialog, at step T and at the end of the run. The totals are
 * summed from the table, not from the buffer.
 */
#include "vat/bills/recalc.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "gst/sales/trade_steps.h"

namespace vemo::vat {

namespace {

using enum step;

const decimal hundred(100);

// ROUND(x * p / 100, 2)
decimal part(const decimal& x, const decimal& p) {
  // Dividing by 100 needs two more decimals than the product has, so with that scale the quotient
  // is exact and only round() drops digits: 12.5 % of 333.33 is 41.66625, stored as 41.67.
  return round((x * p).div(hundred, std::min(x.scale() + p.scale() + 2, decimal::max_scale)), 2);
}

// The current row, read and written by column name: a stored value reads back as
// stored (rounded to its column), and the changes go out in one replace.
class line_buf {
 public:
  explicit line_buf(table::area& a) : a_(a) {}

  // A pending value wins over the one in the table. A column that is absent or not numeric reads
  // as 0, so the steps can test is_zero() without looking at the layout.
  decimal num(std::string_view col) const {
    auto it = find(col);
    if (it != out_.end()) return it->second.number();
    if (a_.column(col) < 0) return {};
    const table::value v = a_.get(col);
    return v.type() == table::value::kind::number ? v.number() : decimal();
  }
  std::string str(std::string_view col) const {
    auto it = find(col);
    if (it != out_.end()) return base::alltrim(it->second.text());
    return a_.column(col) < 0 ? std::string() : base::alltrim(a_.text(col));
  }
  // Returns the value as the column will hold it, so the caller goes on with the rounded figure:
  // with 2 decimals 10.005 comes back as 10.01. Without the column nothing is kept, and v comes
  // back unrounded.
  decimal put(std::string_view col, const decimal& v) {
    const int i = a_.column(col);
    if (i < 0) return v;
    const decimal stored = round(v, a_.layout()[static_cast<size_t>(i)].dec);
    set(col, table::value(stored));
    return stored;
  }
  void put_text(std::string_view col, const std::string& t) {
    const int i = a_.column(col);
    if (i < 0) return;
    set(col,
        table::value(t.substr(0, static_cast<size_t>(a_.layout()[static_cast<size_t>(i)].len))));
  }
  // The buffer must be emptied after the replace: a pending value left here would hide what a
  // dialog then changes in the row.
  void write() {
    if (!out_.empty()) a_.replace(out_);
    out_.clear();
  }

 private:
  // Names are compared exactly, so a column has to be spelt in the same case by each step that
  // uses it.
  table::changes::const_iterator find(std::string_view col) const {
    return std::find_if(out_.begin(), out_.end(), [&](auto& c) { return c.first == col; });
  }
  void set(std::string_view col, table::value v) {
    auto it = std::find_if(out_.begin(), out_.end(), [&](auto& c) { return c.first == col; });
    if (it != out_.end())
      it->second = std::move(v);
    else
      out_.emplace_back(std::string(col), std::move(v));
  }

  table::area& a_;
  table::changes out_;
};

// What the steps of one run share. The members are references, so the objects passed in must
// outlive the run. The getters read the buffer at each call and are not cached.
struct ctx {
  line_buf& l;
  const recalc_settings& st;
  const gst::netcalc_item& item;
  const discount_dialog& dialog;
  recalc_result& r;

  decimal qty() const { return l.num("id_qty"); }
  decimal rate() const { return l.num("id_rate"); }
  decimal amt() const { return l.num("id_amt"); }
  decimal disc() const { return l.num("id_disc"); }
  decimal bags() const { return l.num("id_bags"); }
  decimal pack() const { return l.num("id_pack"); }
  decimal wgt() const { return l.num("id_wgt"); }
  decimal set_amt(const decimal& v) { return l.put("id_amt", v); }
  decimal set_qty(const decimal& v) { return l.put("id_qty", v); }
  // amount less ROUND(amount x discount % / 100, 2)
  void less_disc() {
    // Running this twice would take the discount twice, so a step that calls it either sets a
    // fresh amount first or, like D, stands behind a step that does.
    if (!disc().is_zero()) set_amt(amt() - part(amt(), disc()));
  }
  void open_dialog() {
    if (!dialog) return;
    // The dialog works on the table row, so pending changes must be there before it opens. Without
    // a dialog nothing is written early.
    l.write();
    dialog();
  }
};

void bags_qty(ctx& c) {
  // With bags or packing at 0 the quantity typed by hand stays.
  if (c.st.bags && c.st.col_pack && !c.bags().is_zero() && !c.pack().is_zero())
    c.set_qty(c.bags() * c.pack());
}

void base_amount(ctx& c, bool paint_qty) {
  if (paint_qty && c.st.paint && !c.bags().is_zero() && !c.pack().is_zero())
    c.set_qty(c.pack() * c.bags());
  c.set_amt(c.st.paint ? gst::trade::paint_amount(c.qty(), c.rate(), c.bags())
                       : c.qty() * c.rate());
}

// Replaces the amount of step A, using the line's basis in id_bw. With `weight_qty` a weight of 0
// keeps the quantity as it is.
void rate_basis(ctx& c, bool weight_qty) {
  if (!c.st.oil) return;
  if (weight_qty && !c.wgt().is_zero()) c.set_qty(c.wgt() * c.bags());
  c.set_amt(gst::trade::oil_amount(c.qty(), c.bags(), c.rate(), c.l.str("id_bw")));
}

void masala_amount(ctx& c) {
  if (c.st.masala) c.set_amt(c.qty() * c.rate());
}

void line_discount(ctx& c) {
  if (c.st.lstdisc.is_zero()) c.less_disc();
}

void cost_per_kg(ctx& c) {
  if (!c.st.yul || c.wgt().is_zero()) return;
  // A rate-list discount is already in the rate, so the line's percentage is taken off only
  // without one. Rate 50 less 10 % at weight 500 gives 45 / 500 x 1000 = 90.
  const decimal net = c.st.lstdisc.is_zero() ? c.rate() - part(c.rate(), c.disc()) : c.rate();
  c.l.put("id_costkg", net.div(c.wgt(), decimal::max_scale) * decimal(1000));
}

void weight_stock(ctx& c) {
  if (!c.st.pelrome || !c.st.adding || !c.st.org_stk) return;
  // 10 bags of 25 with 5 in id_kg make 255, compared with the item's stock. This only raises a
  // flag: the line is not changed and the sequence goes on.
  if (c.bags() * c.wgt() + c.l.num("id_kg") > c.item.item_cls) c.r.stock_short = true;
}

void by_kilograms(ctx& c, bool code_cell) {
  if (!c.st.pelrome) return;
  if (!c.rate().is_zero()) {
    // The amount is worked out from the quantity as stored, after rounding to its column. With a
    // rate of 0 both quantity and amount stay as earlier steps left them.
    const decimal total = c.set_qty(c.bags() * c.wgt() + c.l.num("id_kg"));
    c.set_amt(gst::trade::pelrome_amount(total, c.rate(), c.wgt()));
  }
  if (code_cell && c.st.org_stk)
    c.r.stock = gst::trade::pelrome_stock(c.item.item_cls, c.item.item_wgt);
}

// Outside the Code cell a weight of 0 leaves the amount alone; in the Code cell the 1 is also
// stored in the line.
void per_weight(ctx& c, bool code_cell) {
  if (!c.st.ferrit) return;
  if (code_cell) {
    if (c.wgt().is_zero()) c.l.put("id_wgt", decimal(1));
    c.set_amt(gst::trade::ferrit_amount(c.qty(), c.rate(), c.wgt(), 3));
  } else if (!c.wgt().is_zero()) {
    c.set_amt(gst::trade::ferrit_amount(c.qty(), c.rate(), c.wgt(), 2));
  }
}

void footwear_qty(ctx& c) {
  if (!c.st.footwear) return;
  // Unlike bags_qty there is no test for 0, so a line without bags or packing gets quantity 0 and
  // amount 0.
  c.set_qty(c.bags() * c.pack());
  c.set_amt(c.qty() * c.rate());
}

void whole_rupees(ctx& c) {
  if (c.st.roamt) c.set_amt(round(c.amt(), 0));
}

// Trade and cash discounts from the rates, less a rupee discount for the line
// (`per_unit` false) or per unit; `dorv` takes the trade discount from within.
void td_cd(ctx& c, bool per_unit, bool dorv) {
  // The cash discount is taken on what the trade discount leaves. For 10 x 100 at 10 % and 5 % the
  // two are 100 and 45; 2 rupees more per line give 853, and 2 per unit give 835.
  const decimal a = c.set_amt(c.qty() * c.rate());
  const decimal tdrt = c.l.num("id_tdrt");
  const decimal td = c.l.put("id_td", dorv ? gst::trade::dorv_discount(a, tdrt) : part(a, tdrt));
  const decimal cd = c.l.put("id_cd", part(a - td, c.l.num("id_cdrt")));
  const decimal rs = c.l.num("id_discrs");
  c.set_amt(c.rate() * c.qty() - td - cd - (per_unit ? c.qty() * rs : rs));
}

void trade_cash(ctx& c, bool per_unit, bool with_dialog) {
  if (!c.st.miskor && !c.st.gluto) return;
  if (with_dialog) {
    // The plain amount is stored first so that the dialog finds it in the row. td_cd then reads
    // the line again and picks up rates the dialog has changed.
    c.set_amt(c.rate() * c.qty());
    c.open_dialog();
  }
  td_cd(c, per_unit, c.st.dorv);
}

void fabric(ctx& c) {
  if (!c.st.fabric) return;
  // The measure is kept in id_wgt, and the amount uses it as stored. The discount is taken here
  // again because the new amount replaces the one step D had reduced.
  const decimal m = c.l.put("id_wgt", gst::trade::pieces_measure(c.qty(), c.pack()));
  c.set_amt(gst::trade::fabric_amount(c.qty(), c.rate(), m));
  c.less_disc();
}

void weight_per_piece(ctx& c) {
  if (!c.st.trind) return;
  c.l.put("id_wgt", gst::trade::pieces_measure(c.qty(), c.pack()));
  c.set_amt(c.rate() * c.qty());
}

void rate_per_pack(ctx& c) {
  // An item pack of 0 would leave nothing to divide by, so such an item keeps its amount.
  if (!c.st.packrate || c.item.item_pack.is_zero()) return;
  c.set_amt(gst::trade::packrate_amount(c.qty(), c.rate(), c.item.item_pack));
  c.less_disc();
}

void mrp_list(ctx& c) {
  const decimal mrp = c.l.num("id_mrp");
  if (c.st.lst != 0 || mrp.is_zero()) return;
  // The discount goes into the rate, so it is not taken off the amount again: MRP 120 less 15 %
  // stores a rate of 102, and 3 pieces come to 306.
  const decimal r = c.l.put("id_rate", mrp - part(mrp, c.disc()));
  c.set_amt(c.qty() * r);
}

const base::date surcharge_cutover(2011, 4, 20);

void tax(ctx& c, bool disc_cell) {
  if (c.st.incl) {
    // An inclusive bill keeps whatever tax the line has, except that leaving the Disc% cell sets
    // it to 0.
    if (disc_cell) c.l.put("id_taxamt", decimal());
    return;
  }
  const decimal rt = c.l.num("id_tax");
  decimal t = part(c.amt(), rt);
  // Without `mul_tax` the surcharge applies at whatever rate. With it, the bill date decides:
  // before the cutover only rates above 4 bear it, from that day on all but 5.
  const bool schg = !c.st.mul_tax                 ? true
                    : c.st.dt < surcharge_cutover ? rt > decimal(4)
                                                  : rt != decimal(5);
  // The surcharge is a percentage of the tax, not of the amount: 1000 at 12.5 % is 125.00, and 10
  // % on that makes 137.50.
  if (schg) t = t + part(t, c.l.num("id_schgper"));
  c.l.put("id_taxamt", t);
}

void masala_qty(ctx& c) {
  if (!c.st.masala) return;
  if (!c.pack().is_zero()) c.set_qty(c.pack() * c.bags());
  c.set_amt(c.qty() * c.rate());
}

void per_unit_rupees(ctx& c, bool qty_cell) {
  if (!c.st.discxqty) return;
  // The dialog must come before td_cd, which reads the rates and the rupee discount it may set.
  if (qty_cell && !c.st.discrs) c.open_dialog();
  td_cd(c, true, false);
}

void line_rupees(ctx& c) {
  if (!c.st.discrt) return;
  // Rupees come off before the percentage: 10 x 100 less 50 is 950, and 10 % off that leaves 855.
  c.set_amt(c.rate() * c.qty() - c.l.num("id_discrs"));
  c.less_disc();
}

void from_mrp(ctx& c, bool always) {
  // `always` lets discmrp run this without the `mrpdisc` switch. A line without an MRP keeps its
  // rate and amount.
  if (!always && !c.st.mrpdisc) return;
  const decimal mrp = c.l.num("id_mrp");
  if (mrp.is_zero()) return;
  const decimal r = c.l.put("id_rate", mrp - part(mrp, c.disc()));
  c.set_amt(r * c.qty());
}

void stock_line(ctx& c) {
  if (!c.st.org_stk || c.st.pelrome) return;
  c.r.stock = c.l.str("id_iname") + "   " + base::padl(round(c.item.item_cls, 3).str(3), 10);
}

// false stops the sequence.
bool basis_check(ctx& c) {
  if (!c.st.oil || !c.st.basis_cell) return true;
  const std::string b = base::upper(c.l.str("id_bw"));
  if (b != "B" && b != "W") {
    // The caller learns of the refusal only through this flag. No later step runs, T included, so
    // `totalled` stays false, but a quantity already set by BQ is still written.
    c.r.basis_refused = true;
    return false;
  }
  c.l.put_text("id_bw", b);
  c.set_qty(c.wgt() * c.bags());
  return true;
}

void completed(ctx& c) { c.l.put_text("tmpicode", c.l.str("id_icode")); }

bool apply(ctx& c, step s) {
  switch (s) {
    case BQ:
      bags_qty(c);
      break;
    case A:
      base_amount(c, false);
      break;
    case A1:
      base_amount(c, true);
      break;
    case B:
      rate_basis(c, false);
      break;
    case B1:
      rate_basis(c, true);
      break;
    case C:
      masala_amount(c);
      break;
    case D:
      line_discount(c);
      break;
    case E:
      cost_per_kg(c);
      break;
    case F:
      weight_stock(c);
      break;
    case G:
      by_kilograms(c, false);
      break;
    case Gc:
      by_kilograms(c, true);
      break;
    case H:
      per_weight(c, false);
      break;
    case H1:
      per_weight(c, true);
      break;
    case I:
      footwear_qty(c);
      break;
    case J:
      whole_rupees(c);
      break;
    case K1:
      trade_cash(c, false, false);
      break;
    case K1d:
      trade_cash(c, false, true);
      break;
    case K2:
      trade_cash(c, true, false);
      break;
    case L:
      fabric(c);
      break;
    case M:
      weight_per_piece(c);
      break;
    case N:
      rate_per_pack(c);
      break;
    case O:
      mrp_list(c);
      break;
    case P:
      tax(c, false);
      break;
    case P0:
      tax(c, true);
      break;
    case MS:
      masala_qty(c);
      break;
    case Q:
      per_unit_rupees(c, false);
      break;
    case Qd:
      per_unit_rupees(c, true);
      break;
    case R:
      line_rupees(c);
      break;
    case S:
      from_mrp(c, false);
      break;
    case stock:
      stock_line(c);
      break;
    case basis:
      return basis_check(c);
    case complete:
      completed(c);
      break;
    case T:
      break;  // after the line is written
  }
  return true;
}

}  // namespace

// The span points into a static table built on the first call, so it stays valid after the return.
// A cell added to the enum needs a row here, or at() throws.
std::span<const step> sequence(recalc_cell cell) {
  // The cells' sequences as they stand; K1d and Qd are K1 and Q with the Qty
  // cell's discount dialog.
  static const std::map<recalc_cell, std::vector<step>> seqs = {
      {recalc_cell::code, {A, B, D, BQ, stock, Gc, H1, O, J, K1, L, M, N, J, P, Q, R, S, T}},
      {recalc_cell::detail, {A1, B, D, G, H, J, K2, L, M, N, O, J, P, Q, R, S, T}},
      {recalc_cell::tax, {BQ, basis, A1, B, D, E, H, J, K1, L, M, N, O, J, I, P, MS, Q, R, S, T}},
      {recalc_cell::disc, {A1, B1, C, D, E, G, H, O, J, I, K1, L, M, N, J, P0, Q, R, S, T}},
      {recalc_cell::qty, {BQ, A, B, C, D, F, G, H, I, K1d, L, M, N, O, J, P, Qd, R, S, T}},
      {recalc_cell::unit, {A1, B1, C, D, F, G, K2, L, M, N, O, J, P, Q, R, S, T}},
      {recalc_cell::rate, {A, B, C, D, complete, E, G, H, I, K2, L, M, N, O, J, P, Q, R, S, T}},
  };
  return seqs.at(cell);
}

// Lists without T, those of the Tax% and Unit cells, leave `totalled` false, so the result then
// holds no sums.
std::span<const step> return_sequence(recalc_cell cell) {
  static const std::map<recalc_cell, std::vector<step>> seqs = {
      {recalc_cell::code, {A, D, L, P, T}},
      {recalc_cell::detail, {A1, D, L, P, T}},
      {recalc_cell::tax, {I, L}},
      {recalc_cell::disc, {I, A1, D, L, P0, T}},
      {recalc_cell::qty, {A, D, I, L, P, T}},
      {recalc_cell::unit, {}},
      {recalc_cell::rate, {A, D, I, L, complete, P, T}},
  };
  return seqs.at(cell);
}

recalc_settings recalc_settings::of(const table::row& ps) {
  // Only a text "Y", in upper case once trimmed, switches a rule on. A missing column or another
  // type counts as off, so older tables with fewer columns still work.
  auto on = [&ps](const char* col) {
    auto it = ps.find(col);
    return it != ps.end() && it->second.type() == table::value::kind::text &&
           base::alltrim(it->second.text()) == "Y";
  };
  recalc_settings st;
  st.bags = on("BAGS");
  st.col_pack = on("COL_PACK");
  st.paint = on("PAINT");
  st.oil = on("OIL");
  st.masala = on("MASALA");
  st.yul = on("YUL");
  st.pelrome = on("PELROME");
  st.ferrit = on("FERRIT");
  st.footwear = on("FOOTWEAR");
  st.roamt = on("ROAMT");
  st.miskor = on("MISKOR");
  st.gluto = on("GLUTO");
  st.dorv = on("DORV");
  st.fabric = on("FABRIC");
  st.trind = on("TRIND");
  st.packrate = on("PACKRATE");
  st.mul_tax = on("MUL_TAX");
  st.discxqty = on("DISCXQTY");
  st.discrs = on("DISCRS");
  st.discrt = on("DISCRT");
  st.mrpdisc = on("MRPDISC");
  return st;
}

recalc_result run_steps(table::area& lines, std::span<const step> steps, const recalc_settings& st,
                        const gst::netcalc_item& item, const discount_dialog& dialog) {
  recalc_result r;
  line_buf l(lines);
  ctx c{l, st, item, dialog, r};
  for (step s : steps) {
    if (s == T) {
      // sum_lines reads the table, so the line must be written first or the totals would hold its
      // old figures.
      l.write();
      r.totals = sum_lines(lines);
      r.totalled = true;
      continue;
    }
    if (!apply(c, s)) break;
  }
  // Covers sequences without T and those stopped by the basis check; after T the buffer is
  // normally empty and this does nothing.
  l.write();
  return r;
}

recalc_result recalc(table::area& lines, recalc_cell cell, const recalc_settings& st,
                     const gst::netcalc_item& item, const discount_dialog& dialog) {
  return run_steps(lines, sequence(cell), st, item, dialog);
}

void discmrp(table::area& lines) {
  line_buf l(lines);
  // Default settings are enough because from_mrp is called with `always`. No totals are summed
  // here.
  const recalc_settings st;
  const gst::netcalc_item item;
  const discount_dialog none;
  recalc_result r;
  ctx c{l, st, item, none, r};
  from_mrp(c, true);
  l.write();
}

line_totals sum_lines(table::area& lines) {
  line_totals t;
  const uint32_t rec = lines.recno();
  const bool at_eof = lines.eof();
  lines.scan([&](table::area&) {
    t.qty += lines.number("id_qty");
    t.amt += lines.number("id_amt");
    t.qtax += lines.number("id_taxamt");
  });
  // The scan moves the record pointer, so the row the user is on is made current again. At end of
  // file there was no such row to return to.
  if (!at_eof && rec >= 1 && rec <= lines.reccount()) lines.go(rec);
  return t;
}

bill_figures figures(const line_totals& t, bool mul_tax, const decimal& disc,
                     const decimal& discamt, const decimal& tax_rt, const decimal& schg,
                     bool rate_cell) {
  bill_figures f{t.amt, t.qtax, discamt, {}};
  // Under `mul_tax` only the Rate cell works the amount out again; otherwise, or with a discount
  // of 0 %, the amount passed in stands.
  if (!disc.is_zero() && (!mul_tax || rate_cell))
    f.discamt = round((t.amt * disc).div(hundred, decimal::max_scale), 0);
  if (!mul_tax) {
    // One rate for the whole bill, on the total after discount. 1000 less 5 % is 950, taxed 118.75
    // at 12.5 %; a surcharge of 10 % adds 11.88, so the net is 1080.63. Under `mul_tax` the sum of
    // the lines' taxes is used instead.
    const decimal base_tax = part(t.amt - f.discamt, tax_rt);
    f.tax = base_tax + part(base_tax, schg);
  }
  f.netamt = t.amt + f.tax - f.discamt;
  return f;
}

}  // namespace vemo::vat
