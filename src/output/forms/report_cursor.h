#pragma once
// Text reports on the screen: the report file read into a viewer cursor, and
// the grid rows over that cursor.
#include <QColor>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "platform/forms/grid.h"
#include "table/area.h"

namespace vemo::output {

// Appends each line of the report file as a fixed-width record: the first
// column takes the line's first characters, each next column the characters
// that follow, in column order (numbers right-aligned in their width, dates as
// eight digits year month day, logicals T/Y, text unchanged). Printer codes
// and form feeds are dropped. Throws std::runtime_error when the file is missing.
void append_report(table::area& cursor, const std::string& path);

// The rows of a cursor in its current order and filter, as grid rows; a
// field is a column name. When the cursor has a column `bal`, rows with a
// negative balance are red when `red_negative` is on.
class cursor_rows : public platform::row_model {
  Q_OBJECT

 public:
  explicit cursor_rows(table::area& cursor, bool red_negative = false,
                       base::codepage cp = base::codepage::cp1252, QObject* parent = nullptr);

  // Reads the rows again (after the cursor changed).
  void reload();
  int row_total() const override { return static_cast<int>(recnos_.size()); }
  QString text(int row, const QString& field) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Positions the cursor on a grid row; false when there is no such row.
  bool go(int row) const;
  table::area& cursor() const { return cursor_; }

 private:
  table::area& cursor_;
  bool red_;
  base::codepage cp_;
  std::vector<uint32_t> recnos_;
};

}  // namespace vemo::output
