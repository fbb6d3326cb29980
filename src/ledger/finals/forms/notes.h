#pragma once
// The notes of a run as a plain list: the cursor `alert` from its first row in a
// read-only one-column grid, closed by Esc. Modal.
#include <memory>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/area.h"

namespace Ui {
class notes;
}

namespace vemo::ledger::finals {

class notes : public platform::form {
  Q_OBJECT

 public:
  notes(platform::program& prog, table::area& alert, QWidget* parent = nullptr);
  ~notes() override;

  Ui::notes& ui() { return *ui_; }
  platform::grid& rows_view() { return *grid_; }
  platform::area_rows& rows() { return *rows_; }

 private:
  std::unique_ptr<Ui::notes> ui_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
};

}  // namespace vemo::ledger::finals
