#pragma once
// The visible rows of a table or cursor in its current order, as grid rows; a
// field is a column name. With `editable` an edited cell is written into its row
// (text as typed, numbers, dd/mm/yyyy dates, T/F logicals); a value the column
// cannot take is refused with the table engine's message.
#include <cstdint>
#include <vector>

#include "platform/forms/grid.h"
#include "runtime/messages.h"
#include "table/area.h"

namespace vemo::startup {

class area_rows : public platform::row_model {
  Q_OBJECT

 public:
  area_rows(table::area& a, runtime::messages& msg, bool editable, QObject* parent = nullptr);

  void reload();
  int row_total() const override { return static_cast<int>(recnos_.size()); }
  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;
  // The grid row of a record number, or -1.
  int row_of(uint32_t recno) const;
  bool go(int row) const;

 private:
  table::area& a_;
  runtime::messages& msg_;
  bool editable_;
  std::vector<uint32_t> recnos_;
};

// A value for a column from typed text; throws table_error when it does not read.
table::value typed_value(const table::field& f, const QString& text);
// A column value as shown.
QString shown_value(const table::value& v);

}  // namespace vemo::startup
