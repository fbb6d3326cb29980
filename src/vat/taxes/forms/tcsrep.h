#pragma once
// The option forms "TCS Reports" and "TDS Reports" (its twin: TDS on purchase
// bills, no sale/purchase or basis choice): From (org_fdt) and To (today, or
// org_end when later), summary or bill-wise detail; Preview, Xls Files and Pdf
// File run the report and send it through the one output road
// (\xlsfile\<layout>.pdf, .xlsx). Modal; stays open after a run.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/taxes/tcsrep.h"

namespace Ui {
class tcsrep;
}

namespace vemo::vat::taxes {

class tcsrep_form : public platform::form {
  Q_OBJECT
 public:
  tcsrep_form(platform::program& prog, table::session& s, output::report_outputs out, tax_kind k,
              QWidget* parent = nullptr);
  ~tcsrep_form() override;
  Ui::tcsrep& ui() { return *ui_; }
  // 'S' preview, 'X' workbook, 'D' PDF.
  void run(char pdx);

 private:
  table::session& s_;
  output::report_outputs out_;
  tax_kind kind_;
  std::unique_ptr<Ui::tcsrep> ui_;
};

}  // namespace vemo::vat::taxes
