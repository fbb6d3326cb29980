#include "platform/forms/line_dialog.h"

#include "base/text.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"

namespace vemo::platform {

using table::value;

line_dialog::line_dialog(program& prog, table::area* line, QWidget* parent)
    : form(prog, parent), line_(line) {
  setModal(true);
}

table::area& line_dialog::line() const {
  if (!line_) throw table::table_error("The dialog edits no line of a cursor");
  return *line_;
}

void line_dialog::bind_fields(std::vector<line_field> fields) {
  fields_ = std::move(fields);
  for (const line_field& f : fields_) {
    if (f.kind == line_kind::upper) upper_as_typed(f.edit);
    if (f.kind == line_kind::date && !entry_of(f.edit))
      f.edit->setValidator(new platform::field_entry(field_kind::date, f.edit));
  }
}

void line_dialog::fill() {
  table::area& a = line();
  for (const line_field& f : fields_) {
    const int i = a.column(f.column);
    switch (f.kind) {
      case line_kind::text:
      case line_kind::upper:
        if (i >= 0) {
          f.edit->setMaxLength(a.layout()[size_t(i)].len);
          f.edit->setText(shown(a.text(f.column, table::trimmed::right), a));
        }
        break;
      case line_kind::number: {
        const int dec = f.decimals >= 0 ? f.decimals : i >= 0 ? a.layout()[size_t(i)].dec : 2;
        put(f.edit, a.number(f.column), dec);
        break;
      }
      case line_kind::date:
        if (i >= 0) {
          const value v = a.get(f.column);
          f.edit->setText(v.type() == value::kind::date ? QString::fromStdString(v.day().dmy())
                                                        : QString());
        }
        break;
    }
  }
}

table::changes line_dialog::gathered() const {
  table::changes c;
  for (const line_field& f : fields_) {
    switch (f.kind) {
      case line_kind::text:
      case line_kind::upper:
        c.emplace_back(f.column, value(stored_text(f.edit)));
        break;
      case line_kind::number:
        c.emplace_back(f.column, value(typed(f.edit)));
        break;
      case line_kind::date:
        c.emplace_back(f.column, value(read_date(f.edit)));
        break;
    }
  }
  return c;
}

void line_dialog::fill(const table::row& r, base::codepage cp) {
  for (const line_field& f : fields_) {
    const auto it = r.find(f.column);
    const value* v = it == r.end() ? nullptr : &it->second;
    switch (f.kind) {
      case line_kind::text:
      case line_kind::upper:
        f.edit->setText(v && v->type() == value::kind::text ? shown(base::rtrim(v->text()), cp)
                                                            : QString());
        break;
      case line_kind::number:
        put(f.edit, v && v->type() == value::kind::number ? v->number() : base::decimal(),
            f.decimals >= 0 ? f.decimals : 2);
        break;
      case line_kind::date:
        f.edit->setText(v && v->type() == value::kind::date && !v->day().empty()
                            ? QString::fromStdString(v->day().dmy())
                            : QString());
        break;
    }
  }
}

void line_dialog::gather(table::row& r, base::codepage cp) const {
  for (const line_field& f : fields_) {
    switch (f.kind) {
      case line_kind::text:
      case line_kind::upper:
        r[f.column] = base::rtrim(stored(f.edit->text(), cp));
        break;
      case line_kind::number:
        r[f.column] = base::round(amount_in(f.edit), f.decimals >= 0 ? f.decimals : 2);
        break;
      case line_kind::date:
        r[f.column] = read_date(f.edit);
        break;
    }
  }
}

void line_dialog::exit_button(QAbstractButton* b, std::function<void()> write) {
  set_cancel(b);
  on_click(b, [this, w = std::move(write)] {
    w();
    accept();
  });
}

void line_dialog::on_leave(QWidget* w, std::function<bool(Qt::Key)> rule) {
  field(w,
        {[rule = std::move(rule)](Qt::Key k) { return k == Qt::Key_Escape || rule(k); }, {}, true});
}

base::decimal line_dialog::typed(const QLineEdit* e) {
  return base::decimal::val(e->text().trimmed().toStdString());
}

base::decimal line_dialog::amount_in(const QLineEdit* e) {
  std::string t = base::alltrim(e->text().toStdString());
  std::erase(t, ',');
  return base::decimal::val(t);
}

void line_dialog::put(QLineEdit* e, const base::decimal& x, int dec) {
  e->setText(QString::fromStdString(base::round(x, dec).str(dec)));
}

std::optional<base::date> line_dialog::typed_date(const QLineEdit* e) {
  return platform::typed_date(e);
}

base::date line_dialog::read_date(const QLineEdit* e) {
  if (auto d = typed_date(e)) return *d;
  throw table::table_error(e->text().trimmed().toStdString() + " is not a date");
}

std::string line_dialog::stored_text(const QLineEdit* e) const {
  return base::alltrim(stored(e->text(), line()));
}

}  // namespace vemo::platform
