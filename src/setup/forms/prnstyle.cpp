/*
 * Shows the styles of an already open cursor in a read-only modal list and hands the picked code
 * back through a string that the caller owns, so that string must outlive the form.
 */
#include "setup/forms/prnstyle.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include "base/text.h"
#include "ui_prnstyle.h"

namespace vemo::setup {

prnstyle::prnstyle(platform::program& prog, table::session& s, std::string& stl, QWidget* parent)
    : form(prog, parent),
      bstyle_(s.select("bstyle")),
      stl_(stl),
      ui_(std::make_unique<Ui::prnstyle>()) {
  ui_->setupUi(this);
  setModal(true);
  // Emptied before anything else, so closing without a choice reads as an empty code.
  stl_.clear();
  bstyle_.go_top();
  rows_ = std::make_unique<platform::area_rows>(bstyle_);
  ui_->list->bind(rows_.get(), {{"Style", "style", false, 6}, {"Description", "det", false, 60}});
  ui_->list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->list->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->list->horizontalHeader()->setStretchLastSection(true);
  on(ui_->list, &QAbstractItemView::activated, [this](const QModelIndex& i) { take(i.row()); });
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
    bind(QKeyCombination(k), [this] { take(ui_->list->currentIndex().row()); });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
  ui_->list->setCurrentIndex(rows_->index(0, 0));
  ui_->list->setFocus();
}

prnstyle::~prnstyle() = default;

void prnstyle::take(int row) {
  // With no current row the list gives row -1, and Enter then does nothing and leaves the form
  // open.
  if (row < 0 || row >= rows_->row_total()) return;
  // The trailing blanks of the stored code are cut before the caller gets it.
  stl_ = base::rtrim(rows_->value_at(row, "style").text());
  accept();
}

}  // namespace vemo::setup
