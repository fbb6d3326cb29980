#pragma once
// `discrep` "Discount Report": the period (defaults A, checks 1), one item
// group or all; "Screen" shows SPL_DISC.PRN in the viewer, "Print" sends it to
// the printer. Modal; stays open between runs.
#include <memory>

#include "platform/forms/form.h"
#include "salesreports/sale/discrep.h"
#include "table/session.h"

namespace Ui {
class discrep;
}

namespace vemo::salesreports::sale {

class discrep_form : public platform::form {
  Q_OBJECT
 public:
  discrep_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~discrep_form() override;
  Ui::discrep& ui() { return *ui_; }
  void run(bool screen);

 private:
  table::session& s_;
  std::unique_ptr<Ui::discrep> ui_;
};

}  // namespace vemo::salesreports::sale
