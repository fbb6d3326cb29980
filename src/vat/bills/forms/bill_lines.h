#pragma once
// The line grid's cells of the VAT sale bill: what each editable cell does when
// it is left, on the current line of `tmpbill` - the Code cell's item look-up and
// filling, the quick codes, the trade dialogs of the Size/Detail cell, the
// Disc%, Qty, Unit and Rate rules and their messages - ending in the line's
// recalculation (vat/bills/recalc.h) and the totals under the grid.
//
// Each cell runs when it is left, before the grid stores the editor's text: the
// text goes into the line, the cell's rules and recalculation run, and the
// editor is given the line's value back, so that what the grid then stores is
// the processed value. A false return keeps the focus in the cell. Enter on a
// cell that is not being edited runs the cell as well.
#include <QObject>
#include <QWidget>
#include <memory>
#include <QString>
#include <Qt>

#include "vat/bills/recalc.h"

namespace vemo::platform {
class program;
class grid;
class area_rows;
}
namespace vemo::table {
class session;
}

namespace vemo::vat {

class billing;

class bill_lines : public QObject {
  Q_OBJECT

 public:
  bill_lines(billing& form, table::session& s);
  ~bill_lines() override;

  // The cell of column `number` on `row` left by `by` (no key: the mouse or
  // the focus) with `text` in its editor; false keeps the focus in it.
  bool leave(int number, int row, const QString& text, Qt::Key by);
  // The keys of Add (`adding`) and Modify: F10, "=", and Ctrl+C in Add.
  void entry_keys(bool adding);
  // The cell of column `number` entered from that of column `from` (0: none):
  // the Code cell binds F1, F2 and Ctrl+C, the Size/Detail cell releases
  // Ctrl+C, the Rate cell releases F10, which leaving it binds again.
  void cell_entered(int number, int from);
  // The last sale and purchase rate panels, each shown when it has rows.
  void show_panels(bool sale, bool purchase);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool code_cell(int row, Qt::Key by);
  void detail_cell(int row);
  bool tax_cell(int row);
  void disc_cell(int row);
  bool qty_cell(int row);
  void unit_cell(int row);
  bool rate_cell(int row);
  recalc_result recalc_line(int row, recalc_cell cell);
  void show_figures(bool rate_cell);
  recalc_settings settings() const;
  std::string ps(const char* col) const;
  bool go(int row);
  int current_line() const;
  void bind_incl();
  void bind_copyinv();
  void copy_row();
  void paste_row();
  void show_totals();

  billing& f_;
  table::session& s_;
  Qt::Key last_by_ = Qt::Key_unknown;  // how the cell being processed was left
  QWidget* panels_ = nullptr;
  platform::grid* sale_panel_ = nullptr;
  platform::grid* pur_panel_ = nullptr;
  std::unique_ptr<platform::area_rows> sale_rows_, pur_rows_;
};

}  // namespace vemo::vat
