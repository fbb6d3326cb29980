/*
 * Adds up a period's sales by item, adjusts them by the notes and delivers the result as a cursor.
 * Notes are gathered first into a map by item code, and items into lists by group, so the later
 * walk over groups finds both without rescanning. Sums build up in memory in walking order, and a
 * row is made when an item has its first counted sale or note line. Group marks are cleared after
 * the walk, and the cursor is then filled, numbered in name order and left at its top.
 */
#include "gst/reports/itemgst.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/reports/rows.h"
#include "ledger/rows.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// New rows are built by position, so the order and number of these fields must agree with the
// braces in the row helper.
struct item_sums {
  std::string code, name;
  decimal qty, free, taxable, cgst, sgst, igst, cess, addl;
};

// A note line of the period, kept until its item is walked.
struct note_line {
  bool credit = false, within_state = false, with_cess = false;
  decimal amt, tax, qty, rate;
};

// Rounds after each posting, which keeps the running sums at two decimals. Quantities do not go
// through here because they carry three.
void add(decimal& to, const decimal& v, bool minus) {
  to = base::round(minus ? to - v : to + v, 2);
}

}  // namespace

area& create_topitem(table::session& s) {
  area& c = s.create_cursor("topitem", data::layout({{"pcode", 'C', 4},
                                                     {"it_name", 'C', 60},
                                                     {"it_qty", 'N', 12, 3},
                                                     {"it_amount", 'N', 12, 2},
                                                     {"srn", 'N', 6},
                                                     {"free", 'N', 10, 3},
                                                     {"unit", 'C', 4},
                                                     {"taxable", 'N', 12, 2},
                                                     {"cgst", 'N', 11, 2},
                                                     {"sgst", 'N', 11, 2},
                                                     {"igst", 'N', 11, 2},
                                                     {"cess", 'N', 11, 2},
                                                     {"addl", 'N', 11, 2}}));
  c.add_order({.name = "iname", .key = "it_name"});
  return c;
}

area& itemgst(table::session& s, const itemgst_request& r) {
  area& groups = data::open(s, "grp_mst");
  area& items = data::open(s, "items");
  area& lines = data::open(s, "billdata");
  // Both end dates count as inside the period.
  auto in_period = [&](const base::date& d) { return !(d < r.from) && !(r.to < d); };

  // The period's notes, by item code, read once.
  std::unordered_map<std::string, std::vector<note_line>> notes;
  if (r.notes) {
    area& heads = data::open(s, "srmst");
    area& nlines = data::open(s, "srdata");
    area& types = data::open(s, "invsetup");
    std::map<std::string, bool> state_of;  // sale type -> its sc is "S"
    types.scan([&](area& t) {
      // emplace keeps the first row when a sale type occurs twice.
      state_of.emplace(base::alltrim(t.get("sl_code").text()),
                       base::upper(base::alltrim(t.get("sc").text())) == "S");
    });
    const raw_columns nl(nlines, {"id_vr", "id_num", "id_date", "id_cancel", "id_icode", "id_amt",
                                  "id_taxamt", "id_qty", "id_rate"});
    heads.scan([&](area& h) {
      if (!in_period(h.get("im_date").day())) return;
      const std::string vr = h.get("im_vr").text();
      const decimal num = h.get("im_num").number();
      auto it = state_of.find(base::alltrim(h.get("im_sltype").text()));
      note_line base_line;
      // Any voucher kind other than "C" is added to the sales instead of taken off.
      base_line.credit = base::alltrim(vr) == "C";
      // A sale type not found in the setup counts as outside the state, so its tax goes to IGST.
      base_line.within_state = it != state_of.end() && it->second;
      // The head only says whether cess applies; the amount is worked out later from the item's
      // own rate. A table without the column gives no cess.
      base_line.with_cess = h.column("schg_amt") >= 0 && !h.get("schg_amt").number().is_zero();
      ledger::for_each_with_prefix(
          nlines, "idvrnum", vr + base::padl(num.str(0), 5), [&](uint32_t, const std::string& rec) {
            if (nl.text(rec, 0) != vr || nl.number(rec, 1) != num) return;
            // The line's own date and cancel mark are tested too, so a head inside the period does
            // not carry in a line dated outside it.
            if (!in_period(nl.day(rec, 2)) || base::alltrim(nl.text(rec, 3)) == "Y") return;
            note_line n = base_line;
            n.amt = nl.number(rec, 5);
            n.tax = nl.number(rec, 6);
            n.qty = nl.number(rec, 7);
            n.rate = nl.number(rec, 8);
            // The code is stored untrimmed, and the item walk looks it up with item_code, also
            // untrimmed. Trimming one side alone would lose matches.
            notes[nl.text(rec, 4)].push_back(n);
          });
    });
  }

  // The items by group code, each list in item-name order.
  std::unordered_map<std::string, std::vector<uint32_t>> by_group;
  // The order must be set before the scan, since the lists take their sequence from it.
  data::set_order(items, "item_desc");
  items.scan([&](area& i) { by_group[i.get("item_grpcd").text()].push_back(i.recno()); });

  const raw_columns bl(
      lines, {"id_icode", "id_date", "id_cancel", "id_taxable", "id_sgstamt", "id_cgstamt",
              "id_igstamt", "id_agstamt", "id_extcess", "id_free", "id_qty", "id_rate"});
  const bool cess_col = items.column("adl_tax") >= 0;
  std::vector<item_sums> rows;
  std::unordered_map<std::string, size_t> row_of;
  // The returned reference holds only until another row is added, because the vector may move its
  // elements; callers therefore fetch it anew for each line.
  auto row = [&](const std::string& code, const std::string& name) -> item_sums& {
    auto [it, made] = row_of.emplace(code, rows.size());
    if (made) rows.push_back({code, name, {}, {}, {}, {}, {}, {}, {}, {}});
    return rows[it->second];
  };

  data::set_order(groups, "group_name");
  std::vector<uint32_t> walked;
  std::unordered_map<std::string, bool> seen;  // a code twice in grp_mst counts once
  groups.scan([&](area& g) {
    if (r.selective && base::alltrim(g.get("grp_yn").text()) != "Y") return;
    // Noted before the group's items are looked up, so the mark of a group without items is
    // cleared as well.
    walked.push_back(g.recno());
    auto members = by_group.find(g.get("group_code").text());
    if (members == by_group.end() || !seen.emplace(members->first, true).second) return;
    for (uint32_t at : members->second) {
      items.go(at);
      const std::string code = items.get("item_code").text();
      const std::string name = items.get("item_desc").text();
      ledger::for_each_with_prefix(lines, "idicd", code, [&](uint32_t, const std::string& rec) {
        // The walk matches by prefix, so the full code is compared before period and cancel mark.
        if (bl.text(rec, 0) != code || !in_period(bl.day(rec, 1)) ||
            base::alltrim(bl.text(rec, 2)) == "Y")
          return;
        item_sums& t = row(code, name);
        add(t.taxable, bl.number(rec, 3), false);
        add(t.sgst, bl.number(rec, 4), false);
        add(t.cgst, bl.number(rec, 5), false);
        add(t.igst, bl.number(rec, 6), false);
        add(t.cess, bl.number(rec, 7), false);
        add(t.addl, bl.number(rec, 8), false);
        // Quantity sold at a zero rate joins the free quantity: 2 free plus 10 at rate 0 gives 12
        // free and nothing in qty.
        t.free += bl.number(rec, 9);
        (bl.number(rec, 11).is_zero() ? t.free : t.qty) += bl.number(rec, 10);
      });
      // An item with notes but no sales still gets a row, and credit notes can then make its
      // figures negative.
      auto n = notes.find(code);
      if (n == notes.end()) continue;
      const decimal cess_rate = cess_col ? items.get("adl_tax").number() : decimal();
      for (const note_line& l : n->second) {
        item_sums& t = row(code, name);
        const bool minus = l.credit;
        add(t.taxable, l.amt, minus);
        if (l.within_state) {
          // Four places hold half a cent exactly, so a tax of 5.01 is halved to 2.505 before
          // rounding; CGST takes the remainder and the two still make 5.01.
          const decimal half = base::round(l.tax.div(2, 4), 2);
          add(t.sgst, half, minus);
          add(t.cgst, l.tax - half, minus);
        } else {
          add(t.igst, l.tax, minus);
        }
        // A rate of 12 on an amount of 250 gives 30.00, with the sign of the note.
        if (l.with_cess) add(t.cess, base::round(l.amt * cess_rate.div(100, 10), 2), minus);
        // Follows the same rule as the sales, so a returned free item reduces free and not qty.
        decimal& q = l.rate.is_zero() ? t.free : t.qty;
        q = minus ? q - l.qty : q + l.qty;
      }
    }
  });
  // The marks of the groups reported are cleared.
  for (uint32_t at : walked) {
    // Done after the scan, so the group table is not changed while it is being walked. Groups
    // already blank are not rewritten.
    groups.go(at);
    if (!base::alltrim(groups.get("grp_yn").text()).empty())
      groups.replace("grp_yn", value(std::string()));
  }
  groups.flush();

  area& out = create_topitem(s);
  for (const item_sums& t : rows)
    out.append({{"pcode", value(t.code)},
                {"it_name", value(t.name)},
                {"it_qty", value(t.qty)},
                {"free", value(t.free)},
                {"taxable", value(t.taxable)},
                {"cgst", value(t.cgst)},
                {"sgst", value(t.sgst)},
                {"igst", value(t.igst)},
                {"cess", value(t.cess)},
                {"addl", value(t.addl)}});
  out.set_order("iname");
  long long srn = 0;
  // The numbers follow item name, not the walking order. srn is no part of the key iname, so
  // writing it does not move rows during the scan.
  out.scan([&](area& a) { a.replace("srn", value(decimal(++srn))); });
  out.go_top();
  return out;
}

}  // namespace vemo::gst
