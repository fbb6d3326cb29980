#pragma once
// `depchart` "Depriciation Chart": the filled cursor depchart as on a date, its
// column totals, Enter on the W.D.V of an asset opening its statement from the
// year's first date to the chart's date, and a print through the layout depchart.
#include <memory>

#include "base/date.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/services.h"

namespace Ui {
class depchart;
}

namespace vemo::ledger::finals {

class depchart : public platform::form {
  Q_OBJECT
 public:
  depchart(platform::program& prog, platform::services& sv, base::date dt,
           QWidget* parent = nullptr);
  ~depchart() override;
  Ui::depchart& ui() { return *ui_; }
  platform::grid* rows() const { return grid_; }
  platform::area_rows* model() const { return model_; }

  // Enter on grid row `row`.
  void enter(int row);
  // "Print": the layout depchart over the chart, previewed; the form set up again.
  void print();

 private:
  // Totals, grid and the first row's asset shown afresh.
  void set_up();
  void show_asset(int row);

  platform::services& sv_;
  base::date dt_;
  std::unique_ptr<Ui::depchart> ui_;
  platform::grid* grid_ = nullptr;
  platform::area_rows* model_ = nullptr;
};

}  // namespace vemo::ledger::finals
