/*
 * Judges text while it is typed and again when it is to be left or read. validate() checks the
 * code page first, then the kind: numbers are counted against the column, and dates are rewritten
 * in place with their slashes. Its Intermediate lets typing go on, but refusal() runs the same
 * check on a copy and gives a reason for anything short of Acceptable.
 */
#include "platform/forms/field_entry.h"

#include <QLineEdit>

#include "base/date.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"

namespace vemo::platform {

namespace {

// A date box cleared by the user, or the empty date as it is shown.
bool empty_date(const QString& t) {
  for (QChar c : t)
    if (c != ' ' && c != '/') return false;
  return true;
}

}  // namespace

field_entry::field_entry(field_kind kind, QObject* parent)
    : QValidator(parent), kind_(kind), cp_(program_codepage()) {}

void field_entry::set_width(int width, int decimals) {
  width_ = width;
  decimals_ = decimals;
}

QString unstorable(const QString& text, base::codepage cp) {
  std::string bad;
  if (base::from_utf8(text.toStdString(), cp, &bad)) return {};
  QString c = QString::fromStdString(bad);
  if (c == QStringLiteral("\u20B9")) c += " (the rupee sign)";
  return "The character " + c + " is not in code page " + base::name_of(cp) +
         " of this table and cannot be stored";
}

QValidator::State field_entry::validate(QString& text, int& pos) const {
  // Only the code page check below fills this again, so a key refused by the rules of its kind
  // stays silent. refusal() comes through here too and resets it.
  last_refusal_.clear();
  if (QString why = unstorable(text, cp_); !why.isEmpty()) {
    last_refusal_ = why;
    return Invalid;
  }
  switch (kind_) {
    case field_kind::number:
      return number_state(text);
    case field_kind::date:
      return date_state(text, pos);
    default:
      return Acceptable;
  }
}

QValidator::State field_entry::number_state(const QString& text) const {
  const QString t = text.trimmed();
  int at = 0;
  const bool negative = at < t.size() && t[at] == '-';
  if (negative) ++at;
  int whole = 0, fraction = 0;
  bool point = false, lead = true, trailing_comma = false;
  for (; at < t.size(); ++at) {
    const QChar c = t[at];
    if (c.isDigit() && c.unicode() < 0x80) {
      trailing_comma = false;
      if (point) {
        ++fraction;
      } else if (!(lead && c == '0')) {
        lead = false;
        ++whole;
      }
    } else if (c == ',') {
      // Between digits of the whole part only.
      if (point || at == 0 || !t[at - 1].isDigit()) return Invalid;
      // A comma needs a digit after it: "1,." is invalid and "1," unfinished. The size of the
      // groups is not checked.
      trailing_comma = true;
    } else if (c == '.') {
      if (point || trailing_comma) return Invalid;
      point = true;
    } else {
      return Invalid;
    }
  }
  if (width_ > 0) {
    if (point && decimals_ == 0) return Invalid;
    if (fraction > decimals_) return Invalid;
    // Width 8 with 2 decimals leaves 8 - 3 = 5 whole digits, or 4 after a minus: "-1234.50" fits
    // and "-12345" does not.
    const int room = width_ - (decimals_ > 0 ? decimals_ + 1 : 0) - (negative ? 1 : 0);
    if (whole > std::max(room, 0) || (room <= 0 && negative)) return Invalid;
  }
  if (trailing_comma || t == "-" || t == "." || t == "-.") return Intermediate;
  return Acceptable;
}

QValidator::State field_entry::date_state(QString& text, int& pos) const {
  for (QChar c : text)
    if (!(c == '/' || c == ' ' || (c.isDigit() && c.unicode() < 0x80))) return Invalid;
  if (empty_date(text)) return Acceptable;
  // Digits fill the day, month and year in turn: a part that is full passes
  // its further digits on to the next part, after a "/".
  const QStringList typed = text.split('/');
  if (typed.size() > 3) return Invalid;
  static constexpr int widths[] = {2, 2, 4};
  QString parts[3], carry;
  int given = 0;  // parts the text holds
  // "27122026" puts 27 in the first part and carries 122026, then keeps 12 and carries 2026, which
  // fills the year.
  for (int i = 0; i < 3; ++i) {
    QString p = carry + (i < typed.size() ? typed[i] : QString());
    p.remove(' ');
    // An empty part after a typed slash counts too, so "27/" keeps its slash.
    if (i < typed.size() || !p.isEmpty()) given = i + 1;
    carry = p.size() > widths[i] ? p.mid(widths[i]) : QString();
    parts[i] = p.left(widths[i]);
  }
  if (!carry.isEmpty()) return Invalid;
  QString masked = parts[0];
  for (int i = 1; i < given; ++i) masked += '/' + parts[i];
  if (masked != text) {
    // The cursor stays after the same number of digits.
    int digits = 0;
    for (int i = 0; i < std::min<int>(pos, text.size()); ++i)
      if (text[i].isDigit()) ++digits;
    int at = 0;
    // "271" with the cursor at 3 becomes "27/1": three digits are passed again and the cursor
    // lands at 4, behind the 1.
    for (; at < masked.size() && digits > 0; ++at)
      if (masked[at].isDigit()) --digits;
    text = masked;
    pos = at;
  }
  // An impossible date such as 31/02/2027 is only Intermediate, as further editing may mend it;
  // refusal() is what stops it.
  return base::date::parse_typed(text.toStdString()) ? Acceptable : Intermediate;
}

QString field_entry::whole_date(const QString& text) {
  if (empty_date(text)) return text;
  const auto d = base::date::parse_typed(text.toStdString());
  return d && !d->empty() ? QString::fromStdString(d->dmy()) : text;
}

QString field_entry::refusal(const QString& text) const {
  if (QString why = unstorable(text, cp_); !why.isEmpty()) return why;
  QString t = text;
  int pos = 0;
  const State s = validate(t, pos);
  if (s == Acceptable) return {};
  switch (kind_) {
    case field_kind::number:
      // 1234.5 in a column of width 5 with 2 decimals has room for two whole digits only, so the
      // message speaks of the width.
      if (s == Invalid && number_of(text) && width_ > 0)
        return text.trimmed() + " is wider than the column (" + QString::number(width_) +
               (decimals_ > 0 ? "," + QString::number(decimals_) : QString()) + ")";
      return text.trimmed() + " is not a number";
    case field_kind::date:
      return text.trimmed() + " is not a date";
    default:
      return {};
  }
}

std::optional<base::decimal> field_entry::number_of(const QString& text) {
  QString t = text.trimmed();
  t.remove(',');
  // A blank box reads as the default decimal and not as unreadable, in step with number_state(),
  // which accepts it.
  if (t.isEmpty()) return base::decimal();
  try {
    return base::decimal::parse(t.toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

field_entry* entry_of(const QLineEdit* edit) {
  // Null for no edit, no validator or a validator of another class, so callers test the result.
  return edit ? qobject_cast<field_entry*>(const_cast<QValidator*>(edit->validator())) : nullptr;
}

// setValidator() takes no ownership; the box deletes the rules as their parent.
void make_date_box(QLineEdit* box) { box->setValidator(new field_entry(field_kind::date, box)); }

std::optional<base::date> typed_date(const QLineEdit* box) {
  const QString t = box->text();
  if (empty_date(t)) return base::date();
  return base::date::parse_typed(t.trimmed().toStdString());
}

}  // namespace vemo::platform
