#pragma once
// "Generate Bulk Eway Bill Json File": the sale bills of a date picked one at a
// time into the cursor `eway` and corrected in a grid (place of supply, PIN,
// transporter, vehicle, distance). Writes no file and changes no table. Modal.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class bulkeway;
}

namespace vemo::platform {
class grid;
class area_rows;
}  // namespace vemo::platform

namespace vemo::edocs {

class bulkeway : public platform::form {
  Q_OBJECT
 public:
  bulkeway(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~bulkeway() override;
  Ui::bulkeway& ui() { return *ui_; }
  platform::grid* lines_grid() const { return grid_; }

  bool date_left(Qt::Key key);
  void get_list();
  // A cell's text as it is stored: "+" in "P.O.S." and "Tpt.Name" opens its list.
  QString cell_stored(int row, const QString& field, const QString& text);

 private:
  std::unique_ptr<Ui::bulkeway> ui_;
  table::session& s_;
  platform::grid* grid_ = nullptr;
  platform::area_rows* rows_ = nullptr;
};

}  // namespace vemo::edocs
