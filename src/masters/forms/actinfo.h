#pragma once
// `actinfo` "Account Other Information": the 33 further columns of an account,
// filled from the account master's working copy (the row being modified, empty
// while adding) and handed back into it by Close (also Esc); the close box
// hands nothing back. The block flag shows to the administrator only.
#include <QLineEdit>
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "table/area.h"
#include "table/session.h"

namespace Ui {
class actinfo;
}

namespace vemo::masters {

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class actinfo : public platform::form {
  Q_OBJECT

 public:
  actinfo(platform::program& prog, table::session& s, table::row& work, QWidget* parent = nullptr);
  ~actinfo() override;

  Ui::actinfo& ui() { return *ui_; }
  // The leave-checks; false keeps the focus.
  bool flag_left(QLineEdit* box, const char* column, Qt::Key k);
  void commodity_left();
  void group_left();
  // Close: the working copy from the fields.
  void hand_over();

 private:
  table::session& s_;
  table::area& act_;
  table::row& work_;
  std::unique_ptr<Ui::actinfo> ui_;
  std::vector<QLineEdit*> boxes_;  // in the order of info_fields
};

}  // namespace vemo::masters
