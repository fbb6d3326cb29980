#pragma once
// The option form of the four month-wise sale reports (monlisti, monpamt,
// monlist, monpqty): the period (From org_fdt, To org_end; checks 2), the
// group ("Group Master"; monlist marks groups in sel with Space, the one
// highlighted at the close too; monpqty's item group), the party reports'
// sub group ("List of Sub Group ") and beat, the agent (agentlst), the output
// (Preview, PDF, Excel: \xlsfile\Monlist.pdf, .xlsx) and "Print Preview".
// Modal; stays open after a run.
#include <memory>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/sale/monthly.h"
#include "table/session.h"

namespace Ui {
class monthly;
}

namespace vemo::salesreports::sale {

class monthly_form : public platform::form {
  Q_OBJECT
 public:
  monthly_form(platform::program& prog, table::session& s, output::report_outputs out,
               monthly kind, QWidget* parent = nullptr);
  ~monthly_form() override;
  Ui::monthly& ui() { return *ui_; }
  void selective_group();
  void selective_sub_group();
  void selective_beat();
  void run();

 private:
  table::session& s_;
  output::report_outputs out_;
  monthly kind_;
  std::unique_ptr<Ui::monthly> ui_;
  std::string itmgrp_, itmgrpnm_;  // monpqty's item group
  long beat_ = 0;
};

}  // namespace vemo::salesreports::sale
