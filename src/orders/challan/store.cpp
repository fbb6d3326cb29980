#include "orders/challan/store.h"

#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/lines.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::orders::challan {

using table::area;
using table::trimmed;
using table::value;

const char* const box_columns[] = {
    "im_date",    "im_ccode",   "im_pty", "im_gstyn", "im_note",  "im_vehicle", "im_thru",
    "im_tpt",     "im_eway",    "im_pos", "im_ship1", "im_ship2", "im_dspatch", "im_kandano",
    "im_kandadt", "im_tarewgt", "im_tog", "im_not",   "im_pbno",  "im_pbdt",    nullptr};

namespace {

// The invoicing marks and the e-way transport a Modify carries over.
const char* const kept_columns[] = {"inv_ok",    "inv_no",  "inv_vr", "inv_dt",
                                    "im_tptgst", "im_grno", "im_grdt"};

constexpr const char* not_saved = "The challan was not saved; the challans are as they were.";
constexpr const char* not_saved_later =
    "The challan was not saved; it is undone when this year is opened again.";
constexpr const char* not_deleted = "The challan was not deleted; the challans are as they were.";

long num_of(const area& a, const char* col) { return static_cast<long>(a.number(col).to_ll()); }

// The rows of the kind's challan `num` in `a` by `tag`, in record order.
std::vector<uint32_t> rows_of(area& a, const char* tag, const char* vr_col, const char* num_col,
                              std::string_view kind, long num) {
  std::vector<uint32_t> out;
  const std::string k = base::padr(kind, 1);
  for (uint32_t r : ledger::rows_with_prefix(a, tag, key_of(kind, num))) {
    a.go(r);
    if (a.text(vr_col, trimmed::none) == k && num_of(a, num_col) == num) out.push_back(r);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::string key_of(std::string_view kind, long num) {
  return base::padr(kind, 1) + base::padl(std::to_string(num), 5);
}

uint32_t row_of(area& chlmst, std::string_view kind, long num) {
  const auto rows = rows_of(chlmst, "imvrnum", "im_vr", "im_num", kind, num);
  return rows.empty() ? 0 : rows.front();
}

long next_number(area& chlmst, std::string_view kind) {
  long high = 0;
  const int nm = chlmst.column("im_num");
  ledger::for_each_with_prefix(
      chlmst, "imvrnum", base::padr(kind, 1), [&](uint32_t r, const std::string&) {
        chlmst.go(r);
        high = std::max(high, static_cast<long>(chlmst.get(size_t(nm)).number().to_ll()));
      });
  return high + 1;
}

totals totals_of(area& lines) {
  totals t;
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
                   const table::changes& boxes, area& lines, table::filesystem& fs) {
  const totals t = totals_of(lines);
  if (t.qty.is_zero()) return {false, num};

  ledger::posting p(s, fs);
  area& cm = p.table("chlmst");
  area& cd = p.table("chldata");
  p.hold(cm);

  std::vector<uint32_t> head_gone, lines_gone;
  table::changes head;
  if (mode == chl_mode::modify) {
    head_gone = rows_of(cm, "imvrnum", "im_vr", "im_num", kind, num);
    if (!head_gone.empty()) {
      cm.go(head_gone.front());
      for (const char* c : kept_columns)
        if (cm.column(c) >= 0) head.push_back({c, cm.get(c)});
      lines_gone = rows_of(cd, "idvrnum", "id_vr", "id_num", kind, num);
    }
  }
  // A new challan, or one another user deleted meanwhile: a free number.
  if (head_gone.empty() && (num <= 0 || row_of(cm, kind, num) != 0)) num = next_number(cm, kind);

  const value vr(base::padr(kind, 1)), nv(decimal(static_cast<long long>(num)));
  value day, party;
  head.insert(head.begin(), {{"im_vr", vr}, {"im_num", nv}});
  for (const auto& [col, v] : boxes) {
    const std::string c = base::lower(col);
    bool known = false;
    for (const char* const* b = box_columns; *b; ++b) known = known || c == *b;
    if (!known || cm.column(c) < 0) continue;
    if (v.type() == value::kind::text)
      head.push_back({c, value(c == "im_ship1" || c == "im_ship2" || c == "im_dspatch"
                                   ? base::alltrim(v.text())
                                   : base::rtrim(v.text()))});
    else
      head.push_back({c, v});
    if (c == "im_date") day = v;
    if (c == "im_ccode") party = v;
  }
  for (const char* c : {"im_grs_amt", "im_txb_amt", "im_net_amt"})
    head.push_back({c, value(t.amt)});
  head.push_back({"im_totqty", value(t.qty)});

  table::changes keys = {{"id_vr", vr}, {"id_num", nv}};
  if (!day.is_null()) keys.push_back({"id_date", day});
  if (!party.is_null()) keys.push_back({"id_ccode", party});
  std::vector<table::changes> rows;
  const gst::shared_columns shared(lines, cd);
  const uint32_t here = lines.eof() ? 0 : lines.recno();
  for (lines.go_top(); !lines.eof(); lines.skip()) {
    if (lines.number("id_qty").is_zero()) continue;
    table::changes r = shared.values(lines, cd);
    for (const auto& k : keys) ledger::put(r, k.first, k.second);
    rows.push_back(std::move(r));
  }
  if (here) lines.go(here);

  ledger::document d;
  d.tables.push_back({"chlmst", head_gone, {}, {head}});
  d.tables.push_back({"chldata", lines_gone, {}, rows});
  d.balances = d.stock = d.check_accounts = false;
  d.undone = not_saved;
  d.undone_later = not_saved_later;
  p.post(d);
  return {true, num};
}

bool delete_challan(table::session& s, std::string_view kind, long num, table::filesystem& fs) {
  ledger::posting p(s, fs);
  area& cm = p.table("chlmst");
  area& cd = p.table("chldata");
  p.hold(cm);
  const auto head = rows_of(cm, "imvrnum", "im_vr", "im_num", kind, num);
  if (head.empty()) return false;
  ledger::document d;
  d.tables.push_back({"chlmst", head, {}, {}});
  d.tables.push_back({"chldata", rows_of(cd, "idvrnum", "id_vr", "id_num", kind, num), {}, {}});
  d.balances = d.stock = d.check_accounts = false;
  d.undone = d.undone_later = not_deleted;
  p.post(d);
  return true;
}

std::string size_text(const area& line) {
  auto w = [&](const char* c) { return base::padl(base::round(line.number(c), 2).str(2), 5); };
  return w("id_inch1") + "X" + w("id_inch2") + "X" + w("id_mm1") + " " +
         base::padl(std::to_string(line.number("id_pcs").to_ll()), 5) + " PC";
}

int load_challan(table::session& s, std::string_view kind, long num, area& tmpsale, bool sizes) {
  tmpsale.zap();
  area* cd = data::open_if_exists(s, "chldata");
  if (!cd) return 0;
  const std::string k = base::padr(kind, 1);
  const int vr = cd->column("id_vr"), nm = cd->column("id_num");
  const decimal n(static_cast<long long>(num));
  gst::document_lines doc{"idvrnum", value(key_of(kind, num)), [=](const area& a) {
                            return a.get(size_t(vr)).text() == k && a.get(size_t(nm)).number() == n;
                          }};
  gst::line_items fill;
  fill.items = data::open_if_exists(s, "items");
  const int loaded = gst::load_lines(*cd, doc, tmpsale, fill, [&](area& t) {
    if (sizes && t.column("id_idesc2") >= 0) t.replace("id_idesc2", value(size_text(t)));
  });
  tmpsale.go_top();
  return loaded;
}

}  // namespace vemo::orders::challan
