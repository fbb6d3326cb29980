/*
 * Builds the month-wise balance list for the accounts of one nature, gives the date range behind a
 * cell, and puts the list into a cursor. fill_tmpexp writes the rows as given, so their order and
 * numbers must be settled in act_mon_rows. Month slots run from April as 0 to March as 11
 * throughout. act_mon_rows moves actmst and cell_range moves vou_trn, and neither is put back.
 */
#include "ledger/books/act_mon.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/account_legs.h"
#include "ledger/rows.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padr;
using base::rtrim;

std::vector<month_row> act_mon_rows(table::session& s, std::string_view am_type) {
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  std::vector<month_row> out;
  const std::string nature = padr(alltrim(am_type), 4);
  if (alltrim(am_type).empty()) return out;
  const bool sales = alltrim(am_type) == sales_nature;
  std::vector<uint32_t> rows;
  // The walk along the tag only gathers record numbers; moving actmst and reading legs wait until
  // it is over.
  for_each_with_prefix(act, "act_type", nature,
                       [&](uint32_t r, const std::string&) { rows.push_back(r); });
  for (uint32_t r : rows) {
    act.go(r);
    if (act.deleted()) continue;
    month_row m;
    m.code = padr(rtrim(act.get("am_code").text()), 4);
    m.actname = padr(rtrim(act.get("am_name").text()), 40).substr(0, 40);
    m.town = alltrim(act.get("am_town").text());
    m.op_bal = act.get("am_obal").number();
    m.total = m.op_bal;
    each_leg(vou, m.code, [&](const account_leg& g) {
      if (g.closing || g.date.empty()) return;
      // Adds when exactly one of debit and sales holds: a credit of 100 is +100 for a sales
      // account and -100 for any other.
      const decimal signed_amt = g.debit != sales ? g.amt : -g.amt;
      // April (4) gives slot 0, January (1) slot 9 and March (3) slot 11. The year plays no part
      // in the slot.
      m.months[static_cast<size_t>((g.date.month() + 8) % 12)] += signed_amt;
      m.total += signed_amt;
    });
    auto abs = [](const decimal& x) { return x.sign() < 0 ? -x : x; };
    decimal weight = abs(m.op_bal);
    // Absolute values, so that +100 in one month and -100 in another do not cancel out and drop
    // the account.
    for (const decimal& x : m.months) weight += abs(x);
    if (weight.is_zero()) continue;
    out.push_back(std::move(m));
  }
  std::stable_sort(out.begin(), out.end(), [](const month_row& a, const month_row& b) {
    // Names are already padded to 40, so the town decides only between equal names.
    return a.actname + padr(a.town, 25) < b.actname + padr(b.town, 25);
  });
  for (size_t i = 0; i < out.size(); ++i) out[i].srn = static_cast<int>(i) + 1;
  return out;
}

month_range cell_range(table::session& s, int first_year, std::optional<int> month) {
  if (month) {
    // Slot 0 gives month 4; slot 9 gives month 1, which belongs to the next calendar year.
    const int m = (*month + 3) % 12 + 1;
    const int y = m >= 4 ? first_year : first_year + 1;
    const base::date from(y, m, 1);
    // The day before the first of the next month, so February ends on the 29th in a leap year.
    return {from, from.add_months(1) - 1};
  }
  table::area& vou = data::open(s, "vou_trn");
  data::set_order(vou, "vtdtypno");
  vou.go_bottom();
  base::date last;
  if (!vou.eof()) last = vou.get("vou_date").day();
  return {base::date(first_year, 4, 1), last};
}

}  // namespace vemo::ledger::books

namespace vemo::ledger::books {

table::area& fill_tmpexp(table::session& s, const std::vector<month_row>& rows) {
  table::structure l;
  l.add("srn", 'N', 4);
  l.add("code", 'C', 4);
  l.add("actname", 'C', 40);
  l.add("town", 'C', 25);
  l.add("op_bal", 'N', 16, 2);
  for (const char* m : month_columns) l.add(m, 'N', 16, 2);
  l.add("total", 'N', 16, 2);
  table::area* open = s.find("tmpexp");
  table::area& t = open ? *open : s.create_cursor("tmpexp", l);
  // A tmpexp already open keeps its own structure; the layout above serves only a new one.
  if (open) t.zap();
  for (const month_row& r : rows) {
    table::changes c = {{"srn", table::value(r.srn)},
                        {"code", table::value(r.code)},
                        {"actname", table::value(r.actname)},
                        {"town", table::value(r.town)},
                        {"op_bal", r.op_bal},
                        {"total", r.total}};
    for (size_t i = 0; i < 12; ++i) c.push_back({month_columns[i], r.months[i]});
    t.append(c);
  }
  t.go_top();
  return t;
}

}  // namespace vemo::ledger::books
