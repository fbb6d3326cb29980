#include "startup/tools/forms/verlist.h"

#include <QPushButton>
#include <QVBoxLayout>


namespace vemo::startup {

newaddi::newaddi(platform::program& prog, table::session& s) : form(prog), s_(s) {
  setModal(true);
  setWindowTitle("New Addition in version");
  ctx().upkeep.stl.clear();
  table::area& bs = s_.select("bstyle");
  bs.go_top();
  rows_ = new platform::area_rows(bs, this);
  rows_->set_trim(platform::area_rows::trim::both);
  grid_ = new platform::grid(this);
  grid_->bind(rows_, {{"Version", "style", false, 15, {}}, {"Addition", "det", false, 80, {}}});
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setCurrentIndex(rows_->index(0, 0));
  auto* close = new QPushButton("Close", this);
  close->setAutoDefault(false);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(grid_);
  lay->addWidget(close);
  set_cancel(close);
  on_click(close, [this] { reject(); });
  // Only the "Version" column takes the focus.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            if (now.isValid() && now.column() != 0)
              grid_->setCurrentIndex(rows_->index(now.row(), 0));
          });
  bind(QKeyCombination(Qt::Key_Return), [this] { choose(); });
  bind(QKeyCombination(Qt::Key_Enter), [this] { choose(); });
  grid_->setFocus();
}

void newaddi::choose() {
  if (focusWidget() != grid_) return;
  QModelIndex i = grid_->currentIndex();
  if (!i.isValid() || i.column() != 0 || !rows_->go(i.row())) return;
  ctx().upkeep.stl = s_.select("bstyle").get("style").text();
  accept();
}

}  // namespace vemo::startup
