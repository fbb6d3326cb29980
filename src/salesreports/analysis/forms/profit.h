#pragma once
// The profit report forms, modal, staying open after a run:
//   pfrep  "profit Report": the period (defaults A, unchecked), "Selective"
//          (the popup "Agent Master") or "All" agents; "Preview" shows the
//          layout pfrep over tmpexp;
//   itmpf  "Item Wise Profit  Purchase Rate": the period (defaults A, checks
//          4), "All Group" or one (the popup "Group Master"), the last or the
//          average purchase rate, and the screen, \xlsfile\ITEM_PF.pdf or
//          .xlsx (layout itmpf over tmpcomm).
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class pfrep;
class itmpf;
}  // namespace Ui

namespace vemo::salesreports::analysis {

class pfrep_form : public platform::form {
  Q_OBJECT
 public:
  pfrep_form(platform::program& prog, table::session& s, output::report_outputs out,
             QWidget* parent = nullptr);
  ~pfrep_form() override;
  Ui::pfrep& ui() { return *ui_; }
  void run();

 private:
  void pick_agent();
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::pfrep> ui_;
};

class itmpf_form : public platform::form {
  Q_OBJECT
 public:
  itmpf_form(platform::program& prog, table::session& s, output::report_outputs out,
             QWidget* parent = nullptr);
  ~itmpf_form() override;
  Ui::itmpf& ui() { return *ui_; }
  void run();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::itmpf> ui_;
};

}  // namespace vemo::salesreports::analysis
