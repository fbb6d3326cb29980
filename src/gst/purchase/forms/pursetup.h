#pragma once
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class pursetup;
}

namespace vemo::gst::purchase {

// `pursetup` "Purchase Setup": the one row of `pursetup`, codes looked up in
// `actmst` (the account list for a code no account has); "Save & Exit" (and Esc)
// asks "Are You Sure To Exist" and writes the row (appending it the first time).
// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class pursetup : public platform::form {
  Q_OBJECT
 public:
  pursetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~pursetup() override;
  Ui::pursetup& ui() { return *ui_; }
  bool code_left(QLineEdit* code, QLineEdit* name);
  void save_exit();

 private:
  table::session& s_;
  std::unique_ptr<Ui::pursetup> ui_;
};

}  // namespace vemo::gst::purchase
