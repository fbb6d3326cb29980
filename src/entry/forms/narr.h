#pragma once
// `narr`, the standard narration editor "STANDARD NARRATION": a grid over
// `stdnar` (opened when it is not open) with "CODE" and "NARRATION", both typed
// in upper case and written as typed; moving below the last row adds a row.
// "Exit" (and Esc) closes it and deletes the rows whose code is empty.
#include <memory>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class narr;
}

namespace vemo::entry {

class narr : public platform::form {
  Q_OBJECT

 public:
  narr(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~narr() override;

  Ui::narr& ui() { return *ui_; }
  platform::grid& rows_view() { return *grid_; }
  platform::area_rows& rows() { return *rows_; }
  // Adds a blank row below the last and puts the cursor on its code.
  void add_row();
  void exit();

 protected:
  void done(int r) override;

 private:
  table::area& nar_;
  std::unique_ptr<Ui::narr> ui_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  bool closed_ = false;
};

}  // namespace vemo::entry
