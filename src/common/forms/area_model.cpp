/*
 * Feeds a grid from a work area by record number. The owner's callback supplies the row list, a
 * row number is turned into a record number, and the record is loaded into a buffer and decoded
 * without moving the area. A helper collects the record numbers of an area by scanning it and then
 * puts its position back.
 */
#include "common/forms/area_model.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/text.h"
#include "table/codec.h"

namespace vemo::common {

area_model::area_model(table::area& a, row_source rows, QObject* parent)
    : row_model(parent), a_(a), rows_(std::move(rows)) {}

int area_model::row_total() const { return static_cast<int>(rows_().size()); }

uint32_t area_model::recno(int row) const {
  // The callback is asked each time, so changes in the owner's list are seen at once. With three
  // rows, 0 to 2 are valid; any other row gives 0, which value_at() takes as no record.
  const auto& r = rows_();
  return row >= 0 && row < static_cast<int>(r.size()) ? r[static_cast<size_t>(row)] : 0;
}

int area_model::row_of(uint32_t recno) const {
  const auto& r = rows_();
  auto it = std::find(r.begin(), r.end(), recno);
  return it == r.end() ? -1 : static_cast<int>(it - r.begin());
}

table::value area_model::value_at(int row, const QString& field) const {
  const uint32_t r = recno(row);
  const int c = a_.column(field.toStdString());
  if (r == 0 || c < 0) return {};
  const table::field& f = a_.layout()[static_cast<size_t>(c)];
  // rec_ is one buffer shared by all reads and overwritten by each.
  a_.data().load(r, rec_);
  if (table::is_memo_type(f.type)) return a_.data().memo_get(rec_, f);
  return table::decode(f, rec_, a_.layout());
}

QString area_model::text(int row, const QString& field) const {
  table::value v;
  try {
    v = value_at(row, field);
  } catch (const table::table_error&) {
    return {};  // a row that can no longer be read paints blank; painting never throws
  }
  switch (v.type()) {
    case table::value::kind::text:
      return QString::fromStdString(base::to_utf8(base::rtrim(v.text()), base::codepage::cp1252));
    case table::value::kind::number:
      return QString::fromStdString(v.number().str());
    case table::value::kind::date:
      return v.day().empty() ? QString() : QString::fromStdString(v.day().dmy());
    case table::value::kind::logical:
      return v.logical() ? "T" : "F";
    default:
      return {};
  }
}

std::vector<uint32_t> visible_rows(table::area& a) {
  std::vector<uint32_t> rows;
  // End of file is noted apart from the record number, because it is restored by stepping past the
  // last row. In an empty area go_bottom() already ends there, so no step is made.
  const bool at_eof = a.eof();
  const uint32_t here = a.recno();
  a.scan([&](table::area& x) { rows.push_back(x.recno()); });
  if (at_eof) {
    a.go_bottom();
    if (!a.eof()) a.skip(1);
  } else {
    a.go(here);
  }
  return rows;
}

}  // namespace vemo::common
