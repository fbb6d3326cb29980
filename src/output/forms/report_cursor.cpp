#include "output/forms/report_cursor.h"

#include "base/text.h"
#include "platform/report_text.h"

namespace vemo::output {

using table::value;

void append_report(table::area& cursor, const std::string& path) {
  const auto& fields = cursor.layout().fields();
  for (const auto& line : platform::read_report_lines(path)) {
    table::changes cols;
    size_t at = 0;
    for (const auto& f : fields) {
      const std::string part =
          at < line.size() ? line.substr(at, static_cast<size_t>(f.len)) : std::string();
      at += static_cast<size_t>(f.len);
      switch (f.type) {
        case 'N':
        case 'F':
          cols.emplace_back(f.name, value(base::decimal::val(base::alltrim(part))));
          break;
        case 'D': {
          auto d = base::date::parse_ymd(part.size() == 8 ? part : base::padr(part, 8));
          cols.emplace_back(f.name, value(d ? *d : base::date()));
          break;
        }
        case 'L':
          cols.emplace_back(f.name, value(!part.empty() && std::string_view("TtYy").find(part[0]) !=
                                                               std::string_view::npos));
          break;
        case 'C':
          cols.emplace_back(f.name, value(part));
          break;
        default:
          break;  // memo and binary columns take nothing from a text line
      }
    }
    cursor.append(cols);
  }
}

cursor_rows::cursor_rows(table::area& cursor, bool red_negative, base::codepage cp, QObject* parent)
    : row_model(parent), cursor_(cursor), red_(red_negative), cp_(cp) {
  reload();
}

void cursor_rows::reload() {
  beginResetModel();
  recnos_.clear();
  for (cursor_.go_top(); !cursor_.eof(); cursor_.skip(1)) recnos_.push_back(cursor_.recno());
  if (!recnos_.empty()) cursor_.go(recnos_.front());
  endResetModel();
}

bool cursor_rows::go(int row) const {
  if (row < 0 || row >= row_total()) return false;
  cursor_.go(recnos_[static_cast<size_t>(row)]);
  return true;
}

QString cursor_rows::text(int row, const QString& field) const {
  if (!go(row)) return {};
  const value v = cursor_.get(field.toStdString());
  switch (v.type()) {
    case value::kind::text:
      return QString::fromStdString(base::to_utf8(v.text(), cp_));
    case value::kind::number:
      return QString::fromStdString(v.number().str());
    case value::kind::date:
      return QString::fromStdString(v.day().dmy());
    case value::kind::logical:
      return v.logical() ? QStringLiteral("Y") : QStringLiteral("N");
    default:
      return {};
  }
}

QVariant cursor_rows::data(const QModelIndex& index, int role) const {
  if (role == Qt::ForegroundRole && red_ && index.isValid() && cursor_.column("bal") >= 0) {
    if (go(index.row())) {
      const value b = cursor_.get("bal");
      if (b.type() == value::kind::number && b.number().sign() < 0) return QColor(Qt::red);
    }
    return QColor(Qt::black);
  }
  return row_model::data(index, role);
}

}  // namespace vemo::output
