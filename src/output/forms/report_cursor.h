#pragma once
// Text reports on the screen: the report file read into a viewer cursor, and
// the grid rows over that cursor.
#include <string>

#include "platform/forms/area_rows.h"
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

// The lines of a report cursor as grid rows, as written (blanks kept). With
// `red_negative`, when the cursor has a column `bal`, rows with a negative
// balance are red.
class report_rows : public platform::area_rows {
  Q_OBJECT

 public:
  explicit report_rows(table::area& cursor, bool red_negative = false, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  bool red_;
};

}  // namespace vemo::output
