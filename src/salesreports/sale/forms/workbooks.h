#pragma once
// The two workbook forms of the sale reports, each modal, staying open after
// a run, the period checked when a box is left (Esc skips it: outside the
// open year "Date is Out of Range", To before From "Invalid Date Range"):
//   itmpty    "ITEM WISE PARTY WISE SALE REPORT" (both dates today, org_end
//             when later): "Preview in Excel" writes \xlsfile\Stocklist.xlsx
//             and opens it;
//   tracking  "Sale Tracking Report" (org_fdt to today, org_end when later):
//             "Export to Excel" writes \xlsfile\Saletrack.xlsx and, with
//             qestrun "Y", \xlsfile\monreport.xlsx, opening each, then names
//             the settings left out; "Excel Column Setting" opens itemxcol
//             over the items in name order (off when it is not registered).
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class itmpty;
class tracking;
}  // namespace Ui

namespace vemo::salesreports::sale {

class itmpty_form : public platform::form {
  Q_OBJECT
 public:
  itmpty_form(platform::program& prog, table::session& s, output::report_outputs out,
              QWidget* parent = nullptr);
  ~itmpty_form() override;
  Ui::itmpty& ui() { return *ui_; }
  void run();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::itmpty> ui_;
};

class tracking_form : public platform::form {
  Q_OBJECT
 public:
  tracking_form(platform::program& prog, table::session& s, output::report_outputs out,
                QWidget* parent = nullptr);
  ~tracking_form() override;
  Ui::tracking& ui() { return *ui_; }
  void run();
  void column_setting();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::tracking> ui_;
};

}  // namespace vemo::salesreports::sale
