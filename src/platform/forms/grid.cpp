#include "platform/forms/grid.h"

#include <QStyle>
#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QStyledItemDelegate>

#include "platform/forms/form.h"

namespace vemo::platform {

bool row_model::set_text(int, const QString&, const QString&) { return false; }

void row_model::bind(std::vector<grid_column> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

void row_model::refresh() {
  beginResetModel();
  endResetModel();
}

void row_model::refresh_row(int row) {
  if (row < 0 || row >= row_total() || columnCount() == 0) return;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

int row_model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : row_total();
}

int row_model::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant row_model::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return text(index.row(), column(index.column()).field);
}

QVariant row_model::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole || section >= columnCount())
    return QAbstractTableModel::headerData(section, o, role);
  return column(section).header;
}

Qt::ItemFlags row_model::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && column(index.column()).editable) f |= Qt::ItemIsEditable;
  return f;
}

bool row_model::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !column(index.column()).editable) return false;
  if (!set_text(index.row(), column(index.column()).field, value.toString())) return false;
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

namespace {

// Runs `step` in the exception boundary of the form of `in` (the failure shown,
// false); without a form it throws on.
bool in_form(QWidget* in, const std::function<void()>& step) {
  if (auto* f = qobject_cast<form*>(in->window())) return f->run(step);
  step();
  return true;
}

// The column's Valid of the cell `index` on `text` left by `left_by`, in the
// exception boundary of the form of `in`; true without one.
bool column_valid(QWidget* in, const QModelIndex& index, const QString& text, Qt::Key left_by) {
  auto* rows = qobject_cast<const row_model*>(index.model());
  if (!rows || !index.isValid()) return true;
  const auto& valid = rows->column(index.column()).valid;
  if (!valid) return true;
  const int row = index.row();
  bool ok = false;
  in_form(in, [&] { ok = valid(row, text, left_by); });
  return ok;
}

// Runs the column's Valid on the editor's text before the value is stored.
class valid_delegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    bool checked = checked_ == editor;
    checked_ = nullptr;
    const bool unchecked = unchecked_ == editor;
    unchecked_ = nullptr;
    if (!checked && !unchecked && !accepts(editor, index, form::no_key)) return;
    // The store runs in the form's boundary, inside the view's commit: a failure
    // thrown through the view would leave it skipping every later commit.
    const QByteArray name = editor->metaObject()->userProperty().name();
    bool stored = false;
    const bool ran = in_form(editor, [&] {
      if (name.isEmpty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        stored = true;
      } else {
        stored = model->setData(index, editor->property(name), Qt::EditRole);
      }
    });
    if (!ran || !stored) refused_ = editor;
  }

 protected:
  bool eventFilter(QObject* object, QEvent* e) override {
    auto* editor = qobject_cast<QWidget*>(object);
    // A window the Valid opens takes the focus: the editor is neither committed
    // nor closed under it (the key that left the cell does that afterwards).
    if (editor && e->type() == QEvent::FocusOut && validating_ == editor) return false;
    if (editor && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride))
      unchecked_ = leaves_unchecked(editor, static_cast<QKeyEvent*>(e)->key()) ? editor : nullptr;
    if (editor && e->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(e)->key();
      if (static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier && leaves_by_arrow(editor, key))
        return arrow_left(editor, Qt::Key(key));
      if (key == Qt::Key_Escape && valid_on_escape(editor)) {
        QPointer<QWidget> alive(editor);
        const QModelIndex index = editor->property("vemo_index").toModelIndex();
        if (!accepts(editor, index, Qt::Key_Escape)) return true;
        if (still_open(alive)) {
          checked_ = editor;
          emit commitData(editor);
          if (refused(alive)) return true;  // the editor stays open
        }
        emit closeEditor(still_open(alive), NoHint);
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
          key == Qt::Key_Backtab) {
        QModelIndex index = editor->property("vemo_index").toModelIndex();
        // The Valid and the commit run the form's logic, which may rebuild the grid
        // and so delete this editor (a dialog's event loop runs its deferred
        // deletion): then there is nothing to commit, and the view still moves on.
        QPointer<QWidget> alive(editor);
        if (!accepts(editor, index, Qt::Key(key))) return true;  // the editor stays open
        if (still_open(alive)) {
          checked_ = editor;
          emit commitData(editor);
          if (refused(alive)) return true;
        }
        emit closeEditor(still_open(alive),
                         key == Qt::Key_Backtab ? EditPreviousItem : EditNextItem);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, e);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor)
      editor->setProperty("vemo_index", QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
  }

 private:
  bool accepts(QWidget* editor, const QModelIndex& index, Qt::Key left_by) const {
    struct restore {
      QPointer<QWidget>& now;
      QPointer<QWidget> was;
      ~restore() { now = was; }
    } outer{validating_, validating_};
    validating_ = editor;
    return column_valid(editor, index,
                        editor->property(editor->metaObject()->userProperty().name()).toString(),
                        left_by);
  }

  // An arrow leaves the cell as it moves on a closed one: Up and Down always,
  // Left at the text's start, Right at its end.
  static bool leaves_by_arrow(QWidget* editor, int key) {
    if (key == Qt::Key_Up || key == Qt::Key_Down) return true;
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return false;
    if (line->hasSelectedText()) return false;
    return line->cursorPosition() == (key == Qt::Key_Left ? 0 : line->text().size());
  }

  // Leaves the cell by an arrow for its neighbour (its editor opened when it is
  // editable) after the column's Valid, unless the key leaves it unchecked. At
  // the grid's edge the key does nothing.
  bool arrow_left(QWidget* editor, Qt::Key key) {
    auto* view = qobject_cast<QTableView*>(parent());
    const QModelIndex index = editor->property("vemo_index").toModelIndex();
    if (!view || !index.isValid()) return true;
    const QModelIndex to = neighbour(*view, index, key);
    if (!to.isValid()) return true;
    const int row = to.row(), column = to.column();
    QPointer<QWidget> alive(editor);
    if (unchecked_ != editor && !accepts(editor, index, key)) return true;
    if (still_open(alive)) {
      if (unchecked_ != editor) checked_ = editor;
      emit commitData(editor);
      if (refused(alive)) return true;
    }
    emit closeEditor(still_open(alive), NoHint);
    // The rows may have changed under the Valid or the store: the cell by its place.
    const QModelIndex now = view->model() ? view->model()->index(row, column) : QModelIndex();
    if (!now.isValid()) return true;
    view->setCurrentIndex(now);
    if (now.flags() & Qt::ItemIsEditable) view->edit(now);
    return true;
  }

  // The cell an arrow moves to from `at`, past hidden rows and columns; none at the edge.
  static QModelIndex neighbour(const QTableView& view, const QModelIndex& at, int key) {
    const QAbstractItemModel* m = at.model();
    const int dr = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
    const int dc = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
    int r = at.row() + dr, c = at.column() + dc;
    while (r >= 0 && c >= 0 && r < m->rowCount() && c < m->columnCount() &&
           (view.isRowHidden(r) || view.isColumnHidden(c)))
      r += dr, c += dc;
    if (r < 0 || c < 0 || r >= m->rowCount() || c >= m->columnCount()) return {};
    return m->index(r, c);
  }

  // The editor for the view to close: none once the view let it go (rows
  // rebuilt under it), so that the view does not refuse it and still moves on.
  static QWidget* still_open(const QPointer<QWidget>& editor) {
    return editor && !editor->isHidden() ? editor.data() : nullptr;
  }

  // Whether the store just committed from `editor` failed or was refused (the
  // value not stored); the editor then stays open while it still is.
  bool refused(const QPointer<QWidget>& editor) const {
    const bool out = editor && refused_ == editor && still_open(editor);
    refused_ = nullptr;
    return out;
  }

  static bool valid_on_escape(QWidget* editor) {
    const QModelIndex index = editor->property("vemo_index").toModelIndex();
    auto* rows = qobject_cast<const row_model*>(index.model());
    return rows && index.isValid() && rows->column(index.column()).valid_on_escape;
  }

  // Whether `key` ends the edit in `editor` by one of its column's unchecked keys.
  static bool leaves_unchecked(QWidget* editor, int key) {
    QModelIndex index = editor->property("vemo_index").toModelIndex();
    auto* rows = qobject_cast<const row_model*>(index.model());
    if (!rows || !index.isValid()) return false;
    const auto& keys = rows->column(index.column()).unchecked_by;
    if (std::find(keys.begin(), keys.end(), Qt::Key(key)) == keys.end()) return false;
    if (key == Qt::Key_Up) return index.row() > 0;  // on the first row it leaves nothing
    if (key != Qt::Key_Left) return true;
    auto* line = qobject_cast<QLineEdit*>(editor);
    return !line || (line->cursorPosition() == 0 && !line->hasSelectedText());
  }

  mutable QPointer<QWidget> checked_;     // editor whose value passed Valid by key
  mutable QPointer<QWidget> unchecked_;   // editor being left by an unchecked key
  mutable QPointer<QWidget> validating_;  // editor whose Valid is running
  mutable QPointer<QWidget> refused_;     // editor whose value the store refused
};

}  // namespace

grid::grid(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new valid_delegate(this));
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  setSelectionMode(SingleSelection);
}

void grid::bind(row_model* model, std::vector<grid_column> columns) {
  rows_ = model;
  std::vector<int> widths;
  for (const auto& c : columns) widths.push_back(c.width);
  model->bind(std::move(columns));
  setModel(model);
  // After the view's and its selection's own handling, which drop the current cell.
  disconnect(on_reset_);
  on_reset_ = connect(model, &QAbstractItemModel::modelReset, this, &grid::keep_stored_cell);
  const int ch = fontMetrics().averageCharWidth();
  // A narrow column holds a date, a code or a figure: room for its characters as
  // digits, which are wider than the average character in most fonts.
  const int digit = fontMetrics().horizontalAdvance(QString(10, QChar('0'))) / 10;
  for (std::size_t i = 0; i < widths.size(); ++i)
    if (widths[i] > 0)
      setColumnWidth(static_cast<int>(i), widths[i] * (widths[i] <= 12 ? std::max(ch, digit) : ch) + 8);
  // No heading is cut: a column is at least as wide as its heading.
  const QFontMetrics heads(horizontalHeader()->font());
  for (int c = 0; c < model->columnCount(); ++c) {
    const QString head = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int need = heads.horizontalAdvance(head.trimmed()) +
                     2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 6;
    if (!head.trimmed().isEmpty() && columnWidth(c) < need) setColumnWidth(c, need);
  }
  if (model->rowCount() > 0 && model->columnCount() > 0) setCurrentIndex(model->index(0, 0));
}

void grid::fit_columns() {
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setStretchLastSection(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const int rows_header = verticalHeader()->isVisible() ? verticalHeader()->sizeHint().width() : 0;
  setMinimumWidth(horizontalHeader()->length() + rows_header +
                  style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * frameWidth() + 4);
}

bool grid::leave_empty(Qt::Key key) {
  const QModelIndex at = currentIndex();
  if (!rows_ || !at.isValid() || !(at.flags() & Qt::ItemIsEditable) ||
      !rows_->column(at.column()).enter_on_empty || !at.data().toString().trimmed().isEmpty())
    return true;
  if (!column_valid(this, at, QString(), key)) return false;
  const int row = at.row(), column = at.column();
  if (const QModelIndex now = model()->index(row, column); now.isValid())
    storing(row, column,
            [&] { in_form(this, [&] { model()->setData(now, QString(), Qt::EditRole); }); });
  return true;
}

void grid::commitData(QWidget* editor) {
  const QModelIndex at = editor ? editor->property("vemo_index").toModelIndex() : QModelIndex();
  const QModelIndex cell = at.isValid() ? at : currentIndex();
  const bool focused = editor && window()->focusWidget() == editor;
  storing(cell.row(), cell.column(), [&] { QTableView::commitData(editor); });
  if (!editor || !editor->isHidden()) return;
  // An editor released under the store (the rows rebuilt) got the delegate back
  // from the view's commit: its late focus-out would commit and close it again.
  editor->removeEventFilter(itemDelegate());
  // The focus it held (kept by the hidden editor, or passed on to the form's
  // next control) comes back: the keys stay in the grid.
  if (QWidget* now = window()->focusWidget(); focused && (now == editor || !isAncestorOf(now)))
    setFocus();
}

void grid::storing(int row, int column, const std::function<void()>& store) {
  struct restore {
    grid& g;
    int row, column;
    ~restore() { g.stored_row_ = row, g.stored_column_ = column; }
  } outer{*this, stored_row_, stored_column_};
  stored_row_ = row;
  stored_column_ = column;
  store();
}

void grid::keep_stored_cell() {
  const QAbstractItemModel* m = model();
  if (stored_row_ < 0 || stored_column_ < 0 || !m || m->rowCount() == 0 || m->columnCount() == 0)
    return;
  setCurrentIndex(m->index(std::min(stored_row_, m->rowCount() - 1),
                           std::min(stored_column_, m->columnCount() - 1)));
}

void grid::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState) {
    e->accept();
    if (!leave_empty(Qt::Key(e->key()))) return;
    QModelIndex next = moveCursor(MoveNext, e->modifiers());
    if (next.isValid()) {
      setCurrentIndex(next);
      if (next.flags() & Qt::ItemIsEditable) edit(next);
    }
    return;
  }
  if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && state() != EditingState) {
    // As from an open editor: the editable cell Tab reaches opens its editor.
    const QModelIndex was = currentIndex();
    QTableView::keyPressEvent(e);
    const QModelIndex now = currentIndex();
    if (now.isValid() && now != was && (now.flags() & Qt::ItemIsEditable)) edit(now);
    return;
  }
  QTableView::keyPressEvent(e);
}

}  // namespace vemo::platform
