/*
 * Moves values between line edits and table columns, with one list of bindings walked in both
 * directions. The constructor hangs a field_entry on each edit; fill() gives those rules the code
 * page, and from an area the column widths, before it shows a value, and read() asks the same
 * rules before it converts text.
 */
#include "platform/forms/binder.h"

#include "base/text.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/table_text.h"

namespace vemo::platform {

namespace {

void show(QLineEdit* edit, const table::value& v, base::codepage cp) {
  edit->setText(v.type() == table::value::kind::text ? shown(base::rtrim(v.text()), cp)
                                                     : shown_value(v, cp));
}

}  // namespace

binder::binder(std::vector<binding> fields) : fields_(std::move(fields)) {
  for (const binding& b : fields_) {
    if (b.kind == field_kind::upper) upper_as_typed(b.edit);
    auto* rules = new field_entry(b.kind, b.edit);
    b.edit->setValidator(rules);
    QLineEdit* edit = b.edit;
    // A key refused for its form alone, such as a letter in a number, leaves last_refusal() empty
    // and brings no message.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, rules] {
      if (rules->last_refusal().isEmpty()) return;
      const std::string why = rules->last_refusal().toStdString();
      if (auto* f = qobject_cast<form*>(edit->window())) f->run([f, &why] { f->msg().alert(why); });
    });
  }
}

void binder::fill(table::area& a) const {
  const base::codepage cp = codepage_of(a);
  for (const binding& b : fields_) {
    field_entry* rules = entry_of(b.edit);
    if (rules) rules->set_codepage(cp);
    if (const int i = a.column(b.column); i >= 0) {
      const table::field& f = a.layout()[static_cast<size_t>(i)];
      if (rules && (f.type == 'N' || f.type == 'F')) rules->set_width(f.len, f.dec);
      // The limit is only ever lowered: a box set to 10 stays at 10 over a column of 20, and one
      // cut to a short column stays cut when a wider one is filled later.
      if (f.type == 'C' && f.len > 0 && b.edit->maxLength() > f.len) b.edit->setMaxLength(f.len);
    }
    // The rules have their limits by now, so the boxes of an empty table get them too.
    if (a.eof() || a.column(b.column) < 0) {
      b.edit->clear();
      continue;
    }
    show(b.edit, a.get(b.column), cp);
  }
}

void binder::fill(const table::row& r, base::codepage cp) const {
  for (const binding& b : fields_) {
    if (field_entry* rules = entry_of(b.edit)) rules->set_codepage(cp);
    if (auto it = r.find(base::upper(b.column)); it != r.end())
      show(b.edit, it->second, cp);
    else
      b.edit->clear();
  }
}

void binder::clear() const {
  for (const binding& b : fields_) b.edit->clear();
}

void binder::enable(edit_mode mode) const {
  for (const binding& b : fields_) {
    b.edit->setEnabled(true);
    // viewing is 0 and matches no set, so every field is read-only in it. A field with modes =
    // adding gives 1 & 2 = 0 under modifying.
    b.edit->setReadOnly((b.modes & mode) == 0);
  }
}

table::value binder::read(const binding& b, const QString& text, base::codepage cp) {
  if (const field_entry* rules = entry_of(b.edit))
    if (QString why = rules->refusal(text); !why.isEmpty())
      throw table::table_error(why.toStdString());
  switch (b.kind) {
    case field_kind::number:
      if (auto n = field_entry::number_of(text)) return *n;
      throw table::table_error(text.trimmed().toStdString() + " is not a number");
    case field_kind::date: {
      const std::string t = stored(text, cp);
      if (base::rtrim(t).find_first_not_of(" /") == std::string::npos) return base::date();
      if (auto d = base::date::parse_typed(t)) return *d;
      throw table::table_error(base::alltrim(t) + " is not a date");
    }
    case field_kind::logical: {
      // Whatever is not one of these three, a blank box included, reads as false.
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
  // read() may throw partway; the columns of the bindings before it are then already in `row`.
  for (const binding& b : fields_) row[base::upper(b.column)] = read(b, b.edit->text(), cp);
}

}  // namespace vemo::platform
