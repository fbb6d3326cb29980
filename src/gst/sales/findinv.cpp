/*
 * Searches the bill tables and puts the header table on the bill that is wanted. The detail and
 * vehicle searches only gather found_bill rows of whatever kind and series; going to a bill is
 * left to take_bill, where the number and printed-number searches end too. There a row is accepted
 * if it fits the caller's kind and series in ctx.doc, and a miss goes through refuse. The result
 * is therefore read in two places, the header table's position and ctx.doc.num.
 */
#include "gst/sales/findinv.h"

#include <algorithm>
#include <tuple>

#include "base/text.h"
#include "data/open.h"

namespace vemo::gst {

namespace {

// A tuple of references into the row, so it must not outlive it. The number leads, so bill 9 sorts
// before bill 10 whatever their kinds.
auto key(const found_bill& b) { return std::tie(b.num, b.vr, b.sr, b.date, b.text); }

// Sorted, without duplicates, as a distinct selection gives them.
void distinct(std::vector<found_bill>& rows) {
  // Sorting comes first because std::unique removes equal neighbours only.
  std::sort(rows.begin(), rows.end(), [](const auto& l, const auto& r) { return key(l) < key(r); });
  rows.erase(std::unique(rows.begin(), rows.end(),
                         [](const auto& l, const auto& r) { return key(l) == key(r); }),
             rows.end());
}

// Every row of the table that is not deleted, whatever the filter, in record order.
template <class F>
void every_row(table::area& a, F body) {
  // Goes by record number, so neither the order nor the filter hides a row. The area is left on
  // the last record, and a caller that needs its place must save it first.
  uint32_t n = a.reccount();
  for (uint32_t r = 1; r <= n; ++r) {
    a.go(r);
    if (!a.deleted()) body(a);
  }
}

void back_to(table::area& a, uint32_t recno) {
  // A number outside 1 to reccount names no row to return to, so the last row is taken instead.
  if (recno >= 1 && recno <= a.reccount())
    a.go(recno);
  else
    a.go_bottom();
}

// The lines of a note, each cut to 245 characters, empty ones dropped.
std::vector<std::string> note_lines(std::string_view note) {
  std::vector<std::string> out;
  size_t at = 0;
  // With "AB\r\nCD" the first line ends at 2, the pair moves end to 3 and the next line starts at
  // 4; its end is 6, and at becomes 7, which stops the loop. Equality with size is allowed because
  // substr accepts it and the empty line is dropped.
  while (at <= note.size()) {
    size_t end = note.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = note.size();
    // The rest of a longer line is not carried into another one, so text standing beyond the cut
    // is not matched.
    std::string line(note.substr(at, std::min<size_t>(end - at, 245)));
    if (!base::alltrim(line).empty()) out.push_back(std::move(line));
    if (end < note.size() && note[end] == '\r' && end + 1 < note.size() && note[end + 1] == '\n')
      ++end;
    at = end + 1;
  }
  return out;
}

// "Invoice Not Found": the last bill in the caller's order and filter.
void refuse(table::area& bm, runtime::context& ctx) {
  // Eof after going to the bottom means that no row is visible, and the number becomes 0.
  bm.go_bottom();
  ctx.doc.num = bm.eof() ? 0 : bm.number("im_num").to_ll();
}

}  // namespace

bool take_bill(table::session& s, runtime::context& ctx, std::string_view vr, std::string_view sr,
               long num, const doc_tables& t) {
  table::area& bm = data::open(s, t.header);
  const std::string want_vr = base::alltrim(ctx.doc.vr), want_sr = base::alltrim(ctx.doc.invsr);
  // Another kind or series is refused before any row is read. The row test repeats both, so it
  // does not depend on the filter having restricted the table to them.
  if (base::alltrim(vr) == want_vr && base::alltrim(sr) == want_sr &&
      bm.locate([&](const table::area& a) {
        return a.text("im_vr") == want_vr && a.text("im_sr") == want_sr &&
               a.number("im_num").to_ll() == num;
      })) {
    ctx.doc.num = num;
    return true;
  }
  refuse(bm, ctx);
  return false;
}

bool find_by_number(table::session& s, runtime::context& ctx, long num, const doc_tables& t) {
  if (num == 0) return false;
  return take_bill(s, ctx, ctx.doc.vr, ctx.doc.invsr, num, t);
}

bool find_by_printed(table::session& s, runtime::context& ctx, std::string_view printed) {
  const std::string want = base::alltrim(printed);
  if (want.empty()) return false;
  table::area& bm = data::open(s, "billmst");
  // The first row with this printed number decides. It is then located again by kind, series and
  // number, so a row of another kind or series ends as a refusal.
  if (bm.locate([&](const table::area& a) { return a.text("im_prefix") == want; }))
    return take_bill(s, ctx, bm.text("im_vr"), bm.text("im_sr"), bm.number("im_num").to_ll());
  refuse(bm, ctx);
  return false;
}

std::vector<found_bill> find_by_detail(table::session& s, std::string_view text,
                                       const doc_tables& t, bool notes) {
  std::vector<found_bill> rows;
  const std::string typed = base::alltrim(text);
  if (typed.empty()) return rows;
  table::area& bd = data::open(s, t.lines);
  data::set_order(bd, "idvrnum");
  // Trailing blanks are cut here, so descriptions that differ in nothing else become one row in
  // distinct.
  auto row_of = [](const table::area& a) {
    return found_bill{a.text("id_vr"), a.text("id_sr"),
                      static_cast<long>(a.number("id_num").to_ll()), a.day("id_date"),
                      base::rtrim(a.get("id_idesc").text())};
  };
  every_row(bd, [&](table::area& a) {
    if (base::alltrim(a.get("id_idesc").text()).find(typed) != std::string::npos)
      rows.push_back(row_of(a));
  });
  distinct(rows);
  // Notes are a fallback for when no description matched, and a table without the note column has
  // none to search.
  if (!notes || !rows.empty() || bd.column("id_notpad") < 0) return rows;

  const base::codepage cp = bd.codepage();
  const std::string wanted = base::upper(typed, cp);
  bd.scan([&](table::area& a) {
    const std::string note = a.get("id_notpad").text();
    if (base::alltrim(note).empty()) return;
    for (const std::string& line : note_lines(note))
      if (base::upper(line, cp).find(wanted) != std::string::npos) {
        // Leaving after the first matching note line keeps a table line from being listed twice.
        // These rows do not pass through distinct, so two lines of one bill give two rows.
        rows.push_back(row_of(a));
        return;
      }
  });
  return rows;
}

std::vector<found_bill> find_by_vehicle(table::session& s, std::string_view text,
                                        const doc_tables& t) {
  std::vector<found_bill> rows;
  const std::string typed = base::alltrim(text);
  if (typed.empty()) return rows;
  table::area& bm = data::open(s, t.header);
  // Remembered before every_row moves the table, for back_to below.
  const uint32_t was = bm.recno();
  const base::codepage cp = bm.codepage();
  const std::string wanted = base::upper(typed, cp);
  every_row(bm, [&](table::area& a) {
    const std::string veh = base::alltrim(a.get("im_vehicle").text());
    if (base::upper(veh, cp).find(wanted) != std::string::npos)
      rows.push_back({a.text("im_vr"), a.text("im_sr"),
                      static_cast<long>(a.number("im_num").to_ll()), a.day("im_date"), veh});
  });
  data::set_order(bm, "imvrnum");
  back_to(bm, was);
  // Ordered by vehicle first, unlike distinct. Rows equal in key are equal in these same five
  // fields, so they still stand side by side for std::unique.
  std::sort(rows.begin(), rows.end(), [](const auto& l, const auto& r) {
    return std::tie(l.text, l.vr, l.sr, l.num, l.date) <
           std::tie(r.text, r.vr, r.sr, r.num, r.date);
  });
  rows.erase(std::unique(rows.begin(), rows.end(),
                         [](const auto& l, const auto& r) { return key(l) == key(r); }),
             rows.end());
  return rows;
}

namespace {
// Fixed widths keep the popup's columns aligned: kind G, series A, number 42 gives "GA", three
// blanks, "   42", three blanks and the date.
std::string lead(const found_bill& b) {
  return base::padr(b.vr, 1) + base::padr(b.sr, 1) + "   " + base::padl(std::to_string(b.num), 5) +
         "   " + b.date.dmy();
}
}  // namespace

std::string detail_line(const found_bill& b) { return lead(b) + " " + base::padr(b.text, 35); }

std::string vehicle_line(const found_bill& b) { return lead(b) + "   " + base::padr(b.text, 15); }

}  // namespace vemo::gst
