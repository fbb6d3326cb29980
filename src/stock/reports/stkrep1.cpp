/*
 * Works out the stock list in two passes: first the balance and rate of each item that counts,
 * from its movements, then a walk over the groups that filters, totals and hands out the results.
 * The walk feeds the printed listing as it goes and collects the item rows for the cursor, which
 * are appended after it. The two keeps_ functions decide which balances pass the stock option.
 */
#include "stock/reports/stkrep1.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "stock/reports/movements.h"
#include "stock/reports/stkbal.h"
#include "stock/reports/walk.h"

namespace vemo::stock::reports {

using table::value;

bool keeps_list(int choice2, const decimal& bal, const decimal& min) {
  switch (choice2) {
    case 1:
      return !bal.is_zero();
    case 2:
      return bal.is_zero();
    case 4:
      return bal.sign() < 0;
    case 5:
      // An item with no minimum level never passes; with a minimum of 10, a balance of 10 passes
      // and 10.5 does not.
      return !min.is_zero() && bal <= min;
    case 6:
      return bal.sign() > 0;
    default:
      return true;
  }
}

// The codes differ from those of keeps_list: 5 means above zero here, which is 6 there, and 6 lets
// any closing through.
bool keeps_summary(int choice2, const decimal& closing) {
  switch (choice2) {
    case 1:
      return !closing.is_zero();
    case 2:
      return closing.is_zero();
    case 4:
      return closing.sign() < 0;
    case 5:
      return closing.sign() > 0;
    default:
      return true;
  }
}

bool free_goods_mode(table::session& s) {
  table::area* was = s.current_or_none();
  const bool y = data::setting(s, "printset", "gluto") == "Y";
  // Reading the setting can change the selected area, so the caller's is selected again; if there
  // was none, nothing is restored.
  if (was) s.select(was->alias());
  return y;
}

void stkrep1(table::session& s, runtime::context& ctx) {
  runtime::report_vars& o = ctx.report;
  const bool gluto = free_goods_mode(s);
  stk_fill fill(s);
  table::area& stk = fill.area();
  table::area& mr = data::open(s, "mr_trn");
  mr.clear_filter();
  movement_reader reader(mr);
  item_walk walk(s);
  const valuation v{kind::list, o.choice, {}, ctx.doc.tdt, gluto};
  const bool one_group = o.grp == 2;
  const std::string chosen = base::alltrim(o.grpcd);
  const bool group_wise = o.choice4 == 2;
  stkbal prn({ctx.company.org_name, ctx.doc.tdt, one_group ? o.grpnm : std::string(), o.choice,
              base::alltrim(ctx.year.org_ptr) != "L"});
  // Both passes use this one test, so the second looks up figures only for items the first asked
  // for.
  auto counted = [&](const item_entry& it) { return it.basis.code != "0000" && it.showstk != "N"; };
  // The figures of the items listed, each over its rows read once, first.
  std::vector<const item_entry*> wanted;
  for (const group_entry& g : walk.groups())
    if (!one_group || g.code == chosen)
      for (const item_entry* it : g.items)
        if (counted(*it)) wanted.push_back(it);
  const std::vector<item_figures> figures =
      item_walk::figures_of(reader, walk.items(), wanted, needs_of(v),
                            [&](const item_entry& it, std::span<const movement> rows) {
                              return chkop(it.basis, rows, v);
                            });
  // The text written on a thread of its own as the items are walked, and the
  // item rows made side by side once they all are.
  stkbal_lines lines(prn);
  struct listed_item {
    const group_entry* g;
    const item_entry* it;
    const item_figures* f;
  };
  std::vector<listed_item> listed;
  stk_rows item_rows(stk, {"iname", "rate", "stkqty", "stkval", "icode", "tag", "nick", "grpnm",
                           "rack", "unt", "rem", "hsnno", "gst"});
  for (const group_entry& g : walk.groups()) {
    if (one_group && g.code != chosen) continue;
    if (!g.code.empty()) {  // the items of no known group leave the last group as it was
      o.grpcd = g.code;
      o.grpnm = g.name;
    }
    decimal qty, val;
    for (const item_entry* it : g.items) {
      if (!counted(*it)) continue;
      // The index is the item's place in the walk, not its place in wanted.
      const item_figures& f = figures[walk.index_of(*it)];
      if (!keeps_list(o.choice2, f.ttbal, it->min)) continue;
      const decimal value_of_item = value_of(f);
      qty += f.ttbal;
      val += value_of_item;
      // These pointers lead into walk and figures, which must stay in place until append_each has
      // run.
      if (!group_wise) listed.push_back({&g, it, &f});
      if (o.choice != 1) walk.listed(*it, value_of_item);
      lines.item(g, *it, f.rt, f.ttbal, value_of_item);
    }
    // Balances that cancel, such as 5 and -5, leave the group without a row.
    if (group_wise && !qty.is_zero())
      append_stk(stk, {{"iname", value(base::padr(g.name, 34))},
                       {"stkqty", value(qty)},
                       {"stkval", value(base::round(val, 2))},
                       {"icode", value(g.code)},
                       {"tag", value("G")}});
    lines.group_done();
  }
  lines.done();
  // The values must stand in the order of the columns named for item_rows.
  item_rows.append_each(listed.size(), [&](size_t i, stk_rows::row_out& out) {
    const item_entry& it = *listed[i].it;
    const item_figures& f = *listed[i].f;
    out.values({value(it.name()), value(kept_rate(f.rt)), value(f.ttbal),
                value(row_value(f.ttbal, f.rt)), value(it.basis.code), value("I"),
                value(it.shortnm), value(listed[i].g->name), value(it.rack), value(it.unit),
                value(it.rem), value(it.hsn), value(it.igst)});
  });
  walk.store_values();
  fill.finish();
  // The text thread writes into prn, so it has to be finished before prn is saved.
  lines.wait();
  prn.save();
  s.select("stk");
}

}  // namespace vemo::stock::reports
