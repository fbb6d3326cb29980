#pragma once
// What a text box bound to a column takes as it is typed, and whether what it
// holds may be left (a form asks on leaving the field, the binder before it
// reads the field).
//
// number: digits, one point, a leading minus, and grouping commas between the
// digits of the whole part (Indian "1,50,000" or Western "150,000"; ignored on
// reading); once the column is known, no more whole digits or decimals than
// it holds (the minus takes a place). date: digits and "/", put into
// dd/mm/yyyy as they are typed ("27122026" is 27/12/2026), no more than the
// year's four digits; a two-digit year ("281226", 28/12/26) is of 2000 to 2099
// and the box is written whole on leaving (whole_date()); an impossible date
// is refused on leaving. text, upper and every kind: only characters the
// table's code page holds; a refused character is named in a message.
// A key that would make the text invalid does nothing.
#include <QString>
#include <QValidator>
#include <optional>

#include "base/codepage.h"
#include "base/decimal.h"

class QLineEdit;

namespace vemo::platform {

enum class field_kind { text, upper, number, date, logical };

class field_entry : public QValidator {
  Q_OBJECT

 public:
  field_entry(field_kind kind, QObject* parent);

  field_kind kind() const { return kind_; }
  void set_codepage(base::codepage cp) { cp_ = cp; }
  // The width and decimals of an N column (numbers only).
  void set_width(int width, int decimals);

  State validate(QString& text, int& pos) const override;
  // Why the text cannot be left as it stands ("31/02/2027 is not a date");
  // empty when it can.
  QString refusal(const QString& text) const;
  // Why the last key was refused, when the user must be told (a character
  // the code page cannot hold); empty otherwise.
  const QString& last_refusal() const { return last_refusal_; }

  // A date box's text as it is left: "dd/mm/yyyy" for any date it reads
  // (base::date::parse_typed), else the text as it stands.
  static QString whole_date(const QString& text);
  // A number's value without its grouping commas; nullopt when it does not read.
  static std::optional<base::decimal> number_of(const QString& text);

 private:
  State number_state(const QString& t) const;
  State date_state(QString& t, int& pos) const;

  field_kind kind_;
  base::codepage cp_;
  int width_ = 0;  // 0: not known
  int decimals_ = 0;
  mutable QString last_refusal_;
};

// The entry rules of `edit`, when it has them.
field_entry* entry_of(const QLineEdit* edit);

// "The character ₹ (the rupee sign) is not in code page Windows-1252 ..." for
// the first character of `text` that `cp` cannot hold; empty when it holds all.
QString unstorable(const QString& text, base::codepage cp);

}  // namespace vemo::platform
