#include "platform/forms/area_rows.h"

#include <algorithm>

#include "base/text.h"
#include "platform/boundary.h"
#include "platform/forms/table_text.h"
#include "table/store.h"

namespace vemo::platform {

area_rows::area_rows(table::area& a, QObject* parent)
    : row_model(parent), a_(a), cp_(codepage_of(a)), own_(visible_rows(a)) {}

area_rows::area_rows(table::area& a, row_source rows, QObject* parent)
    : row_model(parent), a_(a), cp_(codepage_of(a)), source_(std::move(rows)) {}

void area_rows::reload() {
  if (!source_) own_ = visible_rows(a_);
  refresh();
}

int area_rows::row_total() const { return static_cast<int>((source_ ? source_() : own_).size()); }

uint32_t area_rows::recno(int row) const {
  const auto& r = source_ ? source_() : own_;
  return row >= 0 && row < static_cast<int>(r.size()) ? r[static_cast<size_t>(row)] : 0;
}

int area_rows::row_of(uint32_t recno) const {
  const auto& r = source_ ? source_() : own_;
  auto it = std::find(r.begin(), r.end(), recno);
  return it == r.end() ? -1 : static_cast<int>(it - r.begin());
}

bool area_rows::go(int row) const {
  const uint32_t r = recno(row);
  if (r == 0) return false;
  a_.go(r);
  return true;
}

table::value area_rows::value_at(int row, const QString& field) const {
  const uint32_t r = recno(row);
  const int c = a_.column(field.toStdString());
  if (r == 0 || c < 0) return {};
  const table::field& f = a_.layout()[static_cast<size_t>(c)];
  a_.data().load(r, rec_);
  if (table::is_memo_type(f.type)) return a_.data().memo_get(rec_, f);
  return table::column_value(f, rec_, a_.layout());
}

QString area_rows::text(int row, const QString& field) const {
  table::value v;
  try {
    v = value_at(row, field);
  } catch (const table::table_error&) {
    return {};  // a row that can no longer be read paints blank; painting never throws
  }
  if (v.type() != table::value::kind::text) return shown_value(v, cp_);
  switch (trim_) {
    case trim::none:
      return shown(v.text(), cp_);
    case trim::both:
      return shown(v.text(), cp_).trimmed();
    case trim::right:
      break;
  }
  return shown(base::rtrim(v.text()), cp_);
}

bool area_rows::set_text(int row, const QString& field, const QString& value) {
  if (!msg_ || !go(row)) return false;
  const int col = a_.column(field.toStdString());
  if (col < 0) return false;
  const table::field& f = a_.layout()[static_cast<size_t>(col)];
  return guarded(*msg_, [&] { a_.replace(static_cast<size_t>(col), typed_value(f, value, cp_)); });
}

std::vector<uint32_t> visible_rows(table::area& a) {
  std::vector<uint32_t> rows;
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

QString shown_value(const table::value& v, base::codepage cp) {
  switch (v.type()) {
    case table::value::kind::text:
      return shown(v.text(), cp);
    case table::value::kind::number:
      return QString::fromStdString(v.number().str());
    case table::value::kind::date:
      return v.day().empty() ? QString() : QString::fromStdString(v.day().dmy());
    case table::value::kind::logical:
      return v.logical() ? QStringLiteral("T") : QStringLiteral("F");
    default:
      return {};
  }
}

table::value typed_value(const table::field& f, const QString& text, base::codepage cp) {
  switch (f.type) {
    case 'N':
    case 'F':
      try {
        return base::decimal::parse(text.trimmed().toStdString());
      } catch (const std::exception&) {
        throw table::table_error("Not a number for " + f.name + ": " + text.toStdString());
      }
    case 'D': {
      auto d = base::date::parse_typed(text.toStdString());
      if (!d) throw table::table_error("Not a date for " + f.name + ": " + text.toStdString());
      return *d;
    }
    case 'L': {
      const QString t = text.trimmed().toUpper();
      return t == "T" || t == "Y" || t == ".T.";
    }
    default:
      return stored(text, cp);
  }
}

}  // namespace vemo::platform
