#pragma once
// `fin_dep` "Depriciation Chart": the fixed assets with their rates (a changed
// rate stored in am_depr at once), the date and the three switches; Screen runs
// the chart program and opens the chart `depchart`, Print writes the chart.
#include <QLineEdit>
#include <memory>

#include "ledger/finals/depchart.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/services.h"

namespace Ui {
class fin_dep;
}

namespace vemo::ledger::finals {

class fin_dep : public platform::form {
  Q_OBJECT
 public:
  fin_dep(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~fin_dep() override;
  Ui::fin_dep& ui() { return *ui_; }
  platform::grid* assets() const { return grid_; }
  platform::area_rows* asset_rows() const { return rows_; }

  bool dt_left(Qt::Key left_by);
  bool yn_left(QLineEdit* box, Qt::Key left_by);
  void screen();
  void print();

 private:
  // The switches checked and the chart run; nullopt when a box refuses.
  std::optional<chart_run> run_once(bool printer);

  platform::services& sv_;
  std::unique_ptr<Ui::fin_dep> ui_;
  std::vector<uint32_t> asset_recnos_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
};

}  // namespace vemo::ledger::finals
