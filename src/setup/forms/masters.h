#pragma once
// The grid forms of the four small masters, each editing its table in place:
// `lgrsetup` "User Define Ledger" over lgr_type (modeless), `sertax` "Service
// Tax Setup" over ser_tax (modal, maximised), `tptmast` "Transport Master" over
// tpt_mast (modal) and `gpmast` "Group Master" over gp_mast (modeless). Each
// opens its table when it is not open.
#include <functional>
#include <memory>
#include <set>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class lgrsetup;
class sertax;
class tptmast;
class gpmast;
}  // namespace Ui

namespace vemo::setup {

// Rows of a master: the named columns are stored in upper case; a column the
// form has already written in its Valid is not written again.
class master_rows : public platform::area_rows {
  Q_OBJECT

 public:
  master_rows(table::area& a, std::set<QString> upper, QObject* parent);
  bool set_text(int row, const QString& field, const QString& value) override;
  bool written = false;  // set by a Valid that stored the cell itself

 private:
  std::set<QString> upper_;
};

// A grid whose Down on the last row (when `grow` is set) adds a row.
class master_grid : public platform::grid {
  Q_OBJECT

 public:
  using grid::grid;
  std::function<void()> grow;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class lgrsetup : public platform::form {
  Q_OBJECT

 public:
  lgrsetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~lgrsetup() override;
  Ui::lgrsetup& ui() { return *ui_; }
  master_rows& rows() { return *rows_; }
  master_grid& view() { return *grid_; }

 private:
  table::area& a_;
  std::unique_ptr<Ui::lgrsetup> ui_;
  master_rows* rows_;
  master_grid* grid_;
};

class sertax : public platform::form {
  Q_OBJECT

 public:
  sertax(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~sertax() override;
  Ui::sertax& ui() { return *ui_; }
  master_rows& rows() { return *rows_; }
  master_grid& view() { return *grid_; }
  void add();
  void remove();
  // An account code cell left with `key`: Enter looks the account up.
  bool account_left(int row, int which, const QString& text, Qt::Key key);

 private:
  void rebind(int row);
  table::session& s_;
  table::area& a_;
  std::unique_ptr<Ui::sertax> ui_;
  master_rows* rows_;
  master_grid* grid_;
};

class tptmast : public platform::form {
  Q_OBJECT

 public:
  tptmast(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~tptmast() override;
  Ui::tptmast& ui() { return *ui_; }
  master_rows& rows() { return *rows_; }
  master_grid& view() { return *grid_; }
  void add();
  void remove();

 private:
  void rebind(int row);
  table::area& a_;
  std::unique_ptr<Ui::tptmast> ui_;
  master_rows* rows_;
  master_grid* grid_;
};

class gpmast : public platform::form {
  Q_OBJECT

 public:
  gpmast(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~gpmast() override;
  Ui::gpmast& ui() { return *ui_; }
  master_rows& rows() { return *rows_; }
  master_grid& view() { return *grid_; }
  void add_row();

 protected:
  void done(int r) override;

 private:
  table::area& a_;
  std::unique_ptr<Ui::gpmast> ui_;
  master_rows* rows_;
  master_grid* grid_;
  bool closed_ = false;
};

}  // namespace vemo::setup
