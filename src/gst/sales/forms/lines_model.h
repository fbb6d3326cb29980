#pragma once
// The line grid's rows over `tmpbill`: the visible rows of the cursor, a row
// number for the field "" (column "Sn.") and the sum of the three GST rates for
// the GST% field; both are shown only. In entry mode a read-only column's cells
// are also disabled, so that Enter and Tab pass them by. Once an edited value
// is stored, `stored` runs with the row and field (the cell's procedure).
#include <functional>
#include <vector>

#include "platform/forms/area_rows.h"

namespace vemo::gst {

namespace detail {
struct line_recnos {
  std::vector<uint32_t> recnos;
};
}  // namespace detail

class lines_model : private detail::line_recnos, public platform::area_rows {
 public:
  explicit lines_model(table::area& lines, QObject* parent = nullptr);

  // Takes the cursor's visible rows again.
  void reload_rows();
  // Appends a blank line (the cursor's current row after) and tells the views.
  int append_line();
  // Inserts a blank line before `row` (the lines from it down move one record
  // on, keeping the cursor in record order) and tells the views; its row.
  int insert_line(int row);
  // Deletes the line of `row` and tells the views.
  void delete_line(int row);
  void set_entry(bool on) { entry_ = on; }
  std::function<void(int row, const QString& field)> stored;

  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Whether the row's line is still in the cursor (the totals form drops empty
  // lines while the grid shows them).
  bool live(int row) const;

 private:
  bool entry_ = false;
};

}  // namespace vemo::gst
