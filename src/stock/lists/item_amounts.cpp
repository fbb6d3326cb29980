/*
 * Fills tmpcomm with one row per item, from sales, sale notes, purchases and purchase notes.
 * `item_lines` turns each line of the four tables into the same signed figures, and `amounts` sums
 * them, either as quantities for the period or as pieces with an opening and a closing. Both
 * public functions are that one routine with a flag, and they share the alias tmpcomm, so each run
 * discards the cursor of the one before.
 */
#include "stock/lists/item_amounts.h"

#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "stock/lists/lines.h"
#include "stock/lists/masters.h"

namespace vemo::stock::lists {

using base::date;
using table::area;
using table::value;

namespace {

// The four line tables, each line read as quantity (or pieces), value and
// sign.
struct item_lines {
  // Columns: 0 id_qty, 1 id_amt, 2 id_taxable, 3 id_cancel, 4 id_vr, 5 pieces,
  // 6 id_date.
  period_lines sales, sale_notes, purchases, purchase_notes;
  // The four lists must keep the same order, because `each` reads by place. Place 5 is the pieces
  // column, named id_pcs in billdata and id_bags in the others.
  explicit item_lines(table::session& s)
      : sales(data::open(s, "billdata"),
              {"id_qty", "id_amt", "id_taxable", "id_cancel", "id_vr", "id_pcs", "id_date"}),
        sale_notes(data::open(s, "srdata"),
                   {"id_qty", "id_amt", "id_taxable", "id_cancel", "id_vr", "id_bags", "id_date"}),
        purchases(data::open(s, "purdata"),
                  {"id_qty", "id_amt", "id_taxable", "id_cancel", "id_vr", "id_bags", "id_date"}),
        purchase_notes(data::open(s, "prdata"),
                       {"id_qty", "id_amt", "id_taxable", "id_cancel", "id_vr", "id_bags", "id_date"}) {}

  struct figures {
    decimal sqty, samt, pqty, pamt;
  };
  // fn(date, figures of the line) for each counted line of the item up to `to`
  // (from `from`), by pieces or by quantity.
  template <class F>
  void each(const std::string& code, date from, date to, bool pieces, F&& fn) {
    // Place 5 gives pieces and place 0 quantity, so the four readers below need no further test of
    // the mode.
    const size_t q = pieces ? 5 : 0;
    sales.of_item(code, from, to, [&](const line& l) {
      if (l.text(3) == "Y") return;
      const decimal taxable = l.number(2);
      fn(l, figures{l.number(q), taxable.is_zero() ? l.number(1) : taxable, {}, {}});
    });
    sale_notes.of_item(code, from, to, [&](const line& l) {
      if (l.text(3) == "Y") return;
      // The sign goes on quantity and value alike: a "C" note of 2 for 150 counts as -2 and -150,
      // any other kind as 2 and 150.
      const int sign = l.text(4) == "C" ? -1 : 1;
      fn(l, figures{l.number(q) * sign, l.number(1) * sign, {}, {}});
    });
    purchases.of_item(code, from, to,
                      [&](const line& l) { fn(l, figures{{}, {}, l.number(q), l.number(1)}); });
    purchase_notes.of_item(code, from, to, [&](const line& l) {
      const int sign = l.text(4) == "D" ? -1 : 1;
      fn(l, figures{{}, {}, l.number(q) * sign, l.number(1) * sign});
    });
  }
};

// Always made anew, since the pieces list has the extra column oqty and a cursor left by the other
// list would not fit.
area& fresh_tmpcomm(table::session& s, bool pieces) {
  if (s.find("tmpcomm")) s.close("tmpcomm");
  std::vector<data::column> cols = {{"srn", 'N', 5}, {"icode", 'C', 4}, {"iname", 'C', 40}};
  if (pieces) cols.push_back({"oqty", 'N', 10, 2});
  for (data::column c : std::vector<data::column>{{"pqty", 'N', 12, 3},
                                                  {"pamt", 'N', 12, 2},
                                                  {"sqty", 'N', 12, 3},
                                                  {"samt", 'N', 12, 2},
                                                  {"pl", 'N', 12, 2}})
    cols.push_back(c);
  return s.create_cursor("tmpcomm", data::layout(cols));
}

area& amounts(table::session& s, const amounts_request& r, bool pieces) {
  area& out = fresh_tmpcomm(s, pieces);
  item_lines lines(s);
  // Trimmed once here, so a group code of blanks covers every group just as an empty one does.
  const std::string group = base::alltrim(r.grpcd);
  long long srn = 0;
  for (const item_row& it : items_by_name(s)) {
    if (!group.empty() && it.grpcd != group) continue;
    decimal open = pieces ? it.oqty : decimal();
    item_lines::figures sum;
    // pcsstk reads from the first line: those before From make the opening.
    lines.each(it.code, pieces ? date() : r.dt, r.dt1, pieces,
               [&](const line& l, const item_lines::figures& f) {
                 // A line without a date counts into the opening, as do those before From. Only
                 // its pieces matter there; the value is dropped.
                 if (pieces && (l.day(6).empty() || l.day(6) < r.dt)) {
                   open += f.pqty - f.sqty;
                   return;
                 }
                 sum.sqty += f.sqty;
                 sum.samt += f.samt;
                 sum.pqty += f.pqty;
                 sum.pamt += f.pamt;
               });
    // The two lists test different figures: pieces for pcsstk, so an item with values but no
    // pieces is left out, and values for itmpf1, so one with quantities but no value is left out.
    // Opposite movements that cancel to zero count as none.
    if (pieces ? open.is_zero() && sum.sqty.is_zero() && sum.pqty.is_zero()
               : sum.samt.is_zero() && sum.pamt.is_zero())
      continue;
    table::changes row = {{"srn", value(decimal(++srn))},
                          {"icode", value(it.code)},
                          {"iname", value(it.desc.substr(0, 40))},
                          {"pqty", value(sum.pqty)},
                          {"pamt", value(sum.pamt)},
                          {"sqty", value(sum.sqty)},
                          {"samt", value(sum.samt)}};
    if (pieces) {
      row.push_back({"oqty", value(open)});
      // Here `pl` holds the closing pieces. From an item_oqty of 20, with 10 bought and 4 sold
      // before From, the opening is 26; 5 bought and 8 sold in the period then close at 23.
      row.push_back({"pl", value(open + sum.pqty - sum.sqty)});
    }
    out.append(row);
  }
  out.go_top();
  return out;
}

}  // namespace

table::area& itmpf1(table::session& s, const amounts_request& r) { return amounts(s, r, false); }
table::area& pcsstk(table::session& s, const amounts_request& r) { return amounts(s, r, true); }

}  // namespace vemo::stock::lists
