#pragma once
// The quick menu `menu` ("Quick Menu"): one modal panel of buttons in groups that
// open the accounting forms directly. Opening it hides each group whose right
// (or stock switch, or for the tax group the foreign mode of stamp) does not
// allow it; each button prepares its tables, cursors, flags and missing columns
// and opens its form by name, disabled while that form is not registered.
#include <memory>

#include "platform/forms/form.h"
#include "startup/billing/forms/billing.h"

class QGroupBox;
class QPushButton;

namespace Ui {
class menu;
}

namespace vemo::startup {

class menu : public platform::form {
  Q_OBJECT

 public:
  enum group { masters, data_entry, reports, stock, tax, finals, always };

  menu(platform::program& prog, billing& b);
  ~menu() override;

  Ui::menu& ui() const { return *ui_; }
  QGroupBox* group_box(group g) const;

  // The steps of the buttons whose preparation is more than opening tables.
  void tds_challan();
  void advance_tax_challan();
  void service_tax_challan();
  void letter_head();
  void debtors_creditors(bool debtors);
  void run_invoice();

 private:
  table::session& ses() const { return b_.sv.session; }

  billing& b_;
  std::unique_ptr<Ui::menu> ui_;
};

}  // namespace vemo::startup
