/*
 * Reads columns from table rows and header records without failing on gaps: a missing column, a
 * value of another type or end of file gives an empty text, zero or an empty date. The form can
 * therefore use the results directly, but cannot tell a gap from a stored blank. The rest turns
 * amounts, balances and dates into box texts.
 */
#pragma once
// What the source files of the form gstpur share (gstpur.cpp, gstpur_header.cpp,
// gstpur_grid.cpp, gstpur_actions.cpp): readers of a row's and the header
// record's columns and the date texts; private to them.
#include <QLineEdit>
#include <QString>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "base/text.h"
#include "ledger/books/actdet.h"
#include "platform/forms/date_box.h"
#include "table/area.h"

namespace vemo::gst::purchase::gstpur_part {

using base::alltrim;
using base::decimal;
using table::area;
using table::value;

inline QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }
// A balance with its side, as the account statements show it: "4248.00 CR".
inline QString balance(const decimal& d) {
  // Rounding comes before the zero test, so 0.004 shows as "0.00" without a side.
  const decimal b = base::round(d, 2);
  return b.is_zero() ? amount(b) : QString::fromStdString(alltrim(ledger::books::balance_text(b)));
}

// Texts come back trimmed, so callers can compare them with codes directly but must pad them again
// for index keys.
inline std::string text_at(const area& a, const char* col) {
  if (a.eof() || a.column(col) < 0) return "";
  const value v = a.get(col);
  return v.type() == value::kind::text ? alltrim(v.text()) : "";
}
inline decimal number_at(const area& a, const char* col) {
  if (a.eof() || a.column(col) < 0) return 0;
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal(0);
}
inline std::string htext(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::text ? alltrim(it->second.text()) : "";
}
inline decimal hnum(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal(0);
}
inline base::date hdate(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::date ? it->second.day() : base::date();
}
inline QString day_text(base::date d) {
  return d.empty() ? QString() : QString::fromStdString(d.dmy());
}
// Text that is no date gives an empty date, as a blank box does, so callers test empty() before
// comparing.
inline base::date day_in(const QLineEdit* e) {
  return platform::typed_date(e).value_or(base::date());
}
inline QString weekday(base::date d) {
  static const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
  // dow() counts from 1 for Sunday, so day 4 reads days[3], "Wednesday".
  return d.empty() ? QString() : QString(days[d.dow() - 1]).left(10);
}

}  // namespace vemo::gst::purchase::gstpur_part
