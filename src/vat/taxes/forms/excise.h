#pragma once
// The excise report forms: "Excise RG Register" (rgreg: From org_fdt, TO
// org_tdt, the unit "Qnty in ", the group, PDF or workbook ticks, the PDF
// winning when both are ticked) and "Excise  Monthly Report" (exmon: the group
// and the PDF tick; no dates, no unit). "Select Group" opens the "Group Master"
// list; Preview stays off until a group is chosen. Modal; stays open.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class rgreg;
}

namespace vemo::vat::taxes {

class excise_form : public platform::form {
  Q_OBJECT
 public:
  enum class report { rgreg, exmon };
  excise_form(platform::program& prog, table::session& s, output::report_outputs out, report k,
              QWidget* parent = nullptr);
  ~excise_form() override;
  Ui::rgreg& ui() { return *ui_; }
  void select_group();
  void run();

 private:
  bool to_left();
  table::session& s_;
  output::report_outputs out_;
  report kind_;
  std::unique_ptr<Ui::rgreg> ui_;
};

}  // namespace vemo::vat::taxes
