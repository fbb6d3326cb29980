// The line grid of the sale order form: the cells' rules when left, the note and
// packing dialogs and the moves between cells.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/sales/line_entry.h"
#include "orders/forms/order_steps.h"
#include "orders/saleorder/forms/sorder.h"
#include "orders/saleorder/forms/sorder_part.h"
#include "orders/saleorder/lines.h"
#include "ui_sorder.h"

namespace vemo::orders::saleorder {

using base::alltrim;
using part::setting;
using table::value;

namespace {

bool by_enter(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

// Queues `fn` for the event loop, so the handler that was called for a leaving cell returns, and
// the cell's own text is stored, before the rule reads or overwrites the line. The mode is tested
// again because the form may have gone back to viewing meanwhile, and `go` puts tmpbill on the row
// since other steps move it.
void sorder::after_commit(int row, std::function<void()> fn) {
  QTimer::singleShot(0, this, [this, row, fn = std::move(fn)] {
    run([&] {
      if (mode_ == 0 || !rows_->go(row)) return;
      fn();
      // `fn` can open a dialog, during which entry may end; the row and totals are then left
      // alone.
      if (mode_ == 0) return;
      rows_->refresh_row(row);
      show_totals();
    });
  });
}

// The row is tested when the queued step runs, not when it is asked for, so a row appended in
// between counts and a vanished one is ignored.
void sorder::edit_at(int row, int col) {
  QTimer::singleShot(0, this, [this, row, col] {
    if (mode_ == 0 || row >= rows_->row_total()) return;
    edit_cell(*grid_, rows_->index(row, col), true);
  });
}

// Answers false only when the pick list leaves `items` on no row; each other handler here accepts
// the cell whatever was typed.
bool sorder::code_left(int row, const QString& text, Qt::Key k) {
  if (mode_ == 0 || !rows_->go(row)) return true;
  bind(QKeyCombination(Qt::Key_F3), [this] { save(); });
  const std::string t = alltrim(text.toUpper().toStdString());
  if (t == "+") {
    // Queued so that the save starts after this cell's handler has returned.
    QTimer::singleShot(0, this, [this] { run([this] { save(); }); });
    return true;
  }
  if (!by_enter(k)) return true;
  table::area& items = data::open(s_, "items");
  if (!find_item(items, t)) {
    gst::position_for_pick(items, t);
    prog().forms().open(common::names::itemlst, this, t);
    if (items.eof() || items.bof()) return false;
  }
  const line_terms lt = terms();
  // take_item writes to the current row of tmpbill, which the pick list may have moved.
  rows_->go(row);
  take_item(*tmp_, items, type_, lt);
  // The code is written once more after the commit, since the cell still holds the typed text: "7"
  // may have found item 0007, and the line must keep the item's full code.
  const table::changes took = {{"id_icode", tmp_->get("id_icode")}};
  const bool last_rates = mode_ == 1 && setting(s_, "lastrate") == "Y";
  const std::string party = alltrim(ui_->pcode->text().toStdString());
  const std::string code = alltrim(tmp_->text("id_icode"));
  after_commit(row, [this, took] { tmp_->replace(took); });
  if (last_rates) {
    const int n = fill_last_rates(s_, party, code);
    // fill_last_rates leaves `lastrate` selected.
    s_.select("tmpbill");
    if (auto* m = qobject_cast<platform::area_rows*>(rates_grid_->rows())) m->reload();
    ui_->lastrates->setVisible(n > 0);
  }
  edit_at(row, qty_col);
  return true;
}

bool sorder::detail_left(int row, Qt::Key k) {
  if (mode_ == 0 || k == Qt::Key_Escape) return true;
  bind(QKeyCombination(Qt::Key_F3), [this] { save(); });
  if (setting(s_, "add_narr") == "Y" && prog().forms().has(common::names::notepad))
    after_commit(row, [this] {
      prog().forms().open(common::names::notepad, this);
      s_.select("tmpbill");
    });
  return true;
}

bool sorder::tax_left(int row, const QString&) {
  if (mode_ == 0) return true;
  // The terms are captured by value, so the queued step calculates with the header as it stood
  // when the cell was left.
  const line_terms lt = terms();
  after_commit(row, [this, lt] { cost_per_kg(*tmp_, lt); });
  return true;
}

bool sorder::disc_left(int row, const QString&) {
  if (mode_ == 0) return true;
  const line_terms lt = terms();
  after_commit(row, [this, lt] {
    table::area& items = data::open(s_, "items");
    s_.select("tmpbill");
    // The qualifier is needed: inside the class, the plain name means this handler.
    saleorder::disc_left(*tmp_, items, lt);
  });
  return true;
}

bool sorder::qty_left(int row, const QString&) {
  if (mode_ == 0) return true;
  const line_terms lt = terms();
  after_commit(row, [this, lt] {
    calc_line(*tmp_, lt);
    if (type_.pack_list && prog().forms().has(common::names::pklist)) {
      prog().forms().open(common::names::pklist, this);
      s_.select("tmpbill");
    }
  });
  ui_->lastrates->setVisible(false);
  edit_at(row, rate_col);
  return true;
}

bool sorder::unit_left(int row, const QString& text, Qt::Key k) {
  if (mode_ == 0 || k == Qt::Key_Escape || setting(s_, "yul") == "Y") return true;
  const std::string unit = unit_of(text.toStdString());
  // Written after the commit so that the full unit replaces the typed letter, "K" becoming "KGS".
  after_commit(row, [this, unit] { tmp_->replace("id_unit", value(unit)); });
  return true;
}

bool sorder::rate_left(int row, const QString&) {
  if (mode_ == 0) return true;
  const line_terms lt = terms();
  after_commit(row, [this, lt] { saleorder::rate_left(*tmp_, lt); });
  // Queued behind the line calculation, so the sums include the line just left.
  QTimer::singleShot(0, this, [this, row] {
    run([&] {
      if (mode_ == 0) return;
      const totals t = totals_of(*tmp_);
      ui_->sale->setText(QString::fromStdString(base::round(t.amt, 2).str(2)));
      ui_->tax->setText(QString::fromStdString(base::round(t.tax, 2).str(2)));
      ui_->netamt->setText(QString::fromStdString(base::round(t.amt + t.tax, 2).str(2)));
      ui_->lastrates->setVisible(false);
      // Leaving the last row adds a blank line: with 3 rows, row 2 gives a fourth, and the cursor
      // goes to row 3. Without the reload, edit_at would take that row for missing and do nothing.
      if (row + 1 >= rows_->row_total()) {
        tmp_->go_bottom();
        tmp_->append_blank();
        rows_->reload();
      }
      edit_at(row + 1, code_col);
    });
  });
  return true;
}

}  // namespace vemo::orders::saleorder
