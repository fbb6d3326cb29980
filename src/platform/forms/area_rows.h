#pragma once
// The row model over a work area: the grid's rows are record numbers, its
// fields the area's columns. Painting reads each record by its number from the
// store and never moves the area's current row; go() does, when a form asks.
// Cells show as shown_value() gives them, text decoded with the table's own
// code page and trimmed as set (trailing blanks by default); a row that can no
// longer be read paints blank (painting never throws), value_at() throws
// table_error for it.
//
// The rows are either the area's visible rows in its current order, taken at
// construction and by reload(), or those a row source supplies (a pick list's),
// asked at every paint.
//
// With edits on, an edited cell of an editable column is written into its row
// by the column's type (typed_value()); a value the column cannot take is
// refused, its message shown through the messages interface. Subclasses add
// what a grid computes (a column of its own, a colour).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "platform/forms/grid.h"
#include "runtime/messages.h"
#include "table/area.h"

namespace vemo::platform {

class area_rows : public row_model {
  Q_OBJECT

 public:
  enum class trim { right, both, none };  // of text cells
  using row_source = std::function<const std::vector<uint32_t>&()>;

  explicit area_rows(table::area& a, QObject* parent = nullptr);
  area_rows(table::area& a, row_source rows, QObject* parent = nullptr);

  void set_trim(trim t) { trim_ = t; }
  // Edits of editable columns are written, refusals shown through `msg`.
  void allow_edits(runtime::messages& msg) { msg_ = &msg; }
  // Takes the visible rows again (keeping the area's current row) and tells the views.
  void reload();

  int row_total() const override;
  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;

  uint32_t recno(int row) const;
  // The row showing record `recno`, or -1.
  int row_of(uint32_t recno) const;
  // A cell's value; null for a field that is no column.
  table::value value_at(int row, const QString& field) const;
  // Positions the area on a row; false when there is no such row.
  bool go(int row) const;
  table::area& area() const { return a_; }
  base::codepage codepage() const { return cp_; }

 protected:
  // The messages edits report to; null while edits are off.
  runtime::messages* edit_messages() const { return msg_; }

 private:
  table::area& a_;
  base::codepage cp_;
  row_source source_;
  std::vector<uint32_t> own_;
  trim trim_ = trim::right;
  runtime::messages* msg_ = nullptr;
  mutable std::string rec_;
};

// Every visible row of an area in its current order, from the first; the
// area's current row stays.
std::vector<uint32_t> visible_rows(table::area& a);

// A value as a cell or field shows it: text decoded (blanks kept), numbers with
// their decimals, dates as dd/mm/yyyy (blank for the empty date), logicals T
// or F, null blank.
QString shown_value(const table::value& v, base::codepage cp);
// A value for a column from typed text: numbers, dd/mm/yyyy dates, T/Y/.T.
// logicals, text encoded in `cp`. Throws table_error when it does not read.
table::value typed_value(const table::field& f, const QString& text, base::codepage cp);

}  // namespace vemo::platform
