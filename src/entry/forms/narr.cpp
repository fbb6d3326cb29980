/*
 * Edits a table in place through a grid: upper_rows turns each typed cell to upper case and passes
 * it on to the table. narr_grid catches the moves past the last cell and has the form add a row
 * instead. Closing ends in done, which removes the rows left without a code, so blank rows may be
 * added freely until then.
 */
#include "entry/forms/narr.h"

#include <QKeyEvent>

#include "data/open.h"
#include "entry/stdnar.h"
#include "ui_narr.h"

namespace vemo::entry {

namespace {

// What is typed is stored in upper case.
class upper_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  bool set_text(int row, const QString& field, const QString& value) override {
    return area_rows::set_text(row, field, value.toUpper());
  }
};

// Down on the last row, or Enter leaving its last cell, adds a row.
class narr_grid : public platform::grid {
 public:
  narr_grid(narr& f, QWidget* parent) : grid(parent), f_(f) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const QModelIndex at = currentIndex();
    const bool last_row = !at.isValid() || at.row() + 1 >= model()->rowCount();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // While a cell is being edited, its end is dealt with in closeEditor instead. With no current
    // cell the column is -1, so Down adds a row but Enter does not.
    if (state() != EditingState && last_row &&
        (e->key() == Qt::Key_Down || (enter && at.column() + 1 >= model()->columnCount()))) {
      f_.add_row();
      e->accept();
      return;
    }
    grid::keyPressEvent(e);
  }
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    const QModelIndex at = currentIndex();
    if (hint == QAbstractItemDelegate::EditNextItem && at.isValid() &&
        at.row() + 1 >= model()->rowCount() && at.column() + 1 >= model()->columnCount()) {
      // Closes the editor without moving on, since add_row picks the next cell and opens an editor
      // there itself.
      QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
      f_.add_row();
      return;
    }
    grid::closeEditor(editor, hint);
  }

 private:
  narr& f_;
};

}  // namespace

narr::narr(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), nar_(data::open(s, "stdnar")), ui_(std::make_unique<Ui::narr>()) {
  ui_->setupUi(this);
  setModal(true);
  nar_.set_order("");  // typed rows stay where they were added
  nar_.go_top();
  rows_ = new upper_rows(nar_, this);
  rows_->allow_edits(msg());
  grid_ = new narr_grid(*this, ui_->grid_place);
  ui_->grid_layout->addWidget(grid_);
  grid_->bind(rows_, {{"CODE", "sn_code", true, 10, {}}, {"NARRATION", "sn_name", true, 60, {}}});
  on_click(ui_->btnexit, [this] { exit(); });
  set_cancel(ui_->btnexit);
  if (rows_->row_total() == 0) add_row();
  grid_->setFocus();
}

narr::~narr() = default;

void narr::add_row() {
  nar_.append_blank();
  // The model must see the new record before its row can be looked up; if row_of does not find it,
  // the last row is taken.
  rows_->reload();
  const int row = rows_->row_of(nar_.recno());
  const QModelIndex at = rows_->index(row < 0 ? rows_->row_total() - 1 : row, 0);
  grid_->setCurrentIndex(at);
  grid_->edit(at);
}

void narr::exit() { reject(); }

void narr::done(int r) {
  // The flag keeps a second call of done from running the clean-up again.
  if (!closed_) {
    closed_ = true;
    drop_empty_codes(nar_);
  }
  form::done(r);
}

}  // namespace vemo::entry
