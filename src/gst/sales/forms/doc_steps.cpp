/*
 * Steps of a document form that work on the widgets, tables and callbacks handed in and keep
 * nothing between calls. Picked values go straight into a box or show as the position of actmst,
 * and row changes go through lines_model, after which the form's own callbacks recalculate and
 * place the focus.
 */
#include "gst/sales/forms/doc_steps.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/header.h"
#include "platform/forms/choice_list.h"

namespace vemo::gst {

bool find_or_pick_party(platform::program& prog, QWidget* owner, table::session& s,
                        const std::string& text) {
  if (find_party(s, text)) return true;
  if (!prog.forms().has(common::names::actlst)) return false;
  table::area& act = data::open(s, "actmst");
  data::set_order(act, "act_name");
  // The order is set before the seek, which looks for the upper-cased name in it. The list then
  // opens with the table already placed, and its pick is read back below from the same area's
  // position.
  act.seek(table::value(base::upper(base::alltrim(text))), true);
  prog.forms().open(common::names::actlst, owner, base::alltrim(text));
  return !act.eof();
}

void pick_collection_day(platform::program& prog, QWidget* owner, QLineEdit* colday) {
  static const char* const days[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                     "Thursday", "Friday", "Saturday", "All Days"};
  std::vector<platform::choice> rows;
  // Stays on Sunday when the box holds none of the eight texts.
  int start = 0;
  for (int i = 0; i < 8; ++i) {
    rows.push_back({days[i]});
    if (colday->text().trimmed() == days[i]) start = i;
  }
  platform::choice_list pick(prog, "", rows, start, owner);
  // The optional is tested, not the index, so Sunday at index 0 counts as a choice.
  if (const auto chosen = pick.choose()) colday->setText(days[*chosen]);
}

void focus_refusal(const save_refusal& r, const refusal_boxes& boxes, platform::grid& grid,
                   lines_model* rows) {
  // Stays null for a grid line or an unchanged focus, so the last step does not take the focus
  // away from the grid.
  QLineEdit* focus = nullptr;
  switch (r.focus) {
    case save_focus::date:
      focus = boxes.date;
      break;
    case save_focus::number:
      focus = boxes.number;
      break;
    case save_focus::sale_type:
      focus = boxes.sale_type;
      break;
    case save_focus::party:
      focus = boxes.party;
      break;
    case save_focus::place_of_supply:
      focus = boxes.pos;
      break;
    case save_focus::line_code: {
      // The grid takes the focus on the code cell of the line named.
      if (!rows) break;
      // Reloaded first so that the row number looked up next belongs to the rows the grid now
      // shows.
      rows->reload_rows();
      const int row = rows->row_of(r.line);
      // The grid column is the place of cell number 2 in grid_positions, which must contain it.
      const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
      if (row >= 0) {
        grid.setFocus(Qt::OtherFocusReason);
        grid.setCurrentIndex(rows->index(row, static_cast<int>(at - grid_positions.begin())));
      }
      break;
    }
    case save_focus::unchanged:
      break;
  }
  if (focus) focus->setFocus(Qt::OtherFocusReason);
}

void delete_current_line(runtime::messages& msg, platform::grid& grid, lines_model& rows,
                         const row_steps& steps) {
  const QModelIndex at = grid.currentIndex();
  const int row = at.isValid() ? at.row() : 0;
  if (msg.box("Are You Sure to Delete row ", "", runtime::buttons::yes_no, runtime::icon::none,
              runtime::choice::no) == runtime::choice::yes) {
    rows.delete_line(row);
    if (rows.row_total() > 0)
      steps.calculate_line(std::min(row, rows.row_total() - 1));
    else
      steps.show_totals();
  }
  // Runs after a No as well; with no lines left it asks for row 0.
  steps.focus_code_at(std::min(row, std::max(0, rows.row_total() - 1)));
}

int insert_current_line(platform::grid& grid, lines_model& rows) {
  const QModelIndex at = grid.currentIndex();
  return rows.insert_line(at.isValid() ? at.row() : 0);
}

}  // namespace vemo::gst
