#pragma once
// The cash billing, export benefit and size-wise report forms, modal,
// staying open after a run:
//   airbill  "AIR-4 Report": the threshold (200000.00; 0 refused with "Enter
//            Amount", the focus back in it), "Net Bill" or "Without Tax";
//            "Preview" shows the layout overamt;
//   exporep  "Export Report Dury,RODTEP,ROSCTL": the period (defaults A,
//            checks 4) and the tick-box outputs (layout exporep over tmpcomm;
//            \xlsfile\exporep.pdf and .xlsx);
//   flexrep  "Size Wise Report": the period (defaults A, unchecked), one party
//            (the account list) or all; "Print Preivew", and the PDF and
//            "Excel" buttons that show the preview first, then write
//            \xlsfile\Flexrep.pdf or .xlsx (layout flexrep).
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class airbill;
class exporep;
class flexrep;
}  // namespace Ui

namespace vemo::salesreports::analysis {

class airbill_form : public platform::form {
  Q_OBJECT
 public:
  airbill_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~airbill_form() override;
  Ui::airbill& ui() { return *ui_; }
  void run();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::airbill> ui_;
};

class exporep_form : public platform::form {
  Q_OBJECT
 public:
  exporep_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~exporep_form() override;
  Ui::exporep& ui() { return *ui_; }
  void run();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::exporep> ui_;
};

class flexrep_form : public platform::form {
  Q_OBJECT
 public:
  flexrep_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~flexrep_form() override;
  Ui::flexrep& ui() { return *ui_; }
  // Mode "S" the preview, "D" the preview then the PDF, "E" the preview then
  // the workbook.
  void run(char mode);

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::flexrep> ui_;
};

}  // namespace vemo::salesreports::analysis
