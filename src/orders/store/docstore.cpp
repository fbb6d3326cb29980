/*
 * Finds, saves, deletes and loads documents made of a header row and line rows that share a
 * one-character kind and a number. Lookups narrow by tag prefix and then check the columns, and
 * the row numbers they give feed both the posting and the comparison with what a form showed. A
 * save and a delete run in the same order: open both tables through one posting, hold the header
 * table, find the stored rows, check them against the shown ones, then post one ledger document.
 */
#include "orders/store/docstore.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/lines.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::orders::store {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

long num_of(const area& a, const char* col) { return static_cast<long>(a.number(col).to_ll()); }

}  // namespace

std::string key_of(std::string_view kind, long num) {
  // The kind fills one place even when it is empty, so an empty kind with 12 gives four blanks and
  // "12".
  return base::padr(kind, 1) + base::padl(std::to_string(num), 5);
}

std::vector<uint32_t> rows_of(area& a, std::string_view kind, long num, bool lines) {
  const char* tag = lines ? "idvrnum" : "imvrnum";
  const char* vr = lines ? "id_vr" : "im_vr";
  const char* nm = lines ? "id_num" : "im_num";
  std::vector<uint32_t> out;
  const std::string k = base::padr(kind, 1);
  table::place_kept kept(a);
  for (uint32_t r : ledger::rows_with_prefix(a, tag, key_of(kind, num))) {
    a.go(r);
    // The tag prefix only narrows the search; the two columns decide. The kind is read untrimmed
    // because `k` is padded, so a blank kind compares as one blank.
    if (a.text(vr, trimmed::none) == k && num_of(a, nm) == num) out.push_back(r);
  }
  // The rows come in tag order. After sorting, front() is the lowest record number, which row_of
  // and save_document take as the header when there are duplicates.
  std::sort(out.begin(), out.end());
  return out;
}

uint32_t row_of(area& head, std::string_view kind, long num) {
  const auto rows = rows_of(head, kind, num);
  return rows.empty() ? 0 : rows.front();
}

long highest(area& head, std::string_view kind) {
  // Starting from 0 makes the first document of a kind number 1 in save_document.
  long high = 0;
  const int nm = head.column("im_num");
  table::place_kept kept(head);
  ledger::for_each_with_prefix(head, "imvrnum", base::padr(kind, 1),
                               [&](uint32_t r, const std::string&) {
                                 head.go(r);
                                 high = std::max(high, static_cast<long>(
                                                           head.get(size_t(nm)).number().to_ll()));
                               });
  return high;
}

ledger::shown_row shown_document(table::session& s, area& head, const std::string& line_table) {
  ledger::shown_row out = ledger::shown_of(head);
  if (!out) return out;
  area* ld = ledger::open_table_if_exists(s, line_table, table::disk());
  // Without a line table the result still names the header row, but carries no fingerprint of
  // lines.
  if (!ld) return out;
  const uint32_t at = out.row;
  const std::vector<uint32_t> lines =
      rows_of(*ld, head.text("im_vr", trimmed::none), num_of(head, "im_num"), true);
  out.owned = ledger::owned_of({{*ld, lines}});
  head.go(at);
  return out;
}

long save_document(table::session& s, const document_save& d, table::filesystem& fs) {
  ledger::posting p(s, fs);
  area& hm = p.table(d.head_table);
  area& ld = p.table(d.line_table);
  // Held before the first lookup, so the rows found, the check of the shown document and the
  // number drawn all rest on the same state of the header table.
  p.hold(hm);

  long num = d.num;
  std::vector<uint32_t> head_gone, lines_gone;
  table::changes head;
  if (d.modify) {
    head_gone = rows_of(hm, d.kind, num);
    std::vector<uint32_t> lines = rows_of(ld, d.kind, num, true);
    p.check_shown(d.head_table, head_gone.empty() ? 0 : head_gone.front(), d.shown,
                  {{ld, lines}});
    if (!head_gone.empty()) {
      hm.go(head_gone.front());
      // The kept values are read while `hm` stands on the old header row, which is then listed for
      // removal in the posting below.
      for (const auto& c : d.kept)
        if (hm.column(c) >= 0) head.push_back({c, hm.get(c)});
      lines_gone = std::move(lines);
    }
  }
  // A new document, or one another user deleted meanwhile: a free number.
  if (head_gone.empty() && (num <= 0 || row_of(hm, d.kind, num) != 0))
    num = highest(hm, d.kind) + 1;

  const value vr(base::padr(d.kind, 1)), nv(decimal(static_cast<long long>(num)));
  head.insert(head.begin(), {{"im_vr", vr}, {"im_num", nv}});
  value day, party;
  for (const auto& [col, v] : d.head) {
    const std::string c = base::lower(col);
    if (hm.column(c) < 0) continue;
    head.push_back({c, v});
    if (c == "im_date") day = v;
    if (c == "im_ccode") party = v;
  }

  table::changes keys = {{"id_vr", vr}, {"id_num", nv}};
  // A date or party the header did not supply is left out of the keys, so a line keeps what its
  // own cursor row brought.
  if (!day.is_null()) keys.push_back({"id_date", day});
  if (!party.is_null()) keys.push_back({"id_ccode", party});
  std::vector<table::changes> rows;
  if (d.lines) {
    area& lines = *d.lines;
    const gst::shared_columns shared(lines, ld);
    table::place_kept kept(lines);
    for (lines.go_top(); !lines.eof(); lines.skip()) {
      // A `keep` from the caller replaces the quantity test altogether, so it may let through a
      // row whose quantity is 0.
      if (d.keep ? !d.keep(lines) : lines.number("id_qty").is_zero()) continue;
      table::changes r = shared.values(lines, ld);
      // Only the column's name is lowered here, so names in `not_carried` must be given in lower
      // case.
      for (const auto& c : d.not_carried)
        r.erase(std::remove_if(r.begin(), r.end(),
                               [&](const auto& cv) { return base::lower(cv.first) == c; }),
                r.end());
      // The keys go in after the removal above, so the header's kind and number also reach columns
      // named in `not_carried`.
      for (const auto& k : keys) ledger::put(r, k.first, k.second);
      rows.push_back(std::move(r));
    }
  }

  ledger::document doc;
  doc.tables.push_back({d.head_table, head_gone, {}, {head}});
  if (!d.last.empty()) doc.tables.back().last = {{0, d.last}};
  doc.tables.push_back({d.line_table, lines_gone, {}, rows});
  doc.balances = doc.stock = doc.check_accounts = false;
  // An empty message leaves the one the ledger document starts with.
  if (!d.undone.empty()) doc.undone = d.undone;
  if (!d.undone_later.empty()) doc.undone_later = d.undone_later;
  p.post(doc);
  return num;
}

bool delete_document(table::session& s, const std::string& head_table,
                     const std::string& line_table, std::string_view kind, long num,
                     const std::string& undone, const ledger::shown_row& shown,
                     table::filesystem& fs) {
  ledger::posting p(s, fs);
  area& hm = p.table(head_table);
  area& ld = p.table(line_table);
  p.hold(hm);
  const auto head = rows_of(hm, kind, num);
  const auto lines = rows_of(ld, kind, num, true);
  // Comes before the test for an empty result, so a document that was shown and has since gone
  // meets the check before false can be returned.
  p.check_shown(head_table, head.empty() ? 0 : head.front(), shown, {{ld, lines}});
  if (head.empty()) return false;
  ledger::document doc;
  doc.tables.push_back({head_table, head, {}, {}});
  doc.tables.push_back({line_table, lines, {}, {}});
  doc.balances = doc.stock = doc.check_accounts = false;
  doc.undone = doc.undone_later = undone;
  p.post(doc);
  return true;
}

int load_document(table::session& s, const std::string& line_table, std::string_view kind,
                  long num, area& cursor, const std::function<void(area&)>& each) {
  // Emptied first, so the cursor holds no old rows even when the line table does not exist.
  cursor.zap();
  area* ld = data::open_if_exists(s, line_table);
  if (!ld) return 0;
  const std::string k = base::padr(kind, 1);
  const int vr = ld->column("id_vr"), nm = ld->column("id_num");
  const decimal n(static_cast<long long>(num));
  // The column positions are looked up once, outside the test that runs on the rows, and are
  // captured by value together with the kind and number.
  gst::document_lines doc{"idvrnum", value(key_of(kind, num)), [=](const area& a) {
                            return a.get(size_t(vr)).text() == k && a.get(size_t(nm)).number() == n;
                          }};
  gst::line_items fill;
  fill.items = data::open_if_exists(s, "items");
  const int loaded = gst::load_lines(*ld, doc, cursor, fill, each);
  cursor.go_top();
  return loaded;
}

}  // namespace vemo::orders::store
