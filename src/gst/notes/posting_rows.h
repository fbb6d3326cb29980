#pragma once
// What the note postings share: their messages, and the readers of a column of
// an area or of a row that may lack it (empty text, zero, the empty date).
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "base/text.h"
#include "table/area.h"

namespace vemo::gst::notes::posting_rows {

inline constexpr const char* note_undone =
    "The note was not saved; the books are as they were before.";
inline constexpr const char* note_undone_later =
    "The note was not saved; it is undone when this year is opened again.";
inline constexpr const char* note_changed =
    "This note was changed by another user meanwhile. Open it again.";

inline std::string text_of(const table::area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}
inline base::decimal number_of(const table::area& a, std::string_view col) {
  return a.column(col) < 0 ? base::decimal() : a.number(col);
}
inline const table::value* cell(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() ? nullptr : &it->second;
}
inline std::string row_text(const table::row& r, const char* col) {
  const table::value* v = cell(r, col);
  return v && v->type() == table::value::kind::text ? base::alltrim(v->text()) : std::string();
}
inline base::decimal row_number(const table::row& r, const char* col) {
  const table::value* v = cell(r, col);
  return v && v->type() == table::value::kind::number ? v->number() : base::decimal();
}
inline base::date row_day(const table::row& r, const char* col) {
  const table::value* v = cell(r, col);
  return v && v->type() == table::value::kind::date ? v->day() : base::date();
}

}  // namespace vemo::gst::notes::posting_rows
