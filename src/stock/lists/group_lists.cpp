/*
 * Builds the group-wise lists by walking the groups, then each group's items, then each item's
 * lines through a period_lines reader, and appending the results to a cursor. Items are loaded
 * once and indexed by group; the index is built over the `items` vector, which is kept alive
 * beside it. Each function leaves its cursor on the first row and returns it, still owned by the
 * session. The two tmpstk lists share one alias, so running either replaces the rows of the other.
 */
#include "stock/lists/group_lists.h"

#include <map>
#include <utility>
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

// An item's stock rows as these lists read them.
struct stock_rows {
  period_lines run;
  // Callers read these columns by place: 0 direction, 1 quantity, 2 date, 3 rate, 4 number. A
  // change of order here must be made in stock_on and in stkgpit's callback too.
  explicit stock_rows(table::session& s)
      : run(data::open(s, "mr_trn"), {"mrt_io", "mrt_qty", "mrt_date", "mrt_rate", "mrt_num"},
            "mrticdt", "mrt_date") {}
  // item_oqty + inward - outward of the rows dated on or before `dt`; `io`
  // decides a row's direction by its mrt_io as stored.
  template <class Each>
  decimal stock_on(const item_row& it, date dt, Each&& each) {
    decimal q = it.oqty;
    // Both bounds stay open so that `each` sees the rows after `dt` as well; only the sum stops at
    // the date. With an opening of 10, an "I" of 5 and an "O" of 3 by the date and an "I" of 4
    // after it, the result is 12. A row without a date is counted.
    run.of_item(it.code, {}, {}, [&](const line& l) {
      each(l);
      const date d = l.day(2);
      if (!d.empty() && dt < d) return;
      // Whatever is not exactly "I" takes off, a blank mark included.
      if (l.text(0) == "I")
        q += l.number(1);
      else
        q -= l.number(1);
    });
    return q;
  }
};

}  // namespace

// An open tmpstk is emptied and used again when it has, or lacks, the mrp column as asked;
// otherwise it is closed and made anew, because the two lists need different columns.
table::area& create_tmpstk(table::session& s, bool with_mrp) {
  std::vector<data::column> cols = {
      {"srn", 'N', 5},         {"icode", 'C', 4},  {"short_code", 'C', 10}, {"size", 'C', 10},
      {"iname", 'C', 50},      {"stkqty", 'N', 12, 3}};
  if (with_mrp) cols.push_back({"mrp", 'N', 10, 2});
  for (data::column c : std::vector<data::column>{{"rate", 'N', 10, 2},
                                                  {"stkval", 'N', 13, 2},
                                                  {"discrt", 'N', 5, 2},
                                                  {"stkamt", 'N', 13, 2},
                                                  {"grpcd", 'C', 4},
                                                  {"grpnm", 'C', 40}})
    cols.push_back(c);
  if (area* a = s.find("tmpstk")) {
    const bool has_mrp = a->column("mrp") >= 0;
    if (has_mrp == with_mrp) {
      a->zap();
      return *a;
    }
    s.close("tmpstk");
  }
  return s.create_cursor("tmpstk", data::layout(cols));
}

table::area& stkgpit(table::session& s, const stkgpit_request& r) {
  area& out = create_tmpstk(s, false);
  const std::vector<item_row> items = items_by_name(s);
  const items_by_group groups(items);
  stock_rows rows(s);
  for (const group_row& g : groups_chosen(s, r.grpcd)) {
    long long srn = 0;
    for (const item_row* it : groups.by_code(g.code)) {
      // The last inward row with a rate, in date and number order, over every
      // row of the item (after the date too).
      std::pair<std::string, long> last_at{"", -1};
      decimal last = it->rate4;
      const decimal qty = rows.stock_on(*it, r.dt, [&](const line& l) {
        // Rows without a rate must not replace an earlier real one, and the other valuations don't
        // need the search at all.
        if (r.choice2 != 4 || l.text(0) != "I" || l.number(3).is_zero()) return;
        const date d = l.day(2);
        std::pair<std::string, long> at{d.empty() ? std::string() : d.ymd(),
                                        static_cast<long>(l.number(4).to_ll())};
        // Pairs compare by date text, then number: ("20240405", 7) beats ("20240405", 3) and
        // ("20240331", 12). On a full tie the row read later wins, and an undated row sorts before
        // every dated one.
        if (last_at.second < 0 || !(at < last_at)) {
          last_at = at;
          last = l.number(3);
        }
      });
      // Skipped before the serial is raised, so the numbers within a group have no gaps. Negative
      // stock is kept.
      if (qty.is_zero()) continue;
      // Rate1 stands for choice 1 and for any value outside 2 to 4.
      decimal rate = it->rate;
      if (r.choice2 == 2) rate = it->rate2;
      if (r.choice2 == 3) rate = it->mrp;
      if (r.choice2 == 4) rate = last;
      const decimal val = base::round(qty * rate, 2);
      // The discount is rounded to a whole number, the value to 2 decimals: 12.5 at 40.30 gives
      // 503.75, 5 percent of it is 25.1875, so 25 comes off and stkamt is 478.75.
      const decimal disc = base::round((val * g.disc).div(decimal(100), 8), 0);
      out.append({{"srn", value(decimal(++srn))},
                  {"icode", value(it->code)},
                  {"short_code", value(it->shortnm.substr(0, 10))},
                  {"size", value(it->size)},
                  {"iname", value(it->desc)},
                  {"stkqty", value(qty)},
                  {"rate", value(rate)},
                  {"stkval", value(val)},
                  {"discrt", value(g.disc)},
                  {"stkamt", value(val - disc)},
                  {"grpcd", value(g.code)},
                  {"grpnm", value(g.name)}});
    }
  }
  out.go_top();
  return out;
}

table::area& stkgpit1(table::session& s, const stkgpit1_request& r) {
  area& out = create_tmpstk(s, true);
  const std::vector<item_row> items = items_by_name(s);
  const items_by_group groups(items);
  // One list serves both tables, so a place means the same in the two callbacks: 0 cancel mark, 1
  // MRP, 2 quantity, 3 taxable, 4 amount, 5 kind of note.
  const std::vector<std::string> cols = {"id_cancel", "id_mrp", "id_qty", "id_taxable", "id_amt",
                                         "id_vr"};
  period_lines sales(data::open(s, "billdata"), cols), notes(data::open(s, "srdata"), cols);
  struct row {
    long long srn;
    std::string code, desc, size;
    decimal mrp, qty, amt;
  };
  for (const group_row& g : groups_chosen(s, r.grpcd)) {
    long long srn = 0;
    std::vector<row> made;
    for (const item_row* it : groups.by_code(g.code)) {
      // Holds places in `made` rather than pointers, since push_back may move the rows. For the
      // same reason a reference from row_of is good only until the next call.
      std::map<decimal, size_t> of_mrp;  // this item's rows by MRP
      auto row_of = [&](const decimal& mrp) -> row& {
        auto at = of_mrp.find(mrp);
        if (at != of_mrp.end()) return made[at->second];
        of_mrp.emplace(mrp, made.size());
        made.push_back({++srn, it->code, it->desc, it->size, mrp, {}, {}});
        return made.back();
      };
      sales.of_item(it->code, r.dt, r.dt1, [&](const line& l) {
        // Tested before row_of, so that a cancelled line doesn't leave an empty row for its MRP.
        if (l.text(0) == "Y") return;
        row& w = row_of(l.number(1));
        w.qty += l.number(2);
        const decimal taxable = l.number(3);
        // The taxable value is preferred; the line's amount stands in where it is zero.
        w.amt += taxable.is_zero() ? l.number(4) : taxable;
      });
      notes.of_item(it->code, r.dt, r.dt1, [&](const line& l) {
        if (l.text(0) == "Y") return;
        row& w = row_of(l.number(1));
        // Only kind "C" takes off. Sales of 5 with a credit note for 2 at the same MRP leave 3; a
        // note at an MRP not sold in the period makes a row of its own, with negative figures.
        if (l.text(5) == "C") {
          w.qty -= l.number(2);
          w.amt -= l.number(4);
        } else {
          w.qty += l.number(2);
          w.amt += l.number(4);
        }
      });
    }
    for (const row& w : made) {
      // A net quantity of zero gets rate zero instead of a division by zero, and its row is still
      // written. Since the rate is cut to 2 decimals, stkval can differ from stkamt: 1000 for 3
      // pieces gives 333.33 and 999.99.
      const decimal rate = w.qty.is_zero() ? decimal() : w.amt.div(w.qty, 2);
      out.append({{"srn", value(decimal(w.srn))},
                  {"icode", value(w.code)},
                  {"size", value(w.size)},
                  {"iname", value(w.desc)},
                  {"stkqty", value(w.qty)},
                  {"mrp", value(w.mrp)},
                  {"rate", value(rate)},
                  {"stkval", value(base::round(rate * w.qty, 2))},
                  {"stkamt", value(w.amt)},
                  {"grpcd", value(g.code)},
                  {"grpnm", value(g.name)}});
    }
  }
  out.go_top();
  return out;
}

table::area& grpmlstk(table::session& s, base::date dt1) {
  if (s.find("tmpml")) s.close("tmpml");
  std::vector<data::column> cols = {{"srn", 'N', 5}, {"grpcd", 'C', 4}, {"grpnm", 'C', 50}};
  for (int i = 1; i <= 8; ++i) cols.push_back({"col" + std::to_string(i), 'N', 11, 3});
  area& out = s.create_cursor("tmpml", data::layout(cols));
  const std::vector<item_row> items = items_by_name(s);
  const items_by_group groups(items);
  stock_rows rows(s);
  long long srn = 0;
  for (const group_row& g : groups_by_name(s)) {
    bool made = false;
    decimal col[8];
    for (const item_row* it : groups.of(g.code)) {
      if (it->exl_col.empty()) continue;
      const decimal qty = rows.stock_on(*it, dt1, [](const line&) {});
      // Set before the column is looked at, so an item with an exl_col such as "9" still gives its
      // group a row, though its quantity goes nowhere.
      made = true;
      const std::string& c = it->exl_col;
      // The digit picks the place: "3" adds to col[2], which is written as col3. The length test
      // keeps values such as "12" out of column 1.
      if (c.size() == 1 && c[0] >= '1' && c[0] <= '8') col[c[0] - '1'] += qty;
    }
    if (!made) continue;
    table::changes row = {{"srn", value(decimal(++srn))},
                          {"grpcd", value(g.code)},
                          {"grpnm", value(g.name)}};
    for (int i = 0; i < 8; ++i) row.push_back({"col" + std::to_string(i + 1), value(col[i])});
    out.append(row);
  }
  out.go_top();
  return out;
}

}  // namespace vemo::stock::lists
