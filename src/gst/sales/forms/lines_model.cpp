#include "gst/sales/forms/lines_model.h"

#include "gst/sales/grid_layout.h"

namespace vemo::gst {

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

bool lines_model::live(int row) const {
  const uint32_t r = recno(row);
  return r != 0 && r <= area().reccount();
}

QString lines_model::text(int row, const QString& field) const {
  if (field.isEmpty()) return QString::number(row + 1);
  if (!live(row)) return {};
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
  if (stored) stored(row, field);
  return true;
}

Qt::ItemFlags lines_model::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = area_rows::flags(index);
  if (!index.isValid()) return f;
  const QString& field = column(index.column()).field;
  if (field.isEmpty() || field == gst_rate_sum) f &= ~Qt::ItemIsEditable;
  if (entry_ && !(f & Qt::ItemIsEditable)) f &= ~Qt::ItemIsEnabled;
  return f;
}

}  // namespace vemo::gst
