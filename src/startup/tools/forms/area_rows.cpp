#include "startup/tools/forms/area_rows.h"

#include "base/decimal.h"
#include "platform/boundary.h"
#include "startup/forms/services.h"

namespace vemo::startup {

area_rows::area_rows(table::area& a, runtime::messages& msg, bool editable, QObject* parent)
    : row_model(parent), a_(a), msg_(msg), editable_(editable) {
  reload();
}

void area_rows::reload() {
  uint32_t here = a_.recno();
  bool at_end = a_.eof();
  recnos_.clear();
  a_.scan([&](table::area& r) { recnos_.push_back(r.recno()); });
  if (!at_end && here <= a_.reccount()) {
    a_.go(here);
  } else {
    a_.go_bottom();
    if (!a_.eof()) a_.skip();
  }
  refresh();
}

bool area_rows::go(int row) const {
  if (row < 0 || row >= row_total()) return false;
  a_.go(recnos_[static_cast<size_t>(row)]);
  return true;
}

int area_rows::row_of(uint32_t recno) const {
  for (size_t i = 0; i < recnos_.size(); ++i)
    if (recnos_[i] == recno) return static_cast<int>(i);
  return -1;
}

QString shown_value(const table::value& v) {
  switch (v.type()) {
    case table::value::kind::text:
      return shown(v.text());
    case table::value::kind::number:
      return QString::fromStdString(v.number().str());
    case table::value::kind::date:
      return QString::fromStdString(v.day().dmy());
    case table::value::kind::logical:
      return v.logical() ? "T" : "F";
    default:
      return {};
  }
}

table::value typed_value(const table::field& f, const QString& text) {
  switch (f.type) {
    case 'N':
    case 'F':
      try {
        return base::decimal::parse(text.trimmed().toStdString());
      } catch (const std::exception&) {
        throw table::table_error("Not a number for " + f.name + ": " + text.toStdString());
      }
    case 'D': {
      auto d = base::date::parse_dmy(text.toStdString());
      if (!d) throw table::table_error("Not a date for " + f.name + ": " + text.toStdString());
      return *d;
    }
    case 'L': {
      QString t = text.trimmed().toUpper();
      return t == "T" || t == "Y" || t == ".T.";
    }
    default:
      return stored(text);
  }
}

QString area_rows::text(int row, const QString& field) const {
  if (!go(row)) return {};
  return shown_value(a_.get(field.toStdString())).trimmed();
}

bool area_rows::set_text(int row, const QString& field, const QString& value) {
  if (!editable_ || !go(row)) return false;
  int col = a_.column(field.toStdString());
  if (col < 0) return false;
  const table::field& f = a_.layout()[static_cast<size_t>(col)];
  return platform::guarded(msg_,
                           [&] { a_.replace(static_cast<size_t>(col), typed_value(f, value)); });
}

}  // namespace vemo::startup
