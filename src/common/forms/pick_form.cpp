#include "common/forms/pick_form.h"

#include <QLineEdit>
#include <QRadioButton>

#include "data/open.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/table_text.h"

namespace vemo::common {

namespace {

constexpr const char* mode_message = "This Search Will Activate Next Time Open This Window";

const QKeyCombination alt_t(Qt::AltModifier, Qt::Key_T);

}  // namespace

pick_form::pick_form(platform::program& prog, table::session& s, settings how, QWidget* parent)
    : form(prog, parent),
      s_(s),
      a_(data::open(s, how.table)),
      how_(std::move(how)),
      alias_(a_.alias()),
      keys_(
          prog, [this](char c) { run([&] { kp(c); }); }, [this] { run([&] { rk(); }); }) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
}

pick_form::~pick_form() = default;

void pick_form::open_list(picklist_def def, search_mode mode, const std::string& text) {
  mark_ = def.mark_column;
  s_.select(alias_);
  list_ = std::make_unique<picklist>(a_, std::move(def), mode);
  list_->open(text);
}

std::function<const std::vector<uint32_t>&()> pick_form::rows() {
  return [this]() -> const std::vector<uint32_t>& { return list_->rows(); };
}

void pick_form::start(std::unique_ptr<platform::area_rows> model, platform::grid* grid,
                      QLineEdit* search, QAbstractButton* create, QAbstractButton* exit,
                      std::vector<platform::grid_column> columns, int name_column) {
  model_ = std::move(model);
  grid_ = grid;
  search_ = search;
  name_column_ = name_column;
  grid_->bind(model_.get(), std::move(columns));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& now, const QModelIndex&) {
       if (!now.isValid()) return;
       if (list_->current() != now.row()) list_->highlight(now.row());
       if (now.column() != name_column_)
         grid_->setCurrentIndex(model_->index(now.row(), name_column_));
       details();
     });
  search_->setReadOnly(true);
  on_click(exit, [this] { leave(); });
  set_cancel(exit);
  create->setEnabled(prog().forms().has(how_.master));
  on_click(create, [this] { open_master(); });
  // Enter takes the highlighted row from the grid; on a button it presses it.
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
    bind(QKeyCombination(k), [this] {
      if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
        b->click();
      else
        enter();
    });
  bind(alt_t, [this] { sel_item(); });
}

void pick_form::mode_buttons(QRadioButton* random, QRadioButton* sequential, const char* field,
                             std::string& kept) {
  random->setChecked(list_->mode() == search_mode::contains);
  sequential->setChecked(list_->mode() == search_mode::prefix);
  on(random, &QRadioButton::clicked, [this, field, &kept](bool) { keep_mode(true, field, kept); });
  on(sequential, &QRadioButton::clicked,
     [this, field, &kept](bool) { keep_mode(false, field, kept); });
}

void pick_form::ready() {
  keys_.ok();
  show_text();
  follow();
}

void pick_form::kp(char c) {
  list_->type(c);
  model_->refresh();
  show_text();
  follow();
}

void pick_form::rk() {
  list_->backspace();
  model_->refresh();
  show_text();
  follow();
}

void pick_form::enter() {
  if (list_->on_placeholder()) return open_master();
  keys_.ko();
  list_->release();
  release(alt_t);
  accept();
}

void pick_form::leave() {
  keys_.ko();
  release(alt_t);
  list_->release();
  // Nothing chosen: the table past its last row, so no caller takes the
  // highlighted row for a choice.
  a_.go_bottom();
  if (!a_.eof()) a_.skip(1);
  reject();
}

void pick_form::resume() {
  s_.select(alias_);
  list_->refresh();
  model_->refresh();
  keys_.ok();
  follow();
}

void pick_form::suspend_and(const std::function<void()>& f) {
  keys_.ko();
  list_->release();
  try {
    f();
  } catch (...) {
    resume();
    throw;
  }
  resume();
}

void pick_form::open_master() {
  if (!prog().forms().has(how_.master)) {
    if (how_.refresh_without_master) {
      keys_.ko();
      resume();
    }
    return;
  }
  suspend_and([this] {
    ctx().doc.mas_add = false;
    prog().forms().open(how_.master, this);
  });
}

void pick_form::sel_item() {
  if (mark_.empty() || a_.column(mark_) < 0) return;
  list_->toggle_mark(how_.advance);
  model_->refresh();
  follow();
}

void pick_form::keep_mode(bool random, const char* field, std::string& kept) {
  const std::string m = random ? "R" : "S";
  table::area& stamp = data::open(s_, "stamp");
  stamp.go_top();
  if (stamp.eof()) stamp.append_blank();
  stamp.replace(field, table::value(m));
  kept = m;
  s_.select(alias_);
  msg().box(mode_message, "", runtime::buttons::ok);
  grid_->setFocus();
}

void pick_form::show_text() { search_->setText(platform::shown(list_->shown_text(), a_)); }

void pick_form::follow() {
  const int row = list_->current();
  if (row >= 0) {
    grid_->setCurrentIndex(model_->index(row, name_column_));
    grid_->scrollTo(model_->index(row, name_column_));
  } else {
    grid_->clearSelection();
  }
  grid_->setFocus();
  details();
}

QString pick_form::column_header(int c) const {
  return model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString pick_form::cell(int row, int c) const {
  return model_->data(model_->index(row, c), Qt::DisplayRole).toString();
}

}  // namespace vemo::common
