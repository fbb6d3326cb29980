/*
 * Builds a modal picker over the bstyle cursor, which the caller must have opened, and hands the
 * choice back through the shared context. The result is cleared on opening, so a value found there
 * afterwards comes from this list.
 */
#include "startup/tools/forms/verlist.h"

#include <QHeaderView>

#include "ui_verlist.h"

namespace vemo::startup {

newaddi::newaddi(platform::program& prog, table::session& s)
    : form(prog), s_(s), ui_(std::make_unique<Ui::newaddi>()) {
  ui_->setupUi(this);
  setModal(true);
  ctx().upkeep.stl.clear();
  table::area& bs = s_.select("bstyle");
  bs.go_top();
  rows_ = new platform::area_rows(bs, this);
  rows_->set_trim(platform::area_rows::trim::both);
  grid_ = new platform::grid(this);
  grid_->bind(rows_, {{"Version", "style", false, 15, {}}, {"Addition", "det", false, 80, {}}});
  grid_->verticalHeader()->hide();
  grid_->fit_columns();  // the whole text and both headers in view
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setCurrentIndex(rows_->index(0, 0));
  ui_->grid_place->addWidget(grid_);
  set_cancel(ui_->close);
  on_click(ui_->close, [this] { reject(); });
  // Only the "Version" column takes the focus.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            // The call below fires this signal again, but with column 0, so it ends there.
            if (now.isValid() && now.column() != 0)
              grid_->setCurrentIndex(rows_->index(now.row(), 0));
          });
  // Qt reports the main key as Return and the keypad's as Enter, so both are bound.
  bind(QKeyCombination(Qt::Key_Return), [this] { choose(); });
  bind(QKeyCombination(Qt::Key_Enter), [this] { choose(); });
  grid_->setFocus();
}

newaddi::~newaddi() = default;

void newaddi::choose() {
  if (focusWidget() != grid_) return;
  QModelIndex i = grid_->currentIndex();
  // Moving the cursor to the grid's row makes the read below return the chosen style.
  if (!i.isValid() || i.column() != 0 || !rows_->go(i.row())) return;
  ctx().upkeep.stl = s_.select("bstyle").get("style").text();
  accept();
}

}  // namespace vemo::startup
