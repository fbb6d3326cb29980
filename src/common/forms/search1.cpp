#include "common/forms/search1.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/forms/table_text.h"
#include "ui_search1.h"

namespace vemo::common {

search1::search1(platform::program& prog, table::session& s, const search_args& args,
                 create_button button, QWidget* parent)
    : form(prog, parent),
      list_(s, args.expression),
      args_(args),
      create_(std::move(button)),
      ui_(std::make_unique<Ui::search1>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui_->create->setText(create_.caption);
  ui_->create->setEnabled(prog.forms().has(create_.master));
  fill();
  ui_->text->setText(platform::shown(args_.start, list_.area()));
  highlight(list_.find(args_.start));

  on(ui_->text, &QLineEdit::textEdited, [this](const QString& t) { typed(t); });
  on(ui_->list, &QListWidget::currentRowChanged, [this](int row) { list_.go(row); });
  on(ui_->list, &QListWidget::activated, [this](const QModelIndex&) { finish(); });
  on(ui_->list, &QListWidget::doubleClicked, [this](const QModelIndex&) { finish(); });
  ui_->list->installEventFilter(this);
  field(ui_->text, {.valid = [this](Qt::Key k) {
          if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
          finish();
          return false;
        }});
  on_click(ui_->create, [this] { create(); });
  on_click(ui_->exit, [this] { cancel(); });
  set_cancel(ui_->exit);
  ui_->text->setFocus();
}

search1::~search1() = default;

void search1::fill() {
  QSignalBlocker quiet(ui_->list);
  ui_->list->clear();
  for (const std::string& t : list_.texts()) ui_->list->addItem(platform::shown(t, list_.area()));
}

void search1::highlight(int i) {
  if (i < 0) return;
  ui_->list->setCurrentRow(i);
  ui_->list->scrollToItem(ui_->list->item(i), QAbstractItemView::PositionAtTop);
  list_.go(i);
}

void search1::typed(const QString& text) {
  highlight(list_.find(list_.typed(platform::stored(text, list_.area()))));
}

void search1::list_entered() {
  ui_->text->setText(platform::shown(args_.start, list_.area()));
  highlight(list_.find(args_.start));
}

void search1::finish() {
  list_.go(ui_->list->currentRow());
  accept();
}

void search1::cancel() {
  table::area& a = list_.area();
  a.go_bottom();
  if (!a.eof()) a.skip(1);
  reject();
}

void search1::create() {
  prog().forms().open(create_.master, this);
  read();
}

void search1::read() {
  list_.read();
  fill();
  int i = list_.current();
  if (i >= 0) {
    QSignalBlocker quiet(ui_->list);
    ui_->list->setCurrentRow(i);
  }
}

bool search1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->list && e->type() == QEvent::FocusIn) run([this] { list_entered(); });
  return form::eventFilter(watched, e);
}

void search1::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) run([this] { read(); });
  form::changeEvent(e);
}

}  // namespace vemo::common
