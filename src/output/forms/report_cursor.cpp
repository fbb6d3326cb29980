#include "output/forms/report_cursor.h"

#include <QColor>

#include <algorithm>
#include <cstdint>

#include "base/text.h"
#include "platform/report_text.h"
#include "table/codec.h"

namespace vemo::output {

using table::value;

void append_report(table::area& cursor, const std::string& path) {
  const table::structure& l = cursor.layout();
  const auto& fields = l.fields();
  const std::string blank = table::blank_record(l);
  // Each line's record made in place; memo and binary columns take nothing.
  std::string rec;
  const auto each = [&](std::string_view text) {
    rec.assign(blank);
    size_t at = 0;
    for (const auto& f : fields) {
      const std::string_view part =
          at < text.size() ? text.substr(at, static_cast<size_t>(f.len)) : std::string_view();
      at += static_cast<size_t>(f.len);
      switch (f.type) {
        case 'N':
        case 'F':
          table::encode(f, rec, value(base::decimal::val(base::alltrim(part))), l);
          break;
        case 'D': {
          auto d = base::date::parse_ymd(part.size() == 8 ? std::string(part) : base::padr(part, 8));
          table::encode(f, rec, value(d ? *d : base::date()), l);
          break;
        }
        case 'L':
          table::encode(f, rec,
                        value(!part.empty() &&
                              std::string_view("TtYy").find(part[0]) != std::string_view::npos),
                        l);
          break;
        case 'C':
          if (f.null_bit < 0 && f.len_bit < 0) {
            // As the text is written: its bytes, blanks after.
            rec.replace(static_cast<size_t>(f.offset), part.size(), part);
            break;
          }
          table::encode(f, rec, value(std::string(part)), l);
          break;
        default:
          break;
      }
    }
    cursor.append_record(rec);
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
