#pragma once
// `itmslpr` "Sale Purchase ItemWise": the period (defaults A, From required,
// To not before From), sale or purchase, one group or all, the whole previous
// year with the open one, and the tick-box outputs, both refused (layout
// itmslpr over tmpexp; \xlsfile\ITEMREP.pdf and .xlsx). Modal; stays open.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/sale/itmslpr.h"
#include "table/session.h"

namespace Ui {
class itmslpr;
}

namespace vemo::salesreports::sale {

class itmslpr_form : public platform::form {
  Q_OBJECT
 public:
  itmslpr_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~itmslpr_form() override;
  Ui::itmslpr& ui() { return *ui_; }
  void run();

 private:
  void open_tables();
  void last_year_ticked();
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::itmslpr> ui_;
};

}  // namespace vemo::salesreports::sale
