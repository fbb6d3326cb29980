#pragma once
// The grid dialogs of voucher entry: the stock rows `voustock` ("Stock
// Information") with the bag/weight dialog `bagwgt`, the inclusive bills
// `taxincl` and the commodity split `vatcomm`. Each edits its cursor in place.
// The layouts are the .ui files of the same names; the grids are made here.
#include <QLineEdit>
#include <QTimer>

#include "entry/linedlg.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/grid.h"
#include "platform/forms/line_dialog.h"
#include "table/session.h"

namespace Ui {
class voustock;
class bagwgt;
class taxincl;
class vatcomm;
}  // namespace Ui

namespace vemo::entry {

// A row model over a cursor whose first column shows the row's position.
class numbered_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList closed;  // fields not open for entry
};

// A line dialog with a grid over its cursor: cells' Valid write the typed
// value themselves, then run the dialog's rule. The grid is placed in the
// layout by the dialog.
template <class Ui>
class cursor_dialog : public platform::line_dialog_of<Ui> {
 public:
  platform::grid* grid;
  numbered_rows* rows;
  // Writes `text` into `col` of the grid's row `row`, leaving the cursor on it.
  void put(int row, const char* col, const QString& text) {
    rows->set_text(row, col, text);
    rows->go(row);
  }

 protected:
  cursor_dialog(platform::program& prog, table::area& a, QWidget* parent)
      : platform::line_dialog_of<Ui>(prog, &a, parent), a_(a) {
    rows = new numbered_rows(a_, this);
    rows->allow_edits(this->msg());
    grid = new platform::grid(this);
  }
  // Appends a blank row and starts editing `column` of it.
  void add_row(int column) {
    a_.append_blank();
    rows->reload();
    edit_cell(rows->row_total() - 1, column);
  }
  void edit_cell(int row, int column) {
    QTimer::singleShot(0, this, [this, row, column] {
      const QModelIndex at = rows->index(row, column);
      if (!at.isValid()) return;
      grid->setCurrentIndex(at);
      grid->setFocus();
      grid->edit(at);
    });
  }
  table::area& a_;
};

class voustock : public cursor_dialog<Ui::voustock> {
  Q_OBJECT

 public:
  enum column { c_sn, c_code, c_name, c_sale, c_pur, c_unit, c_disc, c_rate, c_amt };
  // On itmtmp (created when missing).
  voustock(platform::program& prog, table::session& s, const stock_value& v,
           QWidget* parent = nullptr);

  // The cells' rules, for the grid and for tests; false keeps the cell.
  bool code_left(int row, const QString& text, Qt::Key k);
  bool cell_left(int row, stock_cell c, const QString& text);
  bool type_left();
  // "SAVE & EXIT": false when the user went back to the grid.
  bool save_exit();
  char sp() const { return sp_; }
  const item_rates& item() const { return item_; }
  table::area& itmtmp() { return a_; }

 private:
  void totals();
  table::session& s_;
  stock_value v_;
  item_rates item_;
  decimal ttamt_;
  char sp_ = 'S';
};

// "Bag/Weight" on the current row of itmtmp.
class bagwgt : public platform::line_dialog_of<Ui::bagwgt> {
  Q_OBJECT

 public:
  bagwgt(platform::program& prog, table::session& s, table::area& itmtmp, char sp,
         const item_rates& item, QWidget* parent = nullptr);
  void apply();

 private:
  char sp_;
  item_rates item_;
  bool pelrome_ = false;
};

// "Inclusive Tax Sale" over incl.
class taxincl : public cursor_dialog<Ui::taxincl> {
  Q_OBJECT

 public:
  enum column { c_sr, c_bn, c_rate, c_amt };
  taxincl(platform::program& prog, table::area& incl, const decimal& vat_rate,
          QWidget* parent = nullptr);
  bool bill_left(int row, const QString& text);
  bool amount_left(int row, const QString& text);
  void close_list();

 private:
  decimal rate_;
};

// The vatsetup row the commodity split proposes from.
struct comm_setup {
  std::string ac_code, ac_name;
  tax_row tax;
};

// "Commodity Information" over tmpcomm1.
class vatcomm : public cursor_dialog<Ui::vatcomm> {
  Q_OBJECT

 public:
  enum column { c_slcd, c_slname, c_cmcd, c_cmnm, c_amt, c_rate, c_vat, c_sur };
  vatcomm(platform::program& prog, table::session& s, table::area& tmpcomm1, comm_setup r,
          const decimal& slamt, QWidget* parent = nullptr);
  bool account_left(int row, const QString& text, Qt::Key k);
  bool commodity_left(int row, const QString& text, Qt::Key k);
  bool amount_left(int row, const char* col, const QString& text);
  bool surcharge_left(int row, const QString& text);

 private:
  void totals();
  table::session& s_;
  comm_setup r_;
};

}  // namespace vemo::entry
