#include "platform/forms/binder.h"

#include "base/text.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/table_text.h"

namespace vemo::platform {

binder::binder(std::vector<binding> fields) : fields_(std::move(fields)) {
  for (const binding& b : fields_)
    if (b.kind == field_kind::upper) upper_as_typed(b.edit);
}

void binder::fill(table::area& a) const {
  const base::codepage cp = codepage_of(a);
  for (const binding& b : fields_) {
    if (a.eof() || a.column(b.column) < 0) {
      b.edit->clear();
      continue;
    }
    const table::value v = a.get(b.column);
    b.edit->setText(v.type() == table::value::kind::text ? shown(base::rtrim(v.text()), cp)
                                                         : shown_value(v, cp));
  }
}

void binder::clear() const {
  for (const binding& b : fields_) b.edit->clear();
}

void binder::enable(edit_mode mode) const {
  for (const binding& b : fields_) b.edit->setEnabled((b.modes & mode) != 0);
}

table::value binder::read(const binding& b, const QString& text, base::codepage cp) {
  switch (b.kind) {
    case field_kind::number:
      return base::decimal::val(stored(text, cp));
    case field_kind::date:
      return base::date::parse_dmy(stored(text, cp)).value_or(base::date());
    case field_kind::logical: {
      const QString t = text.trimmed().toUpper();
      return t == "T" || t == "Y" || t == ".T.";
    }
    case field_kind::text:
    case field_kind::upper:
      break;
  }
  return stored(text, cp);
}

void binder::gather(table::row& row, base::codepage cp) const {
  for (const binding& b : fields_) row[base::upper(b.column)] = read(b, b.edit->text(), cp);
}

}  // namespace vemo::platform
