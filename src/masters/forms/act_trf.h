#pragma once
// `act_trf` "Account Transfer": the old and the new account (each looked up as
// its box is left), the date range (the year's first and last working date to
// start) and the side. "Debit", "Credit" and "Both" choose the side and enable
// "Ok", which transfers the lines (code_transfer.h) and closes; "Close" (also
// Esc) closes without change.
#include <memory>

#include "masters/code_transfer.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class act_trf;
}

namespace vemo::masters {

// Not bound: it edits no row; the two codes are looked up and their names shown.
class act_trf : public platform::form {
  Q_OBJECT

 public:
  act_trf(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~act_trf() override;

  void old_left();
  void new_left();
  bool date_left(bool to, Qt::Key k);
  void choose_side(char side);
  // Transfers and closes; false when refused.
  bool transfer();

  Ui::act_trf& ui() { return *ui_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::act_trf> ui_;
  char side_ = 0;
};

}  // namespace vemo::masters
