#pragma once
// "Find By Cheque No.": puts chqdet on the first cheque of the typed number.
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::entry {

class findchq : public platform::form {
  Q_OBJECT

 public:
  findchq(platform::program& prog, table::session& s, QWidget* parent = nullptr);

  QLineEdit* number;
  QPushButton* close;

 private:
  table::session& s_;
};

}  // namespace vemo::entry
