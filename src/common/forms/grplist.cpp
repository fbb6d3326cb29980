#include "common/forms/grplist.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/itemsearch.h"
#include "common/names.h"
#include "data/open.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "ui_agentlst.h"
#include "ui_grplist.h"

namespace vemo::common {

master_list::master_list(platform::program& prog, table::session& s, const char* table,
                         picklist_def def, search_mode mode, const platform::name<>& master,
                         bool advance, QWidget* parent)
    : form(prog, parent),
      s_(s),
      a_(data::open(s, table)),
      alias_(a_.alias()),
      mark_(def.mark_column),
      list_(std::make_unique<picklist>(a_, std::move(def), mode)),
      master_(master),
      advance_(advance),
      keys_(
          prog, [this](char c) { run([&] { kp(c); }); }, [this] { run([&] { rk(); }); }) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
}

master_list::~master_list() = default;

void master_list::start(const std::string& text, platform::grid* grid, QLineEdit* search,
                        QAbstractButton* create, QAbstractButton* exit,
                        std::vector<platform::grid_column> columns) {
  grid_ = grid;
  search_ = search;
  s_.select(alias_);
  list_->open(text);
  model_ = std::make_unique<platform::area_rows>(
      a_, [this]() -> const std::vector<uint32_t>& { return list_->rows(); });
  const int name_col = static_cast<int>(columns.size()) - 1;
  grid_->bind(model_.get(), std::move(columns));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this, name_col](const QModelIndex& now, const QModelIndex&) {
       if (!now.isValid()) return;
       if (list_->current() != now.row()) list_->highlight(now.row());
       if (now.column() != name_col) grid_->setCurrentIndex(model_->index(now.row(), name_col));
     });
  search_->setReadOnly(true);
  on_click(exit, [this] { leave(); });
  set_cancel(exit);
  create->setEnabled(prog().forms().has(master_));
  on_click(create, [this] { open_master(); });
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
    bind(QKeyCombination(k), [this] {
      if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
        b->click();
      else
        enter();
    });
  bind(QKeyCombination(Qt::AltModifier, Qt::Key_T), [this] { sel_item(); });
  keys_.ok();
  show_text();
  follow();
}

void master_list::kp(char c) {
  list_->type(c);
  model_->refresh();
  show_text();
  follow();
}

void master_list::rk() {
  list_->backspace();
  model_->refresh();
  show_text();
  follow();
}

void master_list::enter() {
  keys_.ko();
  if (list_->on_placeholder()) return open_master();
  list_->release();
  release(QKeyCombination(Qt::AltModifier, Qt::Key_T));
  accept();
}

void master_list::leave() {
  keys_.ko();
  release(QKeyCombination(Qt::AltModifier, Qt::Key_T));
  list_->release();
  reject();
}

void master_list::open_master() {
  keys_.ko();
  auto again = [this] {
    s_.select(alias_);
    list_->refresh();
    model_->refresh();
    keys_.ok();
    follow();
  };
  if (!prog().forms().has(master_)) return again();
  ctx().doc.mas_add = false;
  list_->release();
  try {
    prog().forms().open(master_, this);
  } catch (...) {
    again();
    throw;
  }
  again();
}

void master_list::sel_item() {
  if (a_.column(mark_) < 0) return;
  list_->toggle_mark(advance_);
  model_->refresh();
  follow();
}

void master_list::show_text() { search_->setText(platform::shown(list_->shown_text(), a_)); }

void master_list::follow() {
  const int row = list_->current();
  const int col = model_->columnCount() - 1;
  if (row >= 0) {
    grid_->setCurrentIndex(model_->index(row, col));
    grid_->scrollTo(model_->index(row, col));
  } else {
    grid_->clearSelection();
  }
  grid_->setFocus();
}

grplist::grplist(platform::program& prog, table::session& s, const std::string& start_text,
                 QWidget* parent)
    : master_list(prog, s, "grp_mst", grpsearch(), search_mode::prefix, names::group, false,
                  parent),
      ui_(std::make_unique<Ui::grplist>()) {
  ui_->setupUi(this);
  start(start_text, ui_->list, ui_->search, ui_->create, ui_->exit,
        {{"YN", "grp_yn", false, 2},
         {"CODE", "group_code", false, 5},
         {"GROUP", "group_name", false, 30}});
}

grplist::~grplist() = default;

agentlst::agentlst(platform::program& prog, table::session& s, const std::string& start_text,
                   QWidget* parent)
    : master_list(prog, s, "agtmst", agtsearch(), search_mode::contains, names::agtmst, true,
                  parent),
      ui_(std::make_unique<Ui::agentlst>()) {
  ui_->setupUi(this);
  start(start_text, ui_->list, ui_->search, ui_->create, ui_->exit,
        {{"YN", "agt_yn", false, 2},
         {"CODE", "agt_code", false, 5},
         {"Regd.No.", "qmc_regno", false, 15},
         {"Name", "agt_name", false, 40}});
}

agentlst::~agentlst() = default;

}  // namespace vemo::common
