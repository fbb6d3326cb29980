/*
 * Fills the stock cursor with item, group or HSN rows and writes the matching printed summary. The
 * work goes in two passes over the same groups: the first picks the items and works out their
 * figures in one go, the second values, prints and collects them. Group and HSN rows are written
 * during the second pass, item rows after it. The closing steps then store the item values, finish
 * the cursor and save the text once its thread is through.
 */
#include "stock/reports/stksum.h"

#include <map>

#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "stock/reports/movements.h"
#include "stock/reports/stkbal.h"
#include "stock/reports/stkrep1.h"
#include "stock/reports/walk.h"

namespace vemo::stock::reports {

using table::value;

namespace {

// The running sums of one group. The value is passed in beside the figures, unrounded, and is
// rounded only when the group row is written.
struct totals {
  decimal op, in, inval, out, outval, closing, val;
  void add(const item_figures& f, const decimal& v) {
    op += f.oqty;
    in += f.addq;
    inval += f.pamt;
    out += f.saleq;
    outval += f.samt;
    closing += f.ttbal;
    val += v;
  }
  // Looks at quantities alone: a group whose four sums are all zero gets no row, even if it has
  // values.
  bool any() const { return !(op.is_zero() && in.is_zero() && out.is_zero() && closing.is_zero()); }
};

}  // namespace

void stksum(table::session& s, runtime::context& ctx) {
  runtime::report_vars& o = ctx.report;
  const bool gluto = free_goods_mode(s);
  stk_fill fill(s);
  table::area& stk = fill.area();
  table::area& mr = data::open(s, "mr_trn");
  mr.clear_filter();
  movement_reader reader(mr);
  o.hdrcap = method_heading(o.choice);
  item_walk walk(s);
  const valuation v{kind::summary, o.choice, ctx.doc.fdt, ctx.doc.tdt, gluto};
  const bool fifo = o.choice == 6;
  const std::string chosen = base::alltrim(o.grpcd);
  // Any choice4 other than 2 or 3 counts as item rows.
  const int kind_of = o.choice4 == 2 ? 2 : o.choice4 == 3 ? 3 : 1;
  stkbal prn({ctx.company.org_name, ctx.doc.tdt, chosen.empty() ? std::string() : o.grpnm, o.choice,
              base::alltrim(ctx.year.org_ptr) != "L"});
  // HSN rows by their code, in the order first met.
  std::map<std::string, uint32_t> hsn_rows;
  std::map<uint32_t, decimal> hsn_value;  // unrounded, by row
  auto taken = [&](const group_entry& g) {
    if (!chosen.empty() && g.code != chosen) return false;
    // Group-wise with grp 2, a blank grpcd takes no group at all, not even one whose own code is
    // blank.
    if (kind_of == 2 && o.grp == 2 && chosen.empty()) return false;
    return !(kind_of == 2 && o.grp == 2 && g.code != chosen);
  };
  auto counted = [](const item_entry& it) {
    return it.showstk != "N" && it.desc.rfind("a.", 0) != 0;
  };
  // The figures of the items listed, each over its rows read once, first; under
  // FIFO with the FIFO rate of each item kept that has stock left.
  std::vector<const item_entry*> wanted;
  // These tests must stay the same as in the second pass, which reads the figures of the items
  // gathered here and nothing else.
  for (const group_entry& g : walk.groups())
    if (taken(g))
      for (const item_entry* it : g.items)
        if (counted(*it)) wanted.push_back(it);
  // One slot per item of the walk, under the same index as the figures, sized beforehand so that
  // the callback just fills in its own.
  std::vector<decimal> fifo_rt(walk.items().size());
  const std::vector<item_figures> figures = item_walk::figures_of(
      reader, walk.items(), wanted, needs_of(v),
      [&](const item_entry& it, std::span<const movement> rows) {
        item_figures f = chkop(it.basis, rows, v);
        // The rate is worked out here because the item's movements are at hand only during this
        // call. Items with no stock left or not kept by choice2 are spared the work.
        if (fifo && !f.ttbal.is_zero() && keeps_summary(o.choice2, f.ttbal))
          fifo_rt[walk.index_of(it)] = fifo_rate(it.basis, rows, v.from, v.to);
        return f;
      });
  // The text written on a thread of its own as the items are walked, and the
  // item rows made side by side once they all are.
  stkbal_lines lines(prn);
  struct listed_item {
    const item_entry* it;
    const item_figures* f;
    decimal rt;
  };
  std::vector<listed_item> listed;
  // The order of these columns is the order of the values given for each item row at the end;
  // change both together.
  stk_rows item_rows(stk, {"iname", "unt", "rate", "stkqty", "stkval", "icode", "tag", "nick",
                           "opqty", "purqty", "purval", "saleqty", "saleval", "purconv",
                           "saleconv", "hsnnm", "gstrt", "rem", "itmgrp"});
  for (const group_entry& g : walk.groups()) {
    if (!taken(g)) continue;
    totals t;
    for (const item_entry* it : g.items) {
      if (!counted(*it)) continue;
      // A copy, since the FIFO rate put into it must not touch the shared figures. The item row
      // gets that rate through `rt` instead.
      item_figures f = figures[walk.index_of(*it)];
      if (!keeps_summary(o.choice2, f.ttbal)) continue;
      if (fifo && !f.ttbal.is_zero()) f.rt = fifo_rt[walk.index_of(*it)];
      const decimal val = value_of(f);
      // Comes before the test for items without movement, so an item left out of the rows under
      // "Both" still has its value stored. Method 1 stores none.
      if (o.choice != 1) walk.listed(*it, val);
      if (kind_of == 1 && o.choice2 == 3 && f.oqty.is_zero() && f.addq.is_zero() &&
          f.saleq.is_zero())
        continue;
      lines.item(g, *it, f.rt, f.ttbal, val);
      if (kind_of == 1) {
        // Keeps pointers into the walk and the figures, so both must stay as they are until the
        // item rows are written.
        listed.push_back({it, &figures[walk.index_of(*it)], f.rt});
      } else if (kind_of == 3) {
        // The map lives across groups, so items of different groups with the same HSN code add to
        // one row.
        auto at = hsn_rows.find(it->hsn);
        if (at == hsn_rows.end()) {
          append_stk(stk, {{"iname", value(it->hsn)},
                           {"icode", value(it->hsn.substr(0, 4))},
                           {"tag", value("H")},
                           {"hsnnm", value(it->hsn)}});
          at = hsn_rows.emplace(it->hsn, stk.recno()).first;
        }
        // The row is looked up again for each item, as the cursor may stand on another HSN's row.
        stk.go(at->second);
        auto add = [&](const char* col, const decimal& x) {
          if (stk.column(col) >= 0) stk.replace(col, value(stk.number(col) + x));
        };
        add("stkqty", f.ttbal);
        add("opqty", f.oqty);
        add("purqty", f.addq);
        add("purval", f.pamt);
        add("saleqty", f.saleq);
        add("saleval", f.samt);
        add("purconv", f.pconv);
        add("saleconv", f.sconv);
        // The value as the sum of the unrounded products: kept apart, stored rounded.
        hsn_value[at->second] += val;
        // Two values of 10.004 give 20.008, stored as 20.01; adding to the stored figure would
        // give 20.00. Unit, tax rate and remark are those of the last item added.
        stk.replace(ledger::known(stk, {{"stkval", value(base::round(hsn_value[at->second], 2))},
                                        {"unt", value(it->unit)},
                                        {"gstrt", value(it->igst)},
                                        {"rem", value(it->rem)}}));
      } else {
        t.add(f, val);
      }
    }
    if (kind_of == 2 && t.any())
      append_stk(stk, {{"iname", value(g.name)},
                       {"stkqty", value(t.closing)},
                       {"stkval", value(base::round(t.val, 2))},
                       {"icode", value(g.code)},
                       {"tag", value("G")},
                       {"opqty", value(t.op)},
                       {"purqty", value(t.in)},
                       {"purval", value(t.inval)},
                       {"saleqty", value(t.out)},
                       {"saleval", value(t.outval)}});
    lines.group_done();
  }
  lines.done();
  // Row i is made from listed[i] alone. For group and HSN rows the list is empty and nothing is
  // added.
  item_rows.append_each(listed.size(), [&](size_t i, stk_rows::row_out& out) {
    const listed_item& l = listed[i];
    const item_entry& it = *l.it;
    const item_figures& f = *l.f;
    // The value is worked out from the rate itself, not from the one kept_rate prepares for the
    // rate column.
    out.values({value(it.name()), value(it.unit), value(kept_rate(l.rt)), value(f.ttbal),
                value(row_value(f.ttbal, l.rt)), value(it.basis.code), value("I"),
                value(it.shortnm), value(f.oqty), value(f.addq), value(f.pamt), value(f.saleq),
                value(f.samt), value(f.pconv), value(f.sconv), value(it.hsn), value(it.igst),
                value(it.rem), value(it.grpnm)});
  });
  walk.store_values();
  fill.finish();
  // The text is written on another thread, so saving before this wait could leave lines out of the
  // file.
  lines.wait();
  prn.save();
  s.select("stk");
}

}  // namespace vemo::stock::reports
