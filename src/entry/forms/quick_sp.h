#pragma once
// The quick sale-purchase entry `qcslpr` "Quick Sale-Purchase Module" over the
// menu's cursor `qctmp`: each row a sale or purchase account, a party, its side
// and transfer or cash, a narration and a date, whose figures the calculation
// dialog `qccalc` splits; the extra columns' accounts are kept by `addcol`.
// "SAVE", or "+" in a row's Code cell, writes each row as a voucher of its own
// (quick.h of voucher entry holds the rules). Modal.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "entry/quick.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class quick;
class qccalc;
class addcol;
}  // namespace Ui

namespace vemo::entry {

class quick_sp_form;

class quick_sp_rows : public platform::area_rows {
  Q_OBJECT

 public:
  quick_sp_rows(table::area& a, quick_sp_form& f) : area_rows(a), f_(f) {}
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  quick_sp_form& f_;
};

// The calculation of the current row of qctmp.
class qccalc : public platform::form {
  Q_OBJECT

 public:
  qccalc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~qccalc() override;
  Ui::qccalc& ui() { return *ui_; }
  bool left(QLineEdit* e);  // what leaving a box recomputes
  void close_dialog();      // "Close": the figures into the row

 private:
  sp_figures figures() const;
  void show_net();

  table::session& s_;
  std::unique_ptr<Ui::qccalc> ui_;
  std::optional<tax_row> tax_;
};

// The four extra columns' accounts and headings in `setup`.
class addcol : public platform::form {
  Q_OBJECT

 public:
  addcol(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~addcol() override;
  Ui::addcol& ui() { return *ui_; }
  bool code_left(int i);
  void close_dialog();

 private:
  table::session& s_;
  std::unique_ptr<Ui::addcol> ui_;
};

// A grid form: the lines are the cursor's rows, edited through the row model, not bound.
class quick_sp_form : public platform::form {
  Q_OBJECT

 public:
  quick_sp_form(platform::program& prog, table::session& s, base::date today,
                QWidget* parent = nullptr);
  ~quick_sp_form() override;

  Ui::quick& ui() { return *ui_; }
  quick_sp_rows& rows() { return *rows_; }

  bool head_left(Qt::Key left_by);
  bool valid(const QString& field, const QString& text, Qt::Key left_by);
  bool store(int row, const QString& field, const QString& text);
  bool save();
  void leave();

 private:
  void bind_columns();
  void restart();
  void show_total();
  int column_of(const QString& field) const;
  std::optional<std::pair<std::string, std::string>> look_up(const std::string& text,
                                                             bool by_code, bool by_short);

  table::session& s_;
  table::area& tmp_;
  base::date today_;
  // The cursors of the windows under this one, which leaving it keeps.
  std::vector<std::string> under_;
  std::unique_ptr<Ui::quick> ui_;
  std::unique_ptr<quick_sp_rows> rows_;
  std::optional<std::pair<std::string, std::string>> proposed_;  // the head account
  narration_state narr_;
  std::string last_tc_ = "T";
  base::date last_date_;
  std::string last_party_;
  std::optional<std::string> pending_text_;
  std::optional<std::pair<std::string, std::string>> pending_account_;
  bool saving_ = false;
};

}  // namespace vemo::entry
