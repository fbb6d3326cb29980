#pragma once
// `porad` ("Purchase"): the VAT side's purchase orders of the kind in `vr`, one at
// a time, over `pomst` (limited to that kind at each access) and the line cursor
// `tmpsale`. Browsing: Add, Modify, Delete, Prior, Next, Print, Detail, Find,
// Exit; entering: Save (through the calculation dialog `pocalc`) and Cancel. The
// store and the line rules are orders/purchase/store.h.
#include <QLineEdit>
#include <memory>
#include <string>

#include "ledger/document.h"
#include "orders/purchase/pocalc.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class porad;
}

namespace vemo::orders::purchase {

class porad_rows;

class porad : public platform::form {
  Q_OBJECT

 public:
  enum column { sr_col, code_col, name_col, qty_col, unit_col, rate_col, amt_col, detail_col };

  porad(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~porad() override;

  void add();
  void modify();
  void save();
  void cancel();
  void remove();
  void prior();
  void next();
  void print();
  void detail();
  void find();

  bool kind_left(Qt::Key k);
  bool num_left(Qt::Key k);
  bool date_left(Qt::Key k);
  bool party_left(Qt::Key k);
  bool code_left(int row, const QString& text, Qt::Key k);
  bool qty_left(int row);
  bool unit_left(int row, const QString& text);
  bool rate_left(int row);

  // 0 browsing, 1 adding, 2 modifying (slchoice).
  int mode() const { return mode_; }
  long shown() const { return num_; }
  const po_figures& figures() const { return fig_; }
  Ui::porad& ui() { return *ui_; }
  platform::grid* lines_grid() const { return grid_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The display step on the order pomst stands on.
  void display();
  // Steps 1 to 4 of it: the header, the party name and the lines.
  void load_shown();
  void show_totals(bool rounded = false);
  void show_figures();
  void entry(int mode);
  void propose_number();
  void after_commit(int row, std::function<void()> fn);
  void edit_at(int row, int col);
  table::area& pomst();

  table::session& s_;
  std::string menu_kind_;  // the kind the menu opened the form with
  std::unique_ptr<Ui::porad> ui_;
  table::area* tmp_ = nullptr;
  porad_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  po_figures fig_;
  long num_ = 0;
  ledger::shown_row shown_;  // the stored header shown, checked by a modify or delete
  int mode_ = 0;
};

}  // namespace vemo::orders::purchase
