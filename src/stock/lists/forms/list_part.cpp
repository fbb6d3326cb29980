/*
 * Gives the stock lists' option forms their shared steps: picking a group, checking a typed date,
 * sending the report and editing a grid row. The group chosen is kept in the program's report
 * variables, so the label on the form and the report read the same choice.
 */
#include "stock/lists/forms/list_part.h"

#include "output/forms/report_dates.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "table/record_hold.h"

namespace vemo::stock::lists {

std::optional<group_row> choose_group(platform::form& f, table::session& s) {
  const std::vector<group_row> groups = groups_by_name(s);
  std::vector<platform::choice> names;
  table::area& grp = *s.find("grp_mst");
  for (const group_row& g : groups) names.push_back({platform::shown(g.name, grp)});
  platform::choice_list list(f.prog(), "Group Master", names, 0, &f);
  const auto at = list.choose();
  // No choice and an index outside `groups` both come back as nullopt, so the lookup below stays
  // in range.
  if (!at || *at < 0 || *at >= static_cast<int>(groups.size())) return std::nullopt;
  return groups[static_cast<size_t>(*at)];
}

void pick_group(platform::form& f, table::session& s, QRadioButton* all, QLabel* label) {
  runtime::report_vars& r = f.ctx().report;
  const auto g = choose_group(f, s);
  if (!g) {
    all->setChecked(true);
    all_groups(f, label);
    return;
  }
  r.grpcd = g->code;
  r.grpnm = g->name;
  label->setText(platform::shown(g->name, *s.find("grp_mst")));
}

void all_groups(platform::form& f, QLabel* label) {
  f.ctx().report.grpcd.clear();
  f.ctx().report.grpnm.clear();
  label->clear();
}

std::optional<base::date> entered_date(platform::form& f, QLineEdit* e) {
  const auto d = output::typed_date(e);
  if (d && !d->empty()) return d;
  f.msg().box("Enter Date", "", runtime::buttons::ok);
  return std::nullopt;
}

bool in_year(platform::form& f, base::date d, const char* refusal) {
  const auto& y = f.ctx().year;
  // Both ends belong to the year, and an empty org_end leaves it open: with 1 April to 31 March,
  // 31 March passes and the next 1 April is refused.
  if (!(d < y.org_fdt) && (y.org_end.empty() || !(y.org_end < d))) return true;
  f.msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

void send_list(platform::form& f, output::report_to to, table::area& cursor,
               const output::report_outputs& out, const output::report_target& what) {
  output::send_report(to, cursor, f.ctx(), out, what);
}

bool locked_rows::set_text(int row, const QString& field, const QString& value) {
  if (!go(row)) return false;
  table::area& a = area();
  const uint32_t r = a.recno();
  // Declared outside the try so that the hold lasts through the base class's write and is let go
  // on return; `go` must come first, since it sets the record number to lock.
  std::optional<table::record_hold> held;
  try {
    held.emplace(a, r);
  } catch (const std::exception& e) {
    msg_.box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  return area_rows::set_text(row, field, value);
}

}  // namespace vemo::stock::lists
