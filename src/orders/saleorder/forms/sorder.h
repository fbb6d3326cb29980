#pragma once
// `sorder` ("Sale Order"): the VAT side's sale orders (kind "O" of somst and
// sodata), one at a time, over `somst` (limited to the kind by the menu) and the
// line cursor `tmpbill`. Viewing: Add, Modfy, Next, Prior, First, Last, Print,
// List, Find, Exit; entering: F3 Save (through the totals form `soinfo1`) and
// Cancel; Ctrl+D deletes the order shown (`delso`). The line rules are
// orders/saleorder/lines.h, the store orders/saleorder/store.h.
#include <QLineEdit>
#include <memory>
#include <string>

#include "ledger/document.h"
#include "orders/saleorder/lines.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class sorder;
}

namespace vemo::orders::saleorder {

class sorder_rows;

class sorder : public platform::form {
  Q_OBJECT

 public:
  enum column {
    sr_col,
    code_col,
    name_col,
    detail_col,
    tax_col,
    disc_col,
    qty_col,
    unit_col,
    rate_col,
    amt_col,
    taxamt_col
  };

  // `start` the order to show; 0 shows the one somst stands on.
  sorder(platform::program& prog, table::session& s, QStringList calculator = {},
         QWidget* parent = nullptr);
  ~sorder() override;

  void add();
  void modify();
  void save();
  void cancel();
  void next();
  void prior();
  void first();
  void last();
  void find();
  void print();
  void list();
  // Ctrl+D: asks, deletes the order shown and shows the one before it.
  void delso();
  void toggle_detail();

  bool num_left(Qt::Key k);
  bool date_left(Qt::Key k);
  bool type_left(Qt::Key k);
  bool list_left(Qt::Key k);
  bool lstdisc_left(Qt::Key k);
  bool party_left(Qt::Key k);
  bool code_left(int row, const QString& text, Qt::Key k);
  bool detail_left(int row, Qt::Key k);
  bool tax_left(int row, const QString& text);
  bool disc_left(int row, const QString& text);
  bool qty_left(int row, const QString& text);
  bool unit_left(int row, const QString& text, Qt::Key k);
  bool rate_left(int row, const QString& text);

  // 0 viewing, 1 adding, 2 modifying (addmod; 3 after a delete, viewing).
  int mode() const { return mode_; }
  long shown() const { return num_; }
  Ui::sorder& ui() { return *ui_; }
  platform::grid* lines_grid() const { return grid_; }
  const sale_type& type() const { return type_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Shows order `num` (0: the one somst stands on), its lines when `detail`.
  void display(long num, bool detail);
  void display(long num) { display(num, ctx().doc.showdet == 1); }
  void entry(int mode);
  void bind_columns();
  void show_party(table::area& act);
  void show_totals();
  line_terms terms() const;
  table::changes header() const;
  void after_commit(int row, std::function<void()> fn);
  void edit_at(int row, int col);
  table::area& somst();

  table::session& s_;
  std::unique_ptr<Ui::sorder> ui_;
  table::area* tmp_ = nullptr;
  platform::binder header_;
  sorder_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  platform::grid* rates_grid_ = nullptr;
  QStringList calculator_;
  sale_type type_;
  bool type_left_once_ = false;
  long num_ = 0;
  ledger::shown_row shown_;  // the stored header shown, checked by a modify or delete
  int mode_ = 0;
};

}  // namespace vemo::orders::saleorder
