#pragma once
// `tdrep` "Discount Report": the period (defaults B, checks 1), "TD%" and
// "CD%", "TD+CD" (the text report TDCD.<org_prn> on "Screen" in REPORT
// VIEWER or on "Print") or "Display" (the layout dispdisc: "Screen" and
// "Print" preview it, "PDF" \xlsfile\display.pdf, "Excel" \xlsfile\display.xls;
// "PDF" and "Excel" shown only then). Modal; stays open.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class tdrep;
}

namespace vemo::salesreports::analysis {

class tdrep_form : public platform::form {
  Q_OBJECT
 public:
  tdrep_form(platform::program& prog, table::session& s, output::report_outputs out,
             QWidget* parent = nullptr);
  ~tdrep_form() override;
  Ui::tdrep& ui() { return *ui_; }
  // psf 1 screen, 2 printer, 3 PDF, 4 spreadsheet.
  void run(int psf);

 private:
  void show_mode();
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::tdrep> ui_;
};

}  // namespace vemo::salesreports::analysis
