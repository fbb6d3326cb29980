#pragma once
// The version list `newaddi` ("New Addition in version"): a read-only grid over
// the caller's cursor bstyle, "Version" and "Addition", from its first row. Enter
// in the "Version" column sets `stl` to that row's style and closes the list;
// "Close" or Esc closes it with `stl` empty.
#include <memory>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class newaddi;
}

namespace vemo::startup {

class newaddi : public platform::form {
  Q_OBJECT

 public:
  newaddi(platform::program& prog, table::session& s);
  ~newaddi() override;
  Ui::newaddi& ui() { return *ui_; }
  platform::grid* list() const { return grid_; }
  void choose();

 private:
  table::session& s_;
  std::unique_ptr<Ui::newaddi> ui_;
  platform::area_rows* rows_;
  platform::grid* grid_;
};

}  // namespace vemo::startup
