/*
 * Decides which rows of `saleret` are release orders and reads, numbers, stores and deletes them.
 * is_release is the one test the listing, the search, the save and the delete share. The two
 * writers open a ledger::posting, hold saleret, check the row again under that hold and then post
 * a document of one row change, so what a form saw earlier is never relied on.
 */
#include "orders/release/store.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "orders/store/docstore.h"

namespace vemo::orders::release {

using base::decimal;
using table::area;
using table::value;

namespace {

constexpr const char* not_saved = "The release order was not saved; the orders are as they were.";
constexpr const char* not_saved_later =
    "The release order was not saved; it is undone when this year is opened again.";
constexpr const char* not_deleted =
    "The release order was not deleted; the orders are as they were.";
constexpr const char* gone = "This release order is no longer stored; it was not changed.";

bool of_kind(const area& a) { return a.text("im_vr", table::trimmed::none) == release_kind; }

bool has_lines(table::session& s, long num) {
  area* lines = data::open_if_exists(s, "saletrn");
  return lines && !store::rows_of(*lines, release_kind, num, true).empty();
}

}  // namespace

// Cheap tests on the row itself come before the search in `saletrn`. The row is made current again
// at the end, so callers can go on reading it or take its recno.
bool is_release(table::session& s, area& saleret) {
  if (saleret.eof() || saleret.bof() || saleret.deleted() || !of_kind(saleret)) return false;
  if (!base::alltrim(saleret.text("im_ccode")).empty()) return false;
  const uint32_t at = saleret.recno();
  const bool lines = has_lines(s, static_cast<long>(saleret.number("im_num").to_ll()));
  saleret.go(at);
  return !lines;
}

std::vector<uint32_t> release_rows(table::session& s) {
  area& sr = data::open(s, "saleret");
  std::vector<uint32_t> out;
  // Gives saleret its earlier position back when the function returns, so listing does not disturb
  // a form's current row.
  table::place_kept kept(sr);
  for (uint32_t r = 1, n = sr.reccount(); r <= n; ++r) {
    sr.go(r);
    if (is_release(s, sr)) out.push_back(r);
  }
  return out;
}

uint32_t find_release(table::session& s, long num) {
  area& sr = data::open(s, "saleret");
  table::place_kept kept(sr);
  // Rows of the same kind and number that are no release orders are passed over; the first that is
  // one wins.
  for (uint32_t r : store::rows_of(sr, release_kind, num)) {
    sr.go(r);
    if (is_release(s, sr)) return r;
  }
  return 0;
}

bool number_taken(area& saleret, long num) {
  return store::row_of(saleret, release_kind, num) != 0;
}

long next_number(area& saleret) { return store::highest(saleret, release_kind) + 1; }

// Leaves saleret on `recno`. A record beyond the end gives an empty order, and a column saleret
// lacks leaves its text empty.
release_order read_order(area& saleret, uint32_t recno) {
  release_order o;
  if (recno == 0 || recno > saleret.reccount()) return o;
  saleret.go(recno);
  o.num = static_cast<long>(saleret.number("im_num").to_ll());
  o.date = saleret.day("im_date");
  for (size_t k = 0; k < text_columns.size(); ++k)
    if (saleret.column(text_columns[k]) >= 0)
      o.texts[k] = base::rtrim(saleret.text(text_columns[k]));
  return o;
}

uint32_t save_release(table::session& s, uint32_t recno, const release_order& o,
                      table::filesystem& fs) {
  ledger::posting p(s, fs);
  area& sr = p.table("saleret");
  // The hold must precede the number check. If 41 is the highest and two users were both offered
  // 42, the second to save finds 42 taken and gets 43.
  p.hold(sr);
  long num = o.num;
  if (recno) {
    sr.go(recno);
    if (!is_release(s, sr)) throw base::failure(gone);
  } else if (num <= 0 || number_taken(sr, num)) {
    num = next_number(sr);
  }
  table::changes row = {{"im_vr", value(std::string(release_kind))},
                        {"im_num", value(decimal(static_cast<long long>(num)))},
                        {"im_date", value(o.date)}};
  // Every entry is stored: a column saleret lacks refuses the order.
  for (size_t k = 0; k < text_columns.size(); ++k)
    row.push_back({text_columns[k], value(base::rtrim(o.texts[k]))});
  // The three lists after the table name are rows to delete, rows to change and rows to append;
  // one of them is filled.
  ledger::document d;
  if (recno)
    d.tables.push_back({"saleret", {}, {{recno, row}}, {}});
  else
    d.tables.push_back({"saleret", {}, {}, {row}});
  d.tables.back().every_column = true;
  // Turned off so that the posting is confined to the order's own row.
  d.balances = d.stock = d.check_accounts = false;
  d.undone = not_saved;
  d.undone_later = not_saved_later;
  p.post(d);
  // An appended row has its record number only after the post, in `written`.
  return recno ? recno : d.tables.front().written.front();
}

bool delete_release(table::session& s, uint32_t recno, table::filesystem& fs) {
  ledger::posting p(s, fs);
  area& sr = p.table("saleret");
  p.hold(sr);
  // The record is tested after the hold because it may have changed since it was shown; nothing is
  // posted when it fails.
  if (recno == 0 || recno > sr.reccount()) return false;
  sr.go(recno);
  if (!is_release(s, sr)) return false;
  ledger::document d;
  d.tables.push_back({"saleret", {recno}, {}, {}});
  d.balances = d.stock = d.check_accounts = false;
  d.undone = d.undone_later = not_deleted;
  p.post(d);
  return true;
}

}  // namespace vemo::orders::release
