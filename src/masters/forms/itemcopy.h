#pragma once
// `itemcopy` "Copy Item": one field "ITEM CODE". Leaving it with a key other
// than Esc seeks the typed code, padded to four with leading zeros, in
// `items` by tag `item_code`: found, `items` stays on it; not found, "ITEM
// CODE NOT FOUND" passes by. Either way, and with Esc or "Close", the dialog
// closes; found() tells which.
#include <memory>

#include "platform/forms/form.h"
#include "table/area.h"

namespace Ui {
class itemcopy;
}

namespace vemo::masters {

class itemcopy : public platform::form {
  Q_OBJECT

 public:
  itemcopy(platform::program& prog, table::area& items, QWidget* parent = nullptr);
  ~itemcopy() override;

  void code_left(Qt::Key k);
  bool found() const { return found_; }
  Ui::itemcopy& ui() { return *ui_; }

 private:
  table::area& items_;
  std::unique_ptr<Ui::itemcopy> ui_;
  bool found_ = false;
};

}  // namespace vemo::masters
