#pragma once
// What every sales report's option form shares: the period boxes checked by
// the frame's tables (a blocking message keeps the focus, a warning lets it
// go), the All/Selective picks over the pick lists of common/ (marks in the
// masters: grp_yn blanked by the form before the group list, it_sel by the
// item list itself; one-row picks of a party and an agent), the tick-box
// outputs (the preview when neither is ticked, else each ticked file, PDF
// first) through the one output road, and the previous-year pass.
#include <QCheckBox>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

#include "output/forms/report_outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/form.h"
#include "salesreports/frame/period.h"
#include "table/session.h"

namespace vemo::salesreports::frame {

// Fills the boxes with the period of variant `v`.
void show_period(platform::form& f, defaults v, QLineEdit* from, QLineEdit* to);
// The check of a box left: false keeps the focus there.
bool from_left(platform::form& f, checks v, QLineEdit* from, const wording& w = {});
bool to_left(platform::form& f, checks v, QLineEdit* from, QLineEdit* to, const wording& w = {});

// "Selective" groups: grp_yn of every group blanked, the groups by name, the
// group list for Alt+T marks.
void mark_groups(platform::form& f, table::session& s);
// "Selective" items: the items by name, the item list (which blanks it_sel).
void mark_items(platform::form& f, table::session& s);
// A one-row pick: the chosen account's (agent's) code and name.
struct picked {
  std::string code, name;
};
std::optional<picked> pick_party(platform::form& f, table::session& s);
std::optional<picked> pick_agent(platform::form& f, table::session& s);

// The tick-box outputs of the cursor.
void send_ticked(platform::form& f, QCheckBox* pdf, QCheckBox* xls, table::area& cursor,
                 const output::report_outputs& out, const output::report_target& what);

// Runs `pass` over the previous year's tables (the session's path moved to
// its folder) and then over the open year's, which stay open; false, with
// "Last Year Not Found...", when the previous year has no sale lines.
bool two_years(platform::form& f, table::session& s, const std::function<void()>& pass);

}  // namespace vemo::salesreports::frame
