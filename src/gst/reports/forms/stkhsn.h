#pragma once
// `stkhsn` "HSN Wise Sale-Purchase Value": the period and the output, the
// preview window ("Screen"), \xlsfile\stkhsn.xlsx ("Excel") or
// \xlsfile\stkhsn.pdf ("PDF"), from the layout `stkhsn` over the cursor stk
// (gst/reports/stkhsn.h). Modal; stays open until "Exit" (Esc).
#include <memory>

#include "gst/reports/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stkhsn;
}

namespace vemo::gst {

class stkhsn_form : public platform::form {
  Q_OBJECT
 public:
  // Closes every open table, opens items, billdata, srdata, purdata and prdata
  // and makes stk.
  stkhsn_form(platform::program& prog, table::session& s, report_outputs out,
              QWidget* parent = nullptr);
  ~stkhsn_form() override;
  Ui::stkhsn& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  // `psf`: 'S' the preview window, 'E' the workbook, 'D' the PDF.
  void run(char psf);

 private:
  table::session& s_;
  report_outputs out_;
  std::unique_ptr<Ui::stkhsn> ui_;
};

}  // namespace vemo::gst
