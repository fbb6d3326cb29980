#pragma once
// Grids over row models. A row model is the item model of a row source (a
// table cursor, a list built in code): rows by number, fields by name, as
// text. The grid's columns are bound at run time: each shows one field, may
// be editable and may have a Valid.
//
// A column's Valid runs before an edited value is stored, with the text and
// the key that ends the edit: false on Enter, Tab or Backtab keeps the editor
// open; false when the edit ends otherwise (a click elsewhere) drops the
// value. Valid runs in the exception boundary of the grid's form. Leaving the
// editor by one of a column's `unchecked_by` keys (the up arrow, the left arrow
// at the text's start, F3) stores the value without running Valid; the left arrow
// at the start of such a column's text leaves it for the cell before.
#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

namespace vemo::platform {

struct grid_column {
  QString header;
  QString field;  // the row source's field shown in this column
  bool editable = false;
  int width = 0;  // in average characters; 0 leaves the grid's default
  std::function<bool(int row, const QString& text, Qt::Key left_by)> valid;
  std::vector<Qt::Key> unchecked_by;
  // Escape leaves the cell through its Valid too (the value typed is kept);
  // otherwise Escape drops the edit.
  bool valid_on_escape = false;
  // Enter on the cell while it is empty and not being edited leaves it as Enter
  // from its editor does (Valid, then the empty value stored): the column's
  // code procedure opens its pick list on an empty code.
  bool enter_on_empty = false;
};

class row_model : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The row source.
  virtual int row_total() const = 0;
  virtual QString text(int row, const QString& field) const = 0;
  // Stores an edited value; false when the source refuses it. Default: refuses.
  virtual bool set_text(int row, const QString& field, const QString& value);

  // Binds the columns shown (resets the model).
  void bind(std::vector<grid_column> columns);
  const grid_column& column(int c) const { return columns_.at(static_cast<std::size_t>(c)); }
  // Tells the views that the rows changed.
  void refresh();
  // Tells the views that the cells of one row changed (an open editor stays).
  void refresh_row(int row);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  std::vector<grid_column> columns_;
};

// Enter moves to the next cell (and starts editing it when it is editable);
// Tab and Backtab move to the next and previous cell and start editing it
// when it is editable, from a closed cell as from an open editor. The arrows move from an open editor as from a closed cell, after the
// column's Valid (unless the key leaves the cell unchecked): Up and Down always,
// Left at the text's start and Right at its end; the editor of the cell moved
// to opens when it is editable. A store of a cell's value by the grid (an
// editor's commit, an empty cell's Enter) that rebuilds the rows keeps that cell
// current, so the key that left it goes on from it, and keeps the keys in the
// grid; other rebuilds leave the current cell to the view and the form.
class grid : public QTableView {
  Q_OBJECT

 public:
  explicit grid(QWidget* parent = nullptr);

  // Shows `model` (not owned) with `columns`.
  void bind(row_model* model, std::vector<grid_column> columns);
  row_model* rows() const { return rows_; }
  // Keeps every column at its bound width, none scrolled off or cut: the grid
  // is at least as wide as all its columns and never scrolls sideways.
  void fit_columns();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void commitData(QWidget* editor) override;

 private:
  // Enter on a closed, empty cell of an `enter_on_empty` column: false when its Valid refused.
  bool leave_empty(Qt::Key key);
  // Runs `store` with the cell at `row`, `column` kept current across the resets it makes.
  void storing(int row, int column, const std::function<void()>& store);
  // After a reset under a store: its cell, by its place, current again.
  void keep_stored_cell();

  row_model* rows_ = nullptr;
  int stored_row_ = -1;  // the cell being stored, while a store runs
  int stored_column_ = -1;
  QMetaObject::Connection on_reset_;
};

}  // namespace vemo::platform
