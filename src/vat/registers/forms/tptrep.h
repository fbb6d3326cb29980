#pragma once
// `tptrep` "Transport Report": the period (From at org_fdt, To at org_tdt or
// org_end), the list or the report, the TDS % of the report (setup.tds_rt,
// enabled for the report only), all transporters or one picked from the
// period's; "Screen" and "Print" save the TDS % and run `tptrep1`. Stays open
// between runs. Modal.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/registers/tptrep.h"

namespace Ui {
class tptrep;
}

namespace vemo::vat::taxes {
class tds_period;
}

namespace vemo::vat::registers {

class tptrep : public platform::form {
  Q_OBJECT
 public:
  tptrep(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~tptrep() override;
  Ui::tptrep& ui() { return *ui_; }

  // 1 list, 2 report.
  void choose(int cho);
  // The period's transporters in the pick list: the highlighted one taken.
  void selective();
  // 1 screen, 2 printer: the file written, empty when refused.
  std::string run(int psf);
  const tpt_request& request() const { return q_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::tptrep> ui_;
  std::unique_ptr<taxes::tds_period> period_;
  tpt_request q_;
};

}  // namespace vemo::vat::registers
