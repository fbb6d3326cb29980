#pragma once
// The despatch report forms, modal, staying open after a run: the period
// (defaults B, checks 1), "All" or the parties marked in the account list,
// and "Print Preview", the PDF and "Excel" (\xlsfile\desprep.pdf and .xlsx,
// shared by both):
//   ptydesp  "Party wise Transport Report", one transporter (the popup
//            "Transport Name ") or all; layout ptydesp over desp;
//   desprep  "Salesman Wise Report", one salesman (the popup "List of Agent")
//            or all; layout desprep over desp.
#include <memory>

#include "output/forms/report_outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class ptydesp;
class desprep;
}  // namespace Ui

namespace vemo::salesreports::analysis {

class ptydesp_form : public platform::form {
  Q_OBJECT
 public:
  ptydesp_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~ptydesp_form() override;
  Ui::ptydesp& ui() { return *ui_; }
  void run(output::report_to to);

 private:
  void pick_transport();
  table::session& s_;
  output::report_outputs out_;
  std::string tpt_;
  std::unique_ptr<Ui::ptydesp> ui_;
};

class desprep_form : public platform::form {
  Q_OBJECT
 public:
  desprep_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~desprep_form() override;
  Ui::desprep& ui() { return *ui_; }
  void run(output::report_to to);

 private:
  void pick_salesman();
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::desprep> ui_;
};

}  // namespace vemo::salesreports::analysis
