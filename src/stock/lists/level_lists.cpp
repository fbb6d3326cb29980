/*
 * Compares stock with time and with a minimum: stkmon carries each item's stock through twelve
 * month ends, and minstk lists the items that fall short on a date. Both make their cursor anew,
 * then read each item's stock rows along mrticdt, starting from the item's opening quantity. They
 * treat rows differently: stkmon skips undated rows and reads the mark in either case, while
 * minstk counts undated rows and takes the mark as stored.
 */
#include "stock/lists/level_lists.h"

#include <cctype>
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

area& fresh(table::session& s, const char* alias, const std::vector<data::column>& cols) {
  if (s.find(alias)) s.close(alias);
  return s.create_cursor(alias, data::layout(cols));
}

period_lines stock_rows(table::session& s) {
  return period_lines(data::open(s, "mr_trn"), {"mrt_io", "mrt_qty", "mrt_date"}, "mrticdt",
                      "mrt_date");
}

}  // namespace

table::area& stkmon(table::session& s, const std::string& grpcd) {
  // The serial is wider than N(4): a list of more than 9,999 items still numbers them.
  std::vector<data::column> cols = {{"sr", 'N', 6}, {"item", 'C', 35}};
  for (const char* m : month_columns) cols.push_back({m, 'N', 12, 3});
  cols.push_back({"ttmon", 'N', 13, 2});
  area& out = fresh(s, "tmp", cols);
  const std::string group = base::alltrim(grpcd);
  period_lines rows = stock_rows(s);
  long long sr = 0;
  // The month of each day met, by its day number (the days of a year each have a
  // place of their own).
  struct day_month {
    long jdn = 0;
    int month = 0;
  };
  // With 512 slots, days less than 512 apart don't share one. A clash does no harm, because the
  // stored day number is compared before the month is used.
  std::vector<day_month> months(512);
  auto month_of = [&](date d) {
    day_month& m = months[static_cast<size_t>(d.jdn()) % months.size()];
    if (m.jdn != d.jdn()) m = {d.jdn(), d.month()};
    return m.month;
  };
  for (const item_row& it : items_by_name(s)) {
    if (it.showstk == "N" || (!group.empty() && it.grpcd != group)) continue;
    // Indexed 1 to 12, with place 0 unused. Rows of the same month in different years add up
    // together.
    decimal moved[13];  // by month number
    rows.of_item(it.code, {}, {}, [&](const line& l) {
      const date d = l.date;
      if (d.empty()) return;
      const char io = static_cast<char>(std::toupper(static_cast<unsigned char>(l.first(0))));
      if (io == 'I')
        moved[month_of(d)] += l.number(1);
      else if (io == 'O')
        moved[month_of(d)] -= l.number(1);
    });
    decimal run = it.oqty;
    decimal at[12];
    bool any = false;
    for (int i = 0; i < 12; ++i) {
      // Turns the April-first place into a month number: 0 gives 4, 8 gives 12, 9 gives 1 and 11
      // gives 3.
      run += moved[(i + 3) % 12 + 1];
      at[i] = run;
      // One month end other than zero keeps the item: 10 in during April and 10 out in May shows
      // 10, then zeros.
      any = any || !run.is_zero();
    }
    if (!any) continue;
    table::changes row = {{"sr", value(decimal(++sr))}, {"item", value(it.desc.substr(0, 35))}};
    for (int i = 0; i < 12; ++i) row.push_back({month_columns[i], value(at[i])});
    out.append(row);
  }
  out.go_top();
  return out;
}

table::area& minstk(table::session& s, base::date dt1, const std::string& grpcd) {
  area& out = fresh(s, "tmpcomm",
                    {{"srn", 'N', 5},
                     {"icode", 'C', 4},
                     {"iname", 'C', 60},
                     {"minlvel", 'N', 10, 3},
                     {"instk", 'N', 11, 3},
                     {"shortqty", 'N', 10, 3}});
  const std::string group = base::alltrim(grpcd);
  period_lines rows = stock_rows(s);
  long long srn = 0;
  for (const item_row& it : items_by_name(s)) {
    if (!group.empty() && it.grpcd != group) continue;
    // A zero minimum means that no level is set, so even negative stock is not reported for such
    // an item.
    if (it.hide == "Y" || it.min.is_zero()) continue;
    decimal stk = it.oqty;
    rows.of_item(it.code, {}, dt1, [&](const line& l) {
      const std::string io = l.text(0);
      if (io == "I")
        stk += l.number(1);
      else if (io == "O")
        stk -= l.number(1);
    });
    // Stock equal to the minimum is not short: with a minimum of 10, a stock of 7.5 is listed as
    // 2.5 short and a stock of 10 is not.
    if (!(stk < it.min)) continue;
    out.append({{"srn", value(decimal(++srn))},
                {"icode", value(it.code)},
                {"iname", value(it.desc)},
                {"minlvel", value(it.min)},
                {"instk", value(stk)},
                {"shortqty", value(it.min - stk)}});
  }
  out.go_top();
  return out;
}

}  // namespace vemo::stock::lists
