#pragma once
// The city-wise and state-wise sale (citysale, statsale): each chosen town's
// (state's) accounts in name order, each account's bills of the period read
// once along imcdedt for its taxable (and, for citysale, net) total and, with
// the bill detail, its bill rows in kind-and-number order, into `tmpexp`.
// Cancelled bills count nowhere; a party whose taxable total is 0 gets no
// party row but keeps its bill rows. The period is not checked: a reversed one
// gives an empty report.
//
// The pick lists: `tmpact`, every town (state) an account holds, names that
// differ only in case or surrounding blanks merged into the form last in
// ascending order; `tmpcode`, the chosen names by tag vnm.
#include <string>

#include "base/date.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

enum class town_report { citysale, statsale };

// The full list `tmpact`, made anew, on its first row.
table::area& town_names(table::session& s, town_report k);
// The chosen list `tmpcode` (made empty when missing).
table::area& chosen_towns(table::session& s);
// Adds `name` to the chosen list unless it is there; false when it was.
bool choose_town(table::session& s, const std::string& name);
// Removes `name` from the chosen list.
void unchoose_town(table::session& s, const std::string& name);
// Every name of the full list chosen ("ADD ALL"), or none ("Remove All").
void choose_all_towns(table::session& s);
void clear_chosen_towns(table::session& s);

struct town_request {
  town_report kind = town_report::citysale;
  base::date dt, dt1;
  bool bill_detail = true;
};

// `tmpexp` filled from the chosen list, on its first row.
table::area& town_sale(table::session& s, const town_request& r);

// The bill row text: running number, bill number, date and taxable amount.
std::string town_bill_text(long running, long num, base::date d, const base::decimal& taxable);

}  // namespace vemo::salesreports::sale
