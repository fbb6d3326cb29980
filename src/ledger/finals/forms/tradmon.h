#pragma once
// `tradmon` "Monthly Trading A/c": the "G.P %" box over bgp of bsheet, the months
// of fintmp in a grid whose closing stock opens the month's account `traddet`
// "Month Wise Trading A/c" (two sides from montrad, Enter on an amount opening the
// account's statement of the year), and the prints "MON_TRAD" and "MONTRAD".
#include <memory>
#include <vector>

#include "ledger/finals/montrad.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/services.h"

namespace Ui {
class tradmon;
class traddet;
}  // namespace Ui

namespace vemo::ledger::finals {

class tradmon : public platform::form {
  Q_OBJECT
 public:
  tradmon(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~tradmon() override;
  Ui::tradmon& ui() { return *ui_; }
  platform::grid* rows() const { return grid_; }

  // Leaving "G.P %": refused at 0 with "Enter G.P%"; otherwise stored and the
  // months made anew.
  bool bgp_left(Qt::Key left_by);
  // Enter on the closing stock of grid row `row`: the month's account.
  void enter(int row);
  void print();

 private:
  void show_months();

  platform::services& sv_;
  std::unique_ptr<Ui::tradmon> ui_;
  platform::grid* grid_ = nullptr;
  platform::area_rows* model_ = nullptr;
  std::vector<month_row> months_;
  decimal pct_;
};

class traddet : public platform::form {
  Q_OBJECT
 public:
  traddet(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~traddet() override;
  Ui::traddet& ui() { return *ui_; }
  platform::grid* rows() const { return grid_; }

  // Enter on grid row `row`, column `column` (1 the left amount, 3 the right one).
  void enter(int row, int column);
  void print();

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::traddet> ui_;
  platform::grid* grid_ = nullptr;
  platform::area_rows* model_ = nullptr;
  std::string file_;
};

}  // namespace vemo::ledger::finals
