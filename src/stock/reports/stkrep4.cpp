/*
 * Builds the item ledger as rows of a cursor and adds up its totals on the way. mark_item sets the
 * marks that stkrep4 reads when chosen items are wanted, so it has to run first; stkrep4 then
 * clears the marks of the items it lists. totals_of works the same totals out again from a cursor
 * already built, and names_voucher tells from a row's voucher columns whether there is a voucher
 * behind it.
 */
#include "stock/reports/stkrep4.h"

#include <unordered_set>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "stock/reports/movements.h"
#include "table/record_hold.h"

namespace vemo::stock::reports {

using base::decimal;
using table::area;
using table::value;

table::structure tmprep2_layout() {
  return data::layout({{"icode", 'C', 4},
                       {"iname", 'C', 50},
                       {"date", 'D'},
                       {"desc", 'C', 150},
                       {"rate", 'N', 10, 2},
                       {"purqty", 'N', 12, 3},
                       {"puramt", 'N', 12, 2},
                       {"saleqty", 'N', 12, 3},
                       {"saleamt", 'N', 12, 2},
                       {"balqty", 'N', 12, 3},
                       {"vno", 'N', 6},
                       {"vdt", 'D'},
                       {"vtyp", 'C', 2},
                       {"vvr", 'C', 1}});
}

// Goes by record number and skips deleted rows, then puts the cursor back on the row it was on.
ledger_totals totals_of(area& lgr) {
  ledger_totals t;
  table::place_kept kept(lgr);
  for (uint32_t r = 1, n = lgr.reccount(); r <= n; ++r) {
    lgr.go(r);
    if (lgr.deleted()) continue;
    t.purqty += lgr.number("purqty");
    t.puramt += lgr.number("puramt");
    t.saleqty += lgr.number("saleqty");
    t.saleamt += lgr.number("saleamt");
  }
  return t;
}

bool mark_item(table::session& s, std::string_view code) {
  // The caller's current area is noted before items is opened and selected again at the end, so
  // marking does not move the caller elsewhere.
  table::area* was = s.current_or_none();
  const std::string back = was ? was->alias() : std::string();
  area& items = data::open(s, "items");
  items.clear_filter();
  bool found = false;
  if (items.column("it_sel") >= 0) {
    table::place_kept kept(items);
    const std::string want = base::alltrim(code);
    // Stops at the first undeleted row with the code; a second row with the same code stays
    // unmarked.
    for (uint32_t r = 1, n = items.reccount(); r <= n && !found; ++r) {
      items.go(r);
      if (items.deleted() || base::alltrim(items.text("item_code")) != want) continue;
      const table::record_hold held(items, r);
      // Goes to the row again once it is held, before writing to it.
      items.go(r);
      items.replace("it_sel", value("Y"));
      found = true;
    }
  }
  if (!back.empty()) s.select(back);
  return found;
}

// For example, vno 12 with "SR" and a blank vvr gives false, the same with any other vvr gives
// true, and vno 0 always gives false.
bool names_voucher(long vno, std::string_view vtyp, std::string_view vvr) {
  if (vno == 0) return false;
  return !(base::alltrim(vtyp) == "SR" && base::alltrim(vvr).empty());
}

namespace {

std::string text(const area& a, int col) {
  if (col < 0) return {};
  const value v = a.get(static_cast<size_t>(col));
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal number(const area& a, int col) {
  if (col < 0) return {};
  const value v = a.get(static_cast<size_t>(col));
  return v.type() == value::kind::number ? v.number() : decimal();
}

struct taken {
  uint32_t recno;
  std::string code, name, size;
  decimal oqty, opval;
};

}  // namespace

ledger_totals stkrep4(table::session& s, runtime::context& ctx) {
  const base::date from = ctx.doc.fdt, to = ctx.doc.tdt;
  area* act = s.find("actmst");
  if (!act) act = &data::open(s, "actmst");
  // The account names, for telling below whether a line description adds anything to the
  // narration.
  std::unordered_set<std::string> accounts;
  {
    table::place_kept kept(*act);
    const int nm = act->column("am_name");
    for (uint32_t r = 1, n = act->reccount(); r <= n; ++r) {
      act->go(r);
      if (!act->deleted()) accounts.insert(text(*act, nm));
    }
  }
  area& items = data::open(s, "items");
  area& mr = data::open(s, "mr_trn");
  mr.clear_filter();
  std::string group;
  if (ctx.report.choice1 == 2) {
    area& grp = data::open(s, "grp_mst");
    // With no current group row the group is blank, and only items with a blank group are taken.
    group = grp.eof() ? std::string() : base::alltrim(grp.text("group_code"));
  }
  items.clear_filter();
  data::set_order(items, "item_desc");
  const int code = items.column("item_code"), desc = items.column("item_desc"),
            size = items.column("item_size"), grpcd = items.column("item_grpcd"),
            oqty = items.column("item_oqty"), opval = items.column("item_opval"),
            sel = items.column("it_sel");
  std::vector<taken> list;
  // The items are copied out before the ledger is built, because the loop below moves and writes
  // items when it clears the marks.
  items.scan([&](area& a) {
    if (ctx.report.choice1 == 2 && text(a, grpcd) != group) return;
    // If items has no it_sel column the mark reads as empty, so a chosen-items ledger comes out
    // with no rows.
    if (ctx.report.choice2 == 2 && text(a, sel) != "Y") return;
    list.push_back({a.recno(), text(a, code), text(a, desc), text(a, size), number(a, oqty),
                    number(a, opval)});
  });

  area& out = s.create_cursor("tmprep2", tmprep2_layout());
  ledger_totals t;
  for (const taken& it : list) {
    const std::vector<movement> rows = item_movements(mr, it.code, key::stock_date, true);
    decimal qty = it.oqty, val = it.oqty.is_zero() ? decimal() : it.opval;
    for (const movement& m : rows) {
      // This pass takes only the rows before the period. An opening of 10 worth 500, a receipt of
      // 5 for 300 and an issue of 3 for 210 give 12 worth 590.
      if (m.no || m.stkdt >= from) continue;
      qty = m.inward ? qty + m.qty : qty - m.qty;
      val = m.inward ? val + m.amt : val - m.amt;
    }
    // An opening of -4 is stored as saleqty 4 with balqty -4, so purchases less sales still come
    // to the closing balance.
    const bool plus = qty.sign() > 0;
    out.append({{"icode", value(it.code)},
                {"iname", value(it.name + "  " + it.size)},
                {"date", value(from)},
                {"desc", value("OPENING BALANCE")},
                {"puramt", value(val)},
                {"purqty", value(plus ? qty : decimal())},
                {"saleqty", value(plus ? decimal() : -qty)},
                {"balqty", value(qty)}});
    t.purqty += plus ? qty : decimal();
    t.saleqty += plus ? decimal() : -qty;
    // The opening value goes to the purchase side whatever its sign, in the row and in the total
    // alike.
    t.puramt += val;
    decimal bal = qty;
    for (const movement& m : rows) {
      // The second pass over the same rows carries the balance on from the opening, so it depends
      // on the date order in which the rows come.
      if (m.no || m.stkdt < from || m.stkdt > to) continue;
      bal = m.inward ? bal + m.qty : bal - m.qty;
      std::string particulars = m.nart;
      if (!accounts.count(m.idesc)) particulars = base::padr(m.nart + " " + m.idesc, 150);
      out.append({{"icode", value(it.code)},
                  {"iname", value(it.name)},
                  {"date", value(m.stkdt)},
                  {"desc", value(particulars)},
                  {"rate", value(m.rate)},
                  {std::string(m.inward ? "purqty" : "saleqty"), value(m.qty)},
                  {std::string(m.inward ? "puramt" : "saleamt"), value(m.amt)},
                  {"balqty", value(bal)},
                  {"vno", value(static_cast<long long>(m.num))},
                  {"vdt", value(m.date)},
                  {"vtyp", value(m.type)},
                  {"vvr", value(m.vr)}});
      (m.inward ? t.purqty : t.saleqty) += m.qty;
      (m.inward ? t.puramt : t.saleamt) += m.amt;
    }
    // Done after the item's rows are written and whether or not chosen items were asked for. The
    // row is written only if it has a mark, and the place in items is restored.
    if (sel >= 0) {
      table::place_kept kept(items);
      const table::record_hold held(items, it.recno);
      items.go(it.recno);
      if (!text(items, sel).empty()) items.replace(static_cast<size_t>(sel), value(""));
    }
  }
  out.go_top();
  s.select("tmprep2");
  return t;
}

}  // namespace vemo::stock::reports
