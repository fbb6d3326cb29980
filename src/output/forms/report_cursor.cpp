#include "output/forms/report_cursor.h"

#include <QColor>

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

report_rows::report_rows(table::area& cursor, bool red_negative, QObject* parent)
    : area_rows(cursor, parent), red_(red_negative) {
  set_trim(trim::none);
}

QVariant report_rows::data(const QModelIndex& index, int role) const {
  if (role == Qt::ForegroundRole && red_ && index.isValid() && area().column("bal") >= 0) {
    value b;
    try {
      b = value_at(index.row(), "bal");
    } catch (const table::table_error&) {
    }
    if (b.type() == value::kind::number && b.number().sign() < 0) return QColor(Qt::red);
    return QColor(Qt::black);
  }
  return area_rows::data(index, role);
}

}  // namespace vemo::output
