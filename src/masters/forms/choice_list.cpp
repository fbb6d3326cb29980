#include "masters/forms/choice_list.h"

#include <QVBoxLayout>
#include <cctype>

namespace vemo::masters {

choice_list::choice_list(platform::program& prog, const QString& title, std::vector<item> items,
                         int highlighted, QWidget* parent)
    : form(prog, parent), items_(std::move(items)), list_(new QListWidget(this)) {
  setModal(true);
  setWindowTitle(title);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(list_);
  for (const item& i : items_) list_->addItem(i.text);
  list_->setCurrentRow(highlighted);
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) bind(QKeyCombination(k), [this] { take(); });
  for (char c = 'A'; c <= 'Z'; ++c)
    for (auto m : {Qt::NoModifier, Qt::ShiftModifier})
      bind(QKeyCombination(m, static_cast<Qt::Key>(c)), [this, c] { letter(c); });
  bind(QKeyCombination(Qt::Key_Escape), [this] { reject(); });
  list_->setFocus();
}

std::optional<int> choice_list::choose() {
  launch();
  return chosen_;
}

void choice_list::letter(char c) {
  std::vector<int> with;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].key && std::toupper(static_cast<unsigned char>(items_[i].key)) == c)
      with.push_back(static_cast<int>(i));
  if (with.empty()) return;
  if (with.size() == 1) {
    list_->setCurrentRow(with.front());
    return take();
  }
  int next = with.front();
  for (int i : with)
    if (i > list_->currentRow()) {
      next = i;
      break;
    }
  list_->setCurrentRow(next);
}

void choice_list::take() {
  chosen_ = list_->currentRow();
  accept();
}

}  // namespace vemo::masters
