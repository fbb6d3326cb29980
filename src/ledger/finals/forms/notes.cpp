/*
 * Shows the caller's cursor through a model laid over it, so that cursor has to stay open as long
 * as the form does.
 */
#include "ledger/finals/forms/notes.h"

#include "ui_notes.h"

namespace vemo::ledger::finals {

notes::notes(platform::program& prog, table::area& alert, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::notes>()) {
  ui_->setupUi(this);
  setModal(true);
  alert.go_top();
  rows_ = new platform::area_rows(alert, this);
  grid_ = new platform::grid(this);
  ui_->grid_layout->addWidget(grid_);
  grid_->bind(rows_, {{"Note", "note", false, 50, {}}});
  grid_->fit_columns();
  bind(QKeyCombination(Qt::Key_Escape), [this] { reject(); });
  // An empty cursor has no row 0, so the grid then opens with nothing selected.
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 0));
  grid_->setFocus();
}

notes::~notes() = default;

}  // namespace vemo::ledger::finals
