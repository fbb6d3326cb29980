#pragma once
// The form "For TCS Deduction ": the amount (5000000.00 at start, "Enter
// Amount" when empty or 0), "Net Bill" or "Without Tax"; Preview lists the
// buyers at or over it through layout tcssale. Opens its own tables; modal;
// stays open.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class tcsbill;
}

namespace vemo::vat::taxes {

class tcsbill_form : public platform::form {
  Q_OBJECT
 public:
  tcsbill_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~tcsbill_form() override;
  Ui::tcsbill& ui() { return *ui_; }
  void run();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::tcsbill> ui_;
};

}  // namespace vemo::vat::taxes
