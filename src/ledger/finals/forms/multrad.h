#pragma once
// The multiple trading accounts: `tradset` "Multiple Trading A/c", the setup grid
// of td_setup (Add, Delete, Insert Line Before; a code left with Enter takes its
// account, through the pick list when it is not found), and `multrad`, the
// options that run `fin_trad` on a basis, on the screen or the printer.
#include <QLineEdit>
#include <memory>
#include <vector>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/services.h"

namespace Ui {
class multrad;
class tradset;
}  // namespace Ui

namespace vemo::ledger::finals {

class tradset : public platform::form {
  Q_OBJECT
 public:
  tradset(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~tradset() override;
  Ui::tradset& ui() { return *ui_; }
  platform::grid* rows() const { return grid_; }
  platform::area_rows* model() const { return model_; }

  // A code typed into row `row`, leaving the cell by `left_by`.
  void code_entered(int row, const QString& text, Qt::Key left_by);
  void add();
  void remove();
  void insert_before();

 private:
  void reload(int row);

  platform::services& sv_;
  std::unique_ptr<Ui::tradset> ui_;
  platform::grid* grid_ = nullptr;
  platform::area_rows* model_ = nullptr;
};

class multrad : public platform::form {
  Q_OBJECT
 public:
  multrad(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~multrad() override;
  Ui::multrad& ui() { return *ui_; }
  int choice() const { return choice_; }

  bool yn_left(QLineEdit* box, const char* message, Qt::Key left_by);
  void basis(int choice);
  // Screen (psf 1) or Print (psf 2).
  void run_accounts(int psf);

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::multrad> ui_;
  int choice_ = 1;
  bool stored_ = false;  // bsheet has its record
};

}  // namespace vemo::ledger::finals
