#include "output/forms/report_cursor.h"

#include <QColor>

#include <algorithm>
#include <cstdint>

#include "base/text.h"
#include "platform/report_text.h"

namespace vemo::output {

using table::value;

void append_report(table::area& cursor, const std::string& path) {
  const auto& fields = cursor.layout().fields();
  // The row's changes, their names set once; each line sets the values.
  table::changes cols;
  std::vector<const table::field*> taken;
  for (const auto& f : fields)
    if (f.type == 'N' || f.type == 'F' || f.type == 'D' || f.type == 'L' || f.type == 'C') {
      cols.emplace_back(f.name, value());
      taken.push_back(&f);
    }
  const auto each = [&](std::string_view text) {
    size_t at = 0, k = 0;
    for (const auto& f : fields) {
      const std::string_view part =
          at < text.size() ? text.substr(at, static_cast<size_t>(f.len)) : std::string_view();
      at += static_cast<size_t>(f.len);
      if (k == taken.size() || taken[k] != &f) continue;  // memo and binary columns take nothing
      value& v = cols[k++].second;
      switch (f.type) {
        case 'N':
        case 'F':
          v = value(base::decimal::val(base::alltrim(part)));
          break;
        case 'D': {
          auto d = base::date::parse_ymd(part.size() == 8 ? std::string(part) : base::padr(part, 8));
          v = value(d ? *d : base::date());
          break;
        }
        case 'L':
          v = value(!part.empty() &&
                    std::string_view("TtYy").find(part[0]) != std::string_view::npos);
          break;
        default:
          v = value(std::string(part));
          break;
      }
    }
    cursor.append(cols);
  };
  platform::each_report_line(path, each, [&cursor](size_t n) {
    cursor.reserve(static_cast<uint32_t>(std::min<size_t>(cursor.reccount() + n, UINT32_MAX)));
  });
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
