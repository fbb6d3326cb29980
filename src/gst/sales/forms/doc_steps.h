#pragma once
// Header and grid steps the sale-side document forms (the invoice, the
// proforma) share.
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <string>

#include "gst/sales/forms/lines_model.h"
#include "gst/sales/savecheck.h"
#include "platform/forms/grid.h"
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::gst {

// The party of the code typed in the party box (find_party), else the one
// picked in actlst, opened on the name typed; false without actlst or when none
// is picked.
bool find_or_pick_party(platform::program& prog, QWidget* owner, table::session& s,
                        const std::string& text);

// The collection day from the week's days and "All Days", offered on the day
// the box holds; Esc keeps it.
void pick_collection_day(platform::program& prog, QWidget* owner, QLineEdit* colday);

// The header boxes a refused save can send the focus to; `pos` may be null.
struct refusal_boxes {
  QLineEdit* date = nullptr;
  QLineEdit* number = nullptr;
  QLineEdit* sale_type = nullptr;
  QLineEdit* party = nullptr;
  QLineEdit* pos = nullptr;
};

// The focus after a refused save: the box the refusal names, or the grid on
// the code cell of the line it names.
void focus_refusal(const save_refusal& r, const refusal_boxes& boxes, platform::grid& grid,
                   lines_model* rows);

// What deleting a row does to the rest of the form.
struct row_steps {
  std::function<void(int)> calculate_line;
  std::function<void()> show_totals;
  std::function<void(int)> focus_code_at;
};

// The delete-row button: after "Are You Sure to Delete row " the current line
// (the first without one) goes and the line standing there is calculated (the
// totals shown when none is left); the focus to the code cell there.
void delete_current_line(runtime::messages& msg, platform::grid& grid, lines_model& rows,
                         const row_steps& steps);

// The insert-row button: an empty line before the current one (the first
// without one); its row.
int insert_current_line(platform::grid& grid, lines_model& rows);

}  // namespace vemo::gst
