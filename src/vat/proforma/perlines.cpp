/*
 * Recomputes a proforma line when one of its cells is left. per_sequence() gives the steps for the
 * cell, and per_cell_left() runs them in order on the current record of the lines, with the items
 * area standing on the line's item. The steps share their results through the line's own columns,
 * so an amount is worked out only after the rate it uses, and the totals after the amount. The
 * column tmpicode remembers the item whose rate was last confirmed, which tells a changed item
 * from an old one.
 */
#include "vat/proforma/perlines.h"

#include <map>

#include "base/text.h"
#include "vat/bills/line_cells.h"
#include "vat/bills/rate_panels.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

using S = per_step;
// The item step brings in the rate and tax, the amount step uses them, and the totals then sum the
// new amount; another order would sum old figures.
constexpr S code_steps[] = {S::item, S::amount, S::totals, S::earlier};
constexpr S weight_steps[] = {S::costkg};
// Finding the item again comes first, because it may replace the rate that the cost and the amount
// are worked from.
constexpr S disc_steps[] = {S::refind, S::costkg, S::disc_tax, S::totals};
constexpr S qty_steps[] = {S::costkg, S::amount, S::totals};
constexpr S unit_steps[] = {S::unit};
constexpr S rate_steps[] = {S::rate_amt, S::done, S::costkg, S::totals};

decimal pct2(const decimal& x, const decimal& rate) {
  return base::round((x * rate).div(100, 12), 2);
}

// The rate less the line discount, to 2 decimals.
decimal net_rate(const decimal& rate, const decimal& disc) { return rate - pct2(rate, disc); }

const base::date surcharge_by_rate_until(2011, 4, 20);

// The surcharge is taken on the tax: 1000.00 at 12.5 gives 125.00, and 10 on that gives 12.50, so
// id_taxamt is 137.50. Under mul_tax, a line taxed at 4 or less has no surcharge before the
// cut-off date; an empty date keeps it.
void tax_of(area& l, const perline_env& e, const decimal& amt) {
  const decimal rt = l.number("id_tax");
  const decimal tax = pct2(amt, rt);
  decimal sur = pct2(tax, l.number("id_schgper"));
  if (e.mul_tax && !e.dt.empty() && e.dt < surcharge_by_rate_until && rt <= decimal(4))
    sur = decimal();
  l.replace("id_taxamt", value(tax + sur));
}

// A rate taken from a list already has the line discount off, so the discount is deducted here
// only for a rate typed with no list: 10 at 50 less 10 percent gives 450.00, while id_rate stays
// 50. For an inclusive sale type no tax is worked out per line, and leaving the discount clears
// the one there.
void amount(area& l, const perline_env& e, bool rate_cell, bool disc_cell) {
  const decimal qty = l.number("id_qty"), rate = l.number("id_rate");
  const decimal amt =
      base::round(qty * (rate_cell && e.lst == 0 ? net_rate(rate, l.number("id_disc")) : rate), 2);
  l.replace("id_amt", value(amt));
  if (!e.incl)
    tax_of(l, e, amt);
  else if (disc_cell)
    l.replace("id_taxamt", value(decimal()));
}

// The rate is for id_wgt units of weight and the cost for 1000 of them: a rate of 50 at weight 250
// gives 200.00. A weight of 0 would divide by zero, so the old cost stays.
void cost_per_kg(area& l, const perline_env& e) {
  if (!e.yul || l.column("id_costkg") < 0) return;
  const decimal w = l.number("id_wgt");
  if (w.is_zero()) return;
  const decimal rate = l.number("id_rate");
  const decimal r = e.lstdisc.is_zero() ? net_rate(rate, l.number("id_disc")) : rate;
  l.replace("id_costkg", value((r * decimal(1000)).div(w, 2)));
}

// Compares with the code stored by the done step, so entering the same item again keeps a rate
// typed by hand.
bool is_new(const area& l) {
  return base::alltrim(l.text("id_icode")) != base::alltrim(l.text("tmpicode"));
}

// The rate of the list when the line's item changed.
void take_rate(area& l, const area& items, const perline_env& e) {
  if (!is_new(l)) return;
  if (auto r = per_list_rate(items, e.lst, l.number("id_disc"))) l.replace("id_rate", value(*r));
}

// Copies the item to the line. The description is rewritten only when the name differs, so an
// edited one survives entering the same item again.
void fill(area& l, const area& items, const perline_env& e) {
  const std::string desc = items.text("item_desc");
  table::changes c = {{"id_icode", value(items.text("item_code"))},
                      {"id_unit", value(items.text("item_unit"))}};
  if (base::alltrim(l.text("id_iname")) != desc) {
    c.push_back({"id_idesc", value(base::alltrim(items.text("item_size1")) +
                                   base::alltrim(items.text("item_size")))});
    c.push_back({"id_iname", value(desc)});
  }
  // The sale type's rate wins whenever it is not 0: with 12.5 there and 4 on the item the line
  // gets 12.5. The item's 4 is used only under mul_tax with the sale type at 0.
  decimal tax = e.mul_tax ? items.number("item_tax") : e.tax_rt;
  if (!e.tax_rt.is_zero()) tax = e.tax_rt;
  c.push_back({"id_tax", value(tax)});
  c.push_back({"id_schgper", value(e.sur_per)});
  if (l.number("id_disc").is_zero() && !e.lstdisc.is_zero())
    c.push_back({"id_disc", value(e.lstdisc)});
  // Written before the steps below, because is_new() compares the code just stored and take_rate()
  // reads the discount just stored.
  l.replace(c);
  if (is_new(l) && e.yul && l.column("id_wgt") >= 0)
    l.replace("id_wgt", value(items.number("item_wgt")));
  take_rate(l, items, e);
}

}  // namespace

std::span<const per_step> per_sequence(per_cell cell, int lst) {
  switch (cell) {
    case per_cell::code:
      return code_steps;
    case per_cell::detail:
      return {};
    case per_cell::weight:
      return weight_steps;
    case per_cell::disc:
      // With no list there is no rate to take again, so leaving the discount does nothing; it
      // counts when the rate is left.
      return lst == 0 ? std::span<const per_step>() : disc_steps;
    case per_cell::qty:
      return qty_steps;
    case per_cell::unit:
      return unit_steps;
    case per_cell::rate:
      return rate_steps;
  }
  return {};
}

// List 2 with item_rate2 at 200 and a discount of 5 gives 190.00. A list outside 1 to 4, or no
// current item, gives nothing, and the line keeps its rate.
std::optional<decimal> per_list_rate(const area& items, int lst, const decimal& disc) {
  static const char* const cols[] = {"item_rate", "item_rate2", "item_rate3", "item_rate4"};
  if (lst < 1 || lst > 4 || items.eof()) return std::nullopt;
  return net_rate(items.number(cols[lst - 1]), disc);
}

// A single letter of either case is expanded, so "p" gives "PCS"; anything else comes back trimmed
// but otherwise as typed.
std::string per_unit(std::string_view typed) {
  static const std::map<std::string, std::string, std::less<>> letters = {
      {"P", "PCS"},  {"K", "KGS"}, {"M", "MTR"},  {"F", "FT."},  {"L", "LTR."},
      {"D", "DOZ."}, {"S", "SET"}, {"Q", "SqFt"}, {"T", "TONS"}, {"B", "BAG"}};
  const std::string t = base::alltrim(typed);
  auto it = letters.find(base::upper(t));
  return t.size() == 1 && it != letters.end() ? it->second : t;
}

perline_result per_cell_left(table::session& s, area& lines, area& items, per_cell cell,
                             const perline_env& e) {
  perline_result out;
  if (lines.eof()) return out;
  for (per_step st : per_sequence(cell, e.lst)) {
    switch (st) {
      case S::item:
        // No item stops the whole sequence: the line is left untouched, and the result carries no
        // totals.
        if (items.eof()) {
          out.item_found = false;
          return out;
        }
        fill(lines, items, e);
        break;
      case S::refind:
        if (auto r = find_bill_item(items, lines.text("id_icode"))) {
          items.go(*r);
          take_rate(lines, items, e);
        }
        break;
      case S::amount:
        amount(lines, e, false, false);
        break;
      case S::disc_tax:
        amount(lines, e, false, true);
        break;
      case S::rate_amt:
        amount(lines, e, true, false);
        break;
      case S::costkg:
        cost_per_kg(lines, e);
        break;
      case S::unit:
        lines.replace("id_unit", value(per_unit(lines.text("id_unit"))));
        break;
      case S::done:
        // From here on the item no longer counts as new, so a later change of discount does not
        // replace the confirmed rate by the list's.
        lines.replace("tmpicode",
                      value(items.eof() ? lines.text("id_icode") : items.text("item_code")));
        break;
      case S::totals:
        out.totals = sum_lines(lines);
        out.totalled = true;
        break;
      case S::earlier:
        // Earlier rates are looked up only while adding, with the setting on and the cursor
        // lastrate open; otherwise the result's field keeps its initial value.
        if (e.adding && e.lastrate && s.find("lastrate"))
          out.earlier = fill_sale_panel(s, lines.text("id_icode"), e.pcode, {});
        break;
    }
  }
  return out;
}

}  // namespace vemo::vat
