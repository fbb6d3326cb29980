/*
 * Turns the boxes and lines of a challan form into one document for the shared order store, and
 * passes key, lookup, delete and load requests on to it with the challan's table names. A save
 * sums the lines first, filters the boxes down to known header columns, adds the computed totals
 * and then hands everything over in a single call. The stored tables are written by that store,
 * not by the functions here.
 */
#include "orders/challan/store.h"

#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/lines.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "orders/store/docstore.h"

namespace vemo::orders::challan {

using table::area;
using table::value;

// The closing nullptr ends the search loop in save_challan and must stay last. Names are written
// in lower case because the incoming column is lowered before the comparison. The total columns
// are absent, so a box cannot supply them.
const char* const box_columns[] = {
    "im_date",    "im_ccode",   "im_pty", "im_gstyn", "im_note",  "im_vehicle", "im_thru",
    "im_tpt",     "im_eway",    "im_pos", "im_ship1", "im_ship2", "im_dspatch", "im_kandano",
    "im_kandadt", "im_tarewgt", "im_tog", "im_not",   "im_pbno",  "im_pbdt",    nullptr};

namespace {

// The invoicing marks and the e-way transport a Modify carries over.
const std::vector<std::string> kept_columns = {"inv_ok",    "inv_no",  "inv_vr", "inv_dt",
                                               "im_tptgst", "im_grno", "im_grdt"};

constexpr const char* not_saved = "The challan was not saved; the challans are as they were.";
constexpr const char* not_saved_later =
    "The challan was not saved; it is undone when this year is opened again.";
constexpr const char* not_deleted = "The challan was not deleted; the challans are as they were.";

}  // namespace

std::string key_of(std::string_view kind, long num) { return store::key_of(kind, num); }

uint32_t row_of(area& chlmst, std::string_view kind, long num) {
  return store::row_of(chlmst, kind, num);
}

ledger::shown_row shown_challan(table::session& s, area& chlmst) {
  return store::shown_document(s, chlmst, "chldata");
}

long next_number(area& chlmst, std::string_view kind) { return store::highest(chlmst, kind) + 1; }

totals totals_of(area& lines) {
  totals t;
  // Summing moves the cursor, so the caller's row is remembered and restored. 0 stands for a
  // cursor already at the end; the walk ends there too, so nothing needs restoring.
  const uint32_t here = lines.eof() ? 0 : lines.recno();
  for (lines.go_top(); !lines.eof(); lines.skip()) {
    t.qty += lines.number("id_qty");
    t.amt += lines.number("id_amt");
    t.bags += lines.number("id_bags");
  }
  if (here) lines.go(here);
  return t;
}

saved save_challan(table::session& s, chl_mode mode, std::string_view kind, long num,
                   const table::changes& boxes, area& lines, const ledger::shown_row& shown,
                   table::filesystem& fs) {
  const totals t = totals_of(lines);
  if (t.qty.is_zero()) return {false, num};

  store::document_save d{"chlmst", "chldata", std::string(kind), mode == chl_mode::modify, num};
  for (const auto& [col, v] : boxes) {
    const std::string c = base::lower(col);
    bool known = false;
    for (const char* const* b = box_columns; *b; ++b) known = known || c == *b;
    if (!known) continue;
    // Shipping and despatch texts lose blanks on both sides, other texts only on the right: "  abc
    // " in im_note is stored as "  abc". Values that are not text pass unchanged.
    if (v.type() == value::kind::text)
      d.head.push_back({c, value(c == "im_ship1" || c == "im_ship2" || c == "im_dspatch"
                                     ? base::alltrim(v.text())
                                     : base::rtrim(v.text()))});
    else
      d.head.push_back({c, v});
  }
  // A challan has no tax or discount step here, so the three header amounts all receive the sum of
  // id_amt.
  for (const char* c : {"im_grs_amt", "im_txb_amt", "im_net_amt"})
    d.head.push_back({c, value(t.amt)});
  d.head.push_back({"im_totqty", value(t.qty)});
  d.kept = kept_columns;
  d.lines = &lines;
  d.undone = not_saved;
  d.undone_later = not_saved_later;
  // Only a modify has a stored challan to compare with; for an add, whatever the caller passed in
  // `shown` is ignored.
  if (mode == chl_mode::modify) d.shown = shown;
  return {true, store::save_document(s, d, fs)};
}

bool delete_challan(table::session& s, std::string_view kind, long num,
                    const ledger::shown_row& shown, table::filesystem& fs) {
  return store::delete_document(s, "chlmst", "chldata", kind, num, not_deleted, shown, fs);
}

// Sizes 10, 4.5 and 2 with 12 pieces give "10.00X 4.50X 2.00    12 PC". The padding keeps the
// columns aligned from line to line.
std::string size_text(const area& line) {
  auto w = [&](const char* c) { return base::padl(base::round(line.number(c), 2).str(2), 5); };
  return w("id_inch1") + "X" + w("id_inch2") + "X" + w("id_mm1") + " " +
         base::padl(std::to_string(line.number("id_pcs").to_ll()), 5) + " PC";
}

int load_challan(table::session& s, std::string_view kind, long num, area& tmpsale, bool sizes) {
  // The store does the loading and the callback only overwrites id_idesc2. Without `sizes`, or in
  // a table lacking that column, the callback changes nothing.
  return store::load_document(s, "chldata", kind, num, tmpsale, [&](area& t) {
    if (sizes && t.column("id_idesc2") >= 0) t.replace("id_idesc2", value(size_text(t)));
  });
}

}  // namespace vemo::orders::challan
