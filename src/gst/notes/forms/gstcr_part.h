#pragma once
// What the source files of the form gstcr share (gstcr.cpp, gstcr_header.cpp,
// gstcr_grid.cpp, gstcr_actions.cpp); private to them.
#include <QString>
#include <string>

#include "base/decimal.h"
#include "base/text.h"
#include "gst/names.h"
#include "platform/name.h"
#include "table/area.h"

namespace vemo::gst::notes::gstcr_part {

// What the form opens by name that later work registers (or has not yet).
inline constexpr platform::name<> einvcr{"einvcr"}, ewaycr{"ewaycr"};
using names::myirn1;
using names::cancr;
using names::crlist;
using names::delcr;
using names::gcrtpt;

inline QString amount(const base::decimal& d) {
  return QString::fromStdString(base::round(d, 2).str(2));
}

// A value of the header record: text trimmed, number, date (empty when missing).
inline std::string text_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != table::value::kind::text
             ? std::string()
             : base::alltrim(it->second.text());
}
inline base::decimal number_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != table::value::kind::number ? base::decimal()
                                                                          : it->second.number();
}
inline base::date date_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != table::value::kind::date ? base::date()
                                                                        : it->second.day();
}
inline QString shown_date(const base::date& d) {
  return d.empty() ? QString() : QString::fromStdString(d.dmy());
}

}  // namespace vemo::gst::notes::gstcr_part
