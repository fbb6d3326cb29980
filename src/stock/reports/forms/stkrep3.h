#pragma once
// `stkrep3` "Party Wise Sale/Purchase", the options of the party-wise report:
// the period ("Enter Date", "Invalid Date"; Esc skips the tests), all parties
// or the one picked from actmst, all items or the one picked from items, the
// type; "Screen" (srep1 over cb in preview), "PDF" (\xlsfile\salerep.pdf) and
// "Excel" (\xlsfile\salerep.xlsx over cb1) run the report (stock/reports/
// stkrep3.h) and the form stays open.
#include <memory>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stkrep3;
}

namespace vemo::stock::reports {

class stkrep3_form : public platform::form {
  Q_OBJECT
 public:
  stkrep3_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~stkrep3_form() override;
  Ui::stkrep3& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  void selective_party();
  void selective_item();
  // psf 1 screen, 2 PDF, 3 workbook.
  void run_report(int psf);

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::stkrep3> ui_;
  std::string party_, item_;
};

}  // namespace vemo::stock::reports
