#pragma once
// "Copy Voucher": the voucher of a voucher entry form copied to a new date, one
// copy after another; each saved copy is shown in the entry form.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::entry {

class voucher;

class copyvou : public platform::form {
  Q_OBJECT

 public:
  copyvou(platform::program& prog, table::session& s, voucher& from, QWidget* parent = nullptr);

  QLineEdit* date;
  QLabel *type, *num, *weekday;
  QPushButton *save, *exit;
  // False when the voucher may not be copied (its message was shown).
  bool usable() const { return usable_; }

 private:
  bool date_left();
  void write();

  table::session& s_;
  voucher& from_;
  std::string type_;
  bool usable_ = true;
};

}  // namespace vemo::entry
