#pragma once
// `pitlist1` "Party Wise Item Wise Sale List" and `pitlist2` "Party Wise Item
// Wise Discount": the period (defaults B, checks 1), the party and item marks,
// the group of "Select Group"; "Screen", "Excel" and "PDF" (enabled once a
// group is chosen) send the layout of the form's name over ptyit to the
// preview, \xlsfile\<name>.xls or \xlsfile\<name>.pdf. Modal; stays open.
#include <memory>
#include <string>

#include "output/forms/report_outputs.h"
#include "output/forms/report_road.h"
#include "platform/forms/form.h"
#include "salesreports/analysis/pitlist1.h"
#include "table/session.h"

namespace Ui {
class pitlist1;
}

namespace vemo::salesreports::analysis {

class pitlist1_form : public platform::form {
  Q_OBJECT
 public:
  pitlist1_form(platform::program& prog, table::session& s, output::report_outputs out,
                group_list kind, QWidget* parent = nullptr);
  ~pitlist1_form() override;
  Ui::pitlist1& ui() { return *ui_; }
  void run(output::report_to to);

 private:
  table::session& s_;
  output::report_outputs out_;
  group_list kind_;
  std::unique_ptr<Ui::pitlist1> ui_;
};

}  // namespace vemo::salesreports::analysis
