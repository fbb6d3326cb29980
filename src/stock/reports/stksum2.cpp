/*
 * Computes opening, movement and closing figures for the wanted items in one pass over `mr_trn`,
 * then walks the groups to print them and refill `stk`. The first loop gathers items, `figures_of`
 * returns a vector parallel to `walk.items()`, and the second loop looks each item up by its place
 * there. The printout gets unrounded rates and values, while `stk` gets rounded ones. `stk_fill`
 * must exist before the first append and be finished after the last.
 */
#include "stock/reports/stksum2.h"

#include "base/text.h"
#include "data/open.h"
#include "stock/reports/movements.h"
#include "stock/reports/stkbal.h"
#include "stock/reports/walk.h"

namespace vemo::stock::reports {

using base::decimal;
using table::value;

valuation packing_valuation(int method, base::date from, base::date to) {
  valuation v{kind::summary, method, from, to, false};
  v.count_no = v.sr_rate = v.opening_at_rate4 = true;
  return v;
}

// The two parts add back to the closing exactly, since loose is taken by subtraction. A closing of
// 47 with pack 12 gives 3.9167, rounded to 3.9, so 3 cases and 11 loose; -30 gives -2 cases and -6
// loose.
cases_loose packing_cases(const decimal& closing, const decimal& pack) {
  if (pack.is_zero()) return {};
  const decimal cases(base::round(closing.div(pack, 15), 1).to_ll());
  return {cases, closing - pack * cases};
}

bool packing_keeps(int choice2, const item_figures& f) {
  switch (choice2) {
    case 1:
      return !(f.oqty.is_zero() && f.addq.is_zero() && f.saleq.is_zero());
    // Only the closing counts here: opening 5, received 10 and issued 15 is nil stock, though kind
    // 1 lists it too.
    case 2:
      return f.ttbal.is_zero();
    case 4:
      return f.ttbal.sign() < 0;
    default:
      return true;
  }
}

namespace {

struct group_sums {
  decimal op, in, inval, out, outval, closing, val, pconv, sconv;
  void add(const item_figures& f) {
    op += f.oqty;
    in += f.addq;
    inval += f.pamt;
    out += f.saleq;
    outval += f.samt;
    closing += f.ttbal;
    val += value_of(f);
    pconv += f.pconv;
    sconv += f.sconv;
  }
  bool any() const {
    // Absolute values keep a negative total from cancelling a positive one, such as closing -5
    // against received 5.
    return !(base::abs(closing) + base::abs(out) + base::abs(in) + base::abs(op)).is_zero();
  }
};

}  // namespace

void stksum2(table::session& s, runtime::context& ctx) {
  runtime::report_vars& o = ctx.report;
  stk_fill fill(s);
  table::area& stk = fill.area();
  table::area& mr = data::open(s, "mr_trn");
  mr.clear_filter();
  const item_walk walk(s);
  const valuation v = packing_valuation(o.choice, ctx.doc.fdt, ctx.doc.tdt);
  const std::string chosen = base::alltrim(o.grpcd);
  const bool groups = o.choice4 == 2;
  stkbal prn({ctx.company.org_name, ctx.doc.tdt, o.grp == 2 ? o.grpnm : std::string(), o.choice,
              base::alltrim(ctx.year.org_ptr) != "L"});
  // Group codes are trimmed when read, so `chosen` is trimmed to match. A blank choice matches the
  // closing group of unplaced items, whose code is empty.
  auto taken = [&](const group_entry& g) { return !(o.grp == 2 && g.code != chosen); };
  // The figures of the items listed, each over its rows read once, first.
  std::vector<const item_entry*> wanted;
  for (const group_entry& g : walk.groups())
    if (taken(g))
      for (const item_entry* it : g.items)
        if (it->basis.code != "0000") wanted.push_back(it);
  movement_reader reader(mr);
  const std::vector<item_figures> figures = item_walk::figures_of(
      reader, walk.items(), wanted, needs_of(v),
      [&](const item_entry& it, std::span<const movement> rows) {
        return chkop(it.basis, rows, v);
      });
  for (const group_entry& g : walk.groups()) {
    if (!taken(g)) continue;
    if (!g.code.empty()) {  // the items of no known group leave the last group as it was
      o.grpcd = g.code;
      o.grpnm = g.name;
    }
    group_sums t;
    for (const item_entry* it : g.items) {
      if (it->basis.code == "0000") continue;
      // Items left out of `wanted` have zero figures here, so this loop's skips must cover at
      // least those of the gathering loop.
      const item_figures& f = figures[walk.index_of(*it)];
      if (!packing_keeps(o.choice2, f)) continue;
      prn.item(g.name, it->name(), f.rt, f.ttbal, value_of(f), it->basis.code);
      if (groups) {
        t.add(f);
        continue;
      }
      // Rounding the rate first lets a reader of the row get `stkval` back from `stkqty` times
      // `rate`.
      const decimal rate = base::round(f.rt, 2);
      const cases_loose cl = packing_cases(f.ttbal, it->basis.pack);
      append_stk(stk, {{"iname", value(it->name())},
                       {"rate", value(rate)},
                       {"stkqty", value(f.ttbal)},
                       {"stkval", value(base::round(f.ttbal * rate, 2))},
                       {"stkcase", value(cl.cases)},
                       {"icode", value(it->basis.code)},
                       {"tag", value("I")},
                       {"nick", value(it->shortnm.substr(0, 12))},
                       {"opqty", value(f.oqty)},
                       {"purqty", value(f.addq)},
                       {"purval", value(f.pamt)},
                       {"saleqty", value(f.saleq)},
                       {"saleval", value(f.samt)},
                       {"purconv", value(f.pconv)},
                       {"saleconv", value(f.sconv)},
                       {"loose", value(cl.loose)},
                       {"packing", value(it->basis.pack)}});
    }
    if (groups && t.any())
      append_stk(stk, {{"iname", value(g.name)},
                       {"stkqty", value(t.closing)},
                       {"stkval", value(base::round(t.val, 2))},
                       {"icode", value(g.code)},
                       {"tag", value("G")},
                       {"opqty", value(t.op)},
                       {"purqty", value(t.in)},
                       {"purval", value(t.inval)},
                       {"saleqty", value(t.out)},
                       {"saleval", value(t.outval)},
                       {"purconv", value(t.pconv)},
                       {"saleconv", value(t.sconv)}});
    prn.group_done();
  }
  prn.save();
  // Called outright so that a failure to build the orders reaches the caller; the destructor would
  // swallow it.
  fill.finish();
  s.select("stk");
}

}  // namespace vemo::stock::reports
