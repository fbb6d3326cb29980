#pragma once
// A row model over a work area: the rows are record numbers that the owner
// supplies (a pick list's rows, every row of a cursor), the fields are the
// area's columns. Reading a cell reads the record from the store and leaves
// the area's current row alone. Text is decoded from the table's code page;
// numbers show with their decimals, dates as dd/mm/yyyy. A row that can no
// longer be read shows blank (painting never throws); value_at() throws
// table_error for it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/forms/grid.h"
#include "table/area.h"

namespace vemo::common {

class area_model : public platform::row_model {
  Q_OBJECT

 public:
  using row_source = std::function<const std::vector<uint32_t>&()>;
  area_model(table::area& a, row_source rows, QObject* parent = nullptr);

  int row_total() const override;
  QString text(int row, const QString& field) const override;

  uint32_t recno(int row) const;
  // The row showing record `recno`, or -1.
  int row_of(uint32_t recno) const;
  // A cell's value; null for a field that is no column.
  table::value value_at(int row, const QString& field) const;
  table::area& area() const { return a_; }

 private:
  table::area& a_;
  row_source rows_;
  mutable std::string rec_;
};

// Every visible row of an area in its current order, from the first.
std::vector<uint32_t> visible_rows(table::area& a);

}  // namespace vemo::common
