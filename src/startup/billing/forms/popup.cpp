#include "startup/billing/forms/popup.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/forms/registry.h"

namespace vemo::startup {

popup_list::popup_list(platform::program& prog, const std::vector<popup_choice>& choices,
                       QWidget* parent)
    : form(prog, parent), list_(new QListWidget(this)) {
  setModal(true);
  setWindowFlags(Qt::Popup);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->addWidget(list_);
  for (const auto& c : choices) {
    auto* it = new QListWidgetItem(c.caption, list_);
    if (!prog.forms().has(c.target)) it->setFlags(it->flags() & ~Qt::ItemIsEnabled);
  }
  list_->setCurrentRow(0);
  auto* cancel = new QPushButton(this);
  cancel->hide();
  set_cancel(cancel);
  on_click(cancel, [this] { reject(); });
  connect(list_, &QListWidget::itemActivated, this, [this] { run([this] { choose(); }); });
  bind(QKeyCombination(Qt::Key_Return), [this] { choose(); });
  bind(QKeyCombination(Qt::Key_Enter), [this] { choose(); });
  bind(QKeyCombination(Qt::Key_Escape), [this] { reject(); });
  list_->setFocus();
}

void popup_list::choose() {
  QListWidgetItem* it = list_->currentItem();
  if (!it || !(it->flags() & Qt::ItemIsEnabled)) return;
  chosen_ = list_->currentRow();
  accept();
}

void pop_up(platform::program& prog, QWidget* caller, const std::vector<popup_choice>& choices) {
  int chosen = -1;
  {
    popup_list p(prog, choices, caller);
    if (caller) p.move(caller->mapToGlobal(caller->rect().bottomLeft()));
    p.launch();
    chosen = p.chosen();
  }
  if (chosen < 0) return;
  const popup_choice& c = choices[static_cast<size_t>(chosen)];
  if (c.before) c.before();
  prog.forms().open(c.target, caller);
}

}  // namespace vemo::startup
