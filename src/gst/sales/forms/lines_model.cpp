/*
 * Keeps the grid's rows as a list of record numbers, so that a row index leads to a record of the
 * cursor. Adding, inserting and deleting change cursor and list together between Qt's begin and
 * end calls, which keeps the views in step. Reading and editing pass through to area_rows, except
 * for the row number and the GST sum, which are worked out here.
 */
#include "gst/sales/forms/lines_model.h"

#include "platform/boundary.h"

#include "gst/sales/grid_layout.h"

namespace vemo::gst {

// The list is a base class placed before area_rows so that it exists before the lambda returning
// it is handed over.
lines_model::lines_model(table::area& lines, QObject* parent)
    : detail::line_recnos{platform::visible_rows(lines)},
      area_rows(
          lines, [this]() -> const std::vector<uint32_t>& { return recnos; }, parent) {}

void lines_model::reload_rows() {
  recnos = platform::visible_rows(area());
  refresh();
}

int lines_model::append_line() {
  const int row = static_cast<int>(recnos.size());
  beginInsertRows({}, row, row);
  area().append_blank();
  recnos.push_back(area().recno());
  endInsertRows();
  return row;
}

int lines_model::insert_line(int row) {
  if (row < 0 || row >= static_cast<int>(recnos.size())) return append_line();
  table::area& a = area();
  beginResetModel();
  a.append_blank();
  std::vector<uint32_t> order = recnos;
  order.push_back(a.recno());
  // Copies from the bottom up, so no line is overwritten before it has moved. With records 1, 2, 3
  // and row 1, record 4 is appended, 3 goes to 4, 2 goes to 3, and record 2 is then blanked.
  for (size_t i = order.size() - 1; i > static_cast<size_t>(row); --i) {
    a.go(order[i - 1]);
    const table::row r = a.scatter(true);
    a.go(order[i]);
    a.gather(r, true);
  }
  a.go(order[static_cast<size_t>(row)]);
  table::row blank = a.scatter(true);
  for (auto& [name, v] : blank) {
    switch (v.type()) {
      case table::value::kind::number: v = table::value(base::decimal()); break;
      case table::value::kind::date: v = table::value(base::date()); break;
      case table::value::kind::logical: v = table::value(false); break;
      default: v = table::value(std::string()); break;
    }
  }
  a.gather(blank, true);
  recnos = std::move(order);
  endResetModel();
  return row;
}

void lines_model::delete_line(int row) {
  if (row < 0 || row >= static_cast<int>(recnos.size())) return;
  beginRemoveRows({}, row, row);
  area().go(recnos[static_cast<size_t>(row)]);
  area().delete_row();
  recnos.erase(recnos.begin() + row);
  endRemoveRows();
}

bool lines_model::live(int row) const {
  const uint32_t r = recno(row);
  // Record number 0 means no record, and one beyond the count belongs to a line since dropped.
  return r != 0 && r <= area().reccount();
}

QString lines_model::text(int row, const QString& field) const {
  if (field.isEmpty()) return QString::number(row + 1);
  if (!live(row)) return {};
  // Values that are not numbers are left out: 9 and 9 with no IGST rate give "18.00".
  if (field == gst_rate_sum) {
    base::decimal sum;
    for (const char* col : {"id_sgstrt", "id_cgstrt", "id_igstrt"}) {
      const table::value v = value_at(row, col);
      if (v.type() == table::value::kind::number) sum += v.number();
    }
    return QString::fromStdString(base::round(sum, 2).str(2));
  }
  return area_rows::text(row, field);
}

bool lines_model::set_text(int row, const QString& field, const QString& value) {
  if (!live(row)) return false;
  if (!area_rows::set_text(row, field, value)) return false;
  // The cell's procedure runs inside the item view's setData: what it throws is
  // shown here, never let out into Qt's event handling.
  if (stored) {
    if (runtime::messages* m = edit_messages()) platform::guarded(*m, [&] { stored(row, field); });
    else stored(row, field);
  }
  return true;
}

Qt::ItemFlags lines_model::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = area_rows::flags(index);
  if (!index.isValid()) return f;
  const QString& field = column(index.column()).field;
  // This must come before the entry test, which disables the cells that are read-only by then.
  if (field.isEmpty() || field == gst_rate_sum) f &= ~Qt::ItemIsEditable;
  if (entry_ && !(f & Qt::ItemIsEditable)) f &= ~Qt::ItemIsEnabled;
  return f;
}

}  // namespace vemo::gst
