#pragma once
// `itmrate` "Item Rate Change": the list rates of the item current in `items`
// ("Rate1", "Rate2", "Rate3", "M.R.P", "Pur.Rate"), written back by "Save";
// "Cancel" (also Esc) writes nothing. The bill forms open it with F8 and read
// the item again. The opening stock value stays as it is.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class itmrate;
}

namespace vemo::masters::itemtools {

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class itmrate : public platform::form {
  Q_OBJECT

 public:
  itmrate(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~itmrate() override;
  void save();
  Ui::itmrate& ui() { return *ui_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::itmrate> ui_;
};

}  // namespace vemo::masters::itemtools
