#pragma once
// The exempted sale profit and excise sale forms, modal, staying open, each
// previewing its layout:
//   exmpsale  "Expempted Sale Profit Calculation": the period (defaults A,
//             unchecked) and "Sale Type" (the popup "Invoice Type " over
//             invsetup), which enables "Preview" (layout tmpexp);
//   excise    "Excise Sale Report": the period (defaults B, checks 5, To before
//             From "Invalid Date Range "), the kinds, excise bills or all, the
//             unit for the layouts (QUNIT) and "Day Wise Total" (layout exrep2,
//             else exrep1).
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class exmpsale;
class excise;
}  // namespace Ui

namespace vemo::salesreports::sale {

class exmpsale_form : public platform::form {
  Q_OBJECT
 public:
  exmpsale_form(platform::program& prog, table::session& s, output::report_outputs out,
                QWidget* parent = nullptr);
  ~exmpsale_form() override;
  Ui::exmpsale& ui() { return *ui_; }
  void run();

 private:
  void pick_type();
  table::session& s_;
  output::report_outputs out_;
  std::string slcode_;
  std::unique_ptr<Ui::exmpsale> ui_;
};

class excise_form : public platform::form {
  Q_OBJECT
 public:
  excise_form(platform::program& prog, table::session& s, output::report_outputs out,
              QWidget* parent = nullptr);
  ~excise_form() override;
  Ui::excise& ui() { return *ui_; }
  void run();

 private:
  bool to_ok();
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::excise> ui_;
};

}  // namespace vemo::salesreports::sale
