#pragma once
// `gpdepint` "Fill Information": the rates of the accounts of one nature, by
// name, in a grid over actmst. "Code", "A/c Name" and "NATURE" are shown;
// "Dep/P.F", "INTT%" and "GP.Ratio" are edited in place and written straight
// into the account heads, any number the column holds. "Exit" (and Esc) closes.
#include <cstdint>
#include <memory>
#include <vector>

#include "ledger/finals/trad.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class gpdepint;
}

namespace vemo::ledger::finals {

class gpdepint : public platform::form {
  Q_OBJECT

 public:
  // `accounts`: record numbers in actmst, in the order shown.
  gpdepint(platform::program& prog, table::session& s, std::vector<uint32_t> accounts,
           QWidget* parent = nullptr);
  ~gpdepint() override;

  Ui::gpdepint& ui() { return *ui_; }
  platform::grid& rows_view() { return *grid_; }
  platform::area_rows& rows() { return *rows_; }

 private:
  std::vector<uint32_t> accounts_;
  std::unique_ptr<Ui::gpdepint> ui_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
};

// The rate dialog of a run: gpdepint over the accounts calc_int takes, opened
// over `caller`; the rates as the dialog left them go on to the run.
rates_dialog fill_information(platform::program& prog, table::session& s, QWidget* caller);

}  // namespace vemo::ledger::finals
