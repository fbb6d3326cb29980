#pragma once
// `servtax` "Service Tax on Freight": the period as typed (From at org_fdt, To
// at org_tdt, not checked), the grouping, "Quartery Summary" (Y by default)
// and the four rates of setup; "Screen" and "Print" store the rates and run the
// freight report `serrep`. And the `serrep` screen "Service Tax Report":
// "Screen", "Print" and "PDF" run the chart `serrep1` with "S", "P" and "D".
// Both stay open between runs. Modal.
#include <memory>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/taxes/servtax.h"

namespace Ui {
class servtax;
class serrep;
}  // namespace Ui

namespace vemo::vat::taxes {

class servtax_form : public platform::form {
  Q_OBJECT
 public:
  servtax_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~servtax_form() override;
  Ui::servtax& ui() { return *ui_; }
  // 1 screen, 2 printer: the file written.
  std::string run(int psf);
  const serrep_request& request() const { return q_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::servtax> ui_;
  serrep_request q_;
};

class serrep_form : public platform::form {
  Q_OBJECT
 public:
  serrep_form(platform::program& prog, table::session& s, output::report_outputs out,
              QWidget* parent = nullptr);
  ~serrep_form() override;
  Ui::serrep& ui() { return *ui_; }
  // "S" screen, "P" printer, "D" PDF: the PDF written, else empty.
  std::string serrep1(char how);

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::serrep> ui_;
};

}  // namespace vemo::vat::taxes
