#pragma once
// What the note postings share: their messages, the readers of a column of an
// area or of a row that may lack it (empty text, zero, the empty date), and the
// lines a stored note owns, which its form shows and its posting finds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "base/text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "table/area.h"
#include "table/session.h"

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

// The line rows (idvrnum) of the note of kind and number in `lines` (srdata,
// prdata); those of the party `party` alone when it is given (a debit note's).
inline std::vector<uint32_t> note_lines(table::area& lines, const std::string& kind,
                                        long long num, const std::string* party = nullptr) {
  const std::string key = ledger::key_prefix(
      lines, "idvrnum", {{"id_vr", table::value(kind)}, {"id_num", table::value(num)}});
  std::vector<uint32_t> out;
  for (uint32_t r : ledger::rows_with_prefix(lines, "idvrnum", key)) {
    if (party) {
      lines.go(r);
      if (text_of(lines, "id_ccode") != *party) continue;
    }
    out.push_back(r);
  }
  return out;
}

// The note at the current row of `head` (srmst, prmst) as its form shows it: its
// row, and its lines in `lines` (by its party with `by_party`).
inline ledger::shown_row shown_note(table::session& s, table::area& head, const char* lines,
                                    bool by_party) {
  ledger::shown_row out = ledger::shown_of(head);
  if (!out) return out;
  const std::string party = text_of(head, "im_ccode");
  table::area& l = ledger::open_table(s, lines, table::disk());
  const std::vector<uint32_t> rows = note_lines(l, text_of(head, "im_vr"),
                                                number_of(head, "im_num").to_ll(),
                                                by_party ? &party : nullptr);
  out.owned = ledger::owned_of({{l, rows}});
  head.go(out.row);
  return out;
}

}  // namespace vemo::gst::notes::posting_rows
