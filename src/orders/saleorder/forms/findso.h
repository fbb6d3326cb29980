#pragma once
// `findso` "Find Order": a "Bill No." box for an order of the kind `vr`. A number
// found sets num, leaves somst on its order and closes the dialog; one not found
// says "order Not Found", leaves somst on the last order (num its number) and
// keeps the box. Esc, 0 and "Close" search nothing. The order form then shows the
// order somst stands on.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class findso;
}

namespace vemo::orders::saleorder {

class findso : public platform::form {
  Q_OBJECT

 public:
  findso(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~findso() override;

  Ui::findso& ui() { return *ui_; }
  // Leaving the box: false keeps the focus in it.
  bool number_left();

 private:
  table::session& s_;
  std::unique_ptr<Ui::findso> ui_;
};

}  // namespace vemo::orders::saleorder
