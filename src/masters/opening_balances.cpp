/*
 * Lists, totals, converts and prints the opening balances of accounts, kept as one signed number
 * in `am_obal`: above 0 is debit, below 0 is credit. opening_from turns an entered amount and side
 * into that sign, and total_openings, opening_line and make_tmpact read it back. opening_report
 * loads the layout, has make_tmpact build the cursor and totals, and runs the report on them.
 */
#include "masters/opening_balances.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "platform/report_layout.h"

namespace vemo::masters {

using base::decimal;

bool in_opening_list(const table::area& act) {
  const std::string name = act.get("am_name").text();
  // Case counts: a name starting with "a" is left out, one with "A" stays. The empty test comes
  // first, so name[0] is read only when there is text.
  return name.empty() || name[0] != 'a';
}

void filter_opening_list(table::area& act) {
  act.set_order("act_name");
  act.set_filter(table::condition([](const table::area& a) { return in_opening_list(a); }));
}

std::string opening_totals::state() const {
  if (debit > credit) return "DEBIT >CREDIT";
  if (credit > debit) return "CREDIT >DEBIT";
  return "OPENING BAL.TAILED";
}

opening_totals total_openings(table::area& act) {
  opening_totals t;
  // Record numbers start at 1, so 0 can mean that there is no row to go back to.
  const uint32_t at = act.eof() ? 0 : act.recno();
  decimal negative;
  act.scan([&](table::area& a) {
    const decimal b = a.get("am_obal").number();
    if (b.sign() > 0) t.debit += b;
    if (b.sign() < 0) negative += b;
  });
  // Balances of 100, -40 and -70 give debit 100 and credit 110, for which state returns "CREDIT
  // >DEBIT".
  t.credit = base::abs(negative);
  if (at) act.go(at);
  return t;
}

std::string opening_line(const std::string& name, const std::string& town, const decimal& obal) {
  const std::string blank(12, ' ');
  // The sign only picks the column: -250 appears as 250.00 in the second one, and 0 leaves both
  // blank.
  const std::string amount = obal.is_zero() ? blank : base::to_field(base::abs(obal), 12, 2);
  std::string line = name;
  line.append(" | ").append(base::padr(town, 20)).append(" | ");
  if (obal.sign() > 0)
    line.append(amount).append(" | ").append(blank);
  else
    line.append(blank).append(" | ").append(amount);
  return line;
}

std::optional<opening_entry> opening_from(const decimal& amount, const std::string& side) {
  // An amount of 0 is accepted with any side and gives a blank side.
  if (amount.is_zero()) return opening_entry{decimal(0), " "};
  const std::string s = base::alltrim(side);
  if (s == "D") return opening_entry{amount, "D"};
  // 500 with "C" becomes -500. For an amount other than 0, a side that is neither D nor C gives
  // nullopt.
  if (s == "C") return opening_entry{-amount, "C"};
  return std::nullopt;
}

opening_print make_tmpact(table::session& s, table::area& act) {
  const uint32_t at = act.eof() ? 0 : act.recno();
  struct row_of {
    std::string name;
    table::row values;
  };
  std::vector<row_of> rows;
  opening_print p;
  // The walk goes by record number and does not ask in_opening_list, so names hidden from the list
  // are taken too. Deleted rows have to be skipped by hand.
  for (uint32_t r = 1, n = act.reccount(); r <= n; ++r) {
    act.go(r);
    if (act.deleted()) continue;
    const decimal b = act.get("am_obal").number();
    if (b.is_zero()) continue;
    if (b.sign() > 0)
      p.ttdr += b;
    else
      p.ttcr += b;
    rows.push_back({act.get("am_name").text(), act.scatter(true)});
  }
  // Accounts with equal names stay in record order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const row_of& a, const row_of& b) { return a.name < b.name; });
  // `ttcr` is negative, hence the absolute values: 100 and -110 give -10, more credit than debit.
  p.diff1 = base::abs(p.ttdr) - base::abs(p.ttcr);
  table::area& c = s.create_cursor("tmpact", act.layout());
  for (const row_of& r : rows) {
    c.append_blank();
    c.gather(r.values, true);
  }
  c.go_top();
  // This points to the session's cursor, so `tmpact` has to stay open until the report has run.
  p.tmpact = &c;
  if (at) act.go(at);
  return p;
}

platform::report_document opening_report(table::session& s, table::area& act,
                                         const std::string& layout_folder) {
  const std::optional<std::string> file = platform::find_layout(layout_folder, "opbal");
  // Checked before make_tmpact runs, so a missing layout throws before the cursor is built.
  if (!file) throw std::runtime_error("Report layout opbal is not found in " + layout_folder);
  const platform::report_layout layout = platform::report_layout::load(*file);
  const opening_print p = make_tmpact(s, act);
  platform::report_input in;
  in.cursor = p.tmpact;
  in.variables = {{"ttdr", table::value(p.ttdr)},
                  {"ttcr", table::value(p.ttcr)},
                  {"diff1", table::value(p.diff1)}};
  return platform::run_report(layout, in);
}

}  // namespace vemo::masters
