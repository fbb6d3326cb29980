#include "orders/saleorder/store.h"

#include <algorithm>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/menu/cursors.h"
#include "ledger/document.h"
#include "ledger/rows.h"

namespace vemo::orders::saleorder {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

const char* const entry_columns[] = {"im_date",   "im_ccode",   "im_pty",    "im_ptyad1",
                                     "im_ptyad2", "im_ptytown", "im_sltype", "im_incl",
                                     "im_list",   "im_disc",    nullptr};
const char* const totals_columns[] = {
    "im_grs_amt", "im_disc1",   "im_disc2",   "im_disc3", "im_dis1amt", "im_dis2amt",
    "im_dis3amt", "im_exrt",    "im_examt",   "im_edurt", "im_eduamt",  "im_shrt",
    "im_shamt",   "im_packing", "im_txb_amt", "im_tax",   "im_taxamt",  "schg_per",
    "schg_amt",   "im_postage", "im_frtamt",  "im_ro",    "im_net_amt", "im_tpt",
    "im_grno",    "im_grdt",    "im_pmark",   "im_order", "im_orddt",   "im_vehicle",
    "im_no_case", "im_no_bags", "im_wgt",     "im_note",  "im_form",    "im_agcode",
    "im_dspatch", "im_frtpay",  nullptr};

namespace {

constexpr const char* not_saved = "The sale order was not saved; the orders are as they were.";
constexpr const char* not_saved_later =
    "The sale order was not saved; it is undone when this year is opened again.";
constexpr const char* not_deleted = "The sale order was not deleted; the orders are as they were.";

bool listed(const std::string& c) {
  for (const char* const* l : {entry_columns, totals_columns})
    for (; *l; ++l)
      if (c == *l) return true;
  return false;
}

long num_of(const area& a, const char* col) { return static_cast<long>(a.number(col).to_ll()); }

std::vector<uint32_t> rows_of(area& a, const char* tag, const char* vr_col, const char* num_col,
                              long num) {
  std::vector<uint32_t> out;
  for (uint32_t r : ledger::rows_with_prefix(a, tag, key_of(num))) {
    a.go(r);
    if (a.text(vr_col, trimmed::none) == order_kind && num_of(a, num_col) == num) out.push_back(r);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Past the end of `a`.
void past_end(area& a) {
  a.go_bottom();
  if (!a.eof()) a.skip();
}

}  // namespace

std::string key_of(long num) {
  std::string k(order_kind);
  k.append(base::padl(std::to_string(num), 5));
  return k;
}

uint32_t row_of(area& somst, long num) {
  const auto rows = rows_of(somst, "imvrnum", "im_vr", "im_num", num);
  return rows.empty() ? 0 : rows.front();
}

long highest(area& somst, bool all) {
  if (!all) {
    const auto rows = ledger::rows_with_prefix(somst, "imvrnum", order_kind);
    if (rows.empty()) return 0;
    const uint32_t at = somst.eof() ? 0 : somst.recno();
    somst.go(rows.back());
    const long n = num_of(somst, "im_num");
    if (at) somst.go(at);
    return n;
  }
  long high = 0;
  const int nm = somst.column("im_num");
  ledger::for_each_with_prefix(somst, "imvrnum", "", [&](uint32_t r, const std::string&) {
    somst.go(r);
    high = std::max(high, static_cast<long>(somst.get(size_t(nm)).number().to_ll()));
  });
  return high;
}

saved save_order(table::session& s, so_mode mode, long num, const table::changes& values,
                 area& lines, table::filesystem& fs) {
  const value net = ledger::get(values, "im_net_amt");
  if (net.type() != value::kind::number || net.number().is_zero()) throw base::failure(zero_net);

  ledger::posting p(s, fs);
  area& sm = p.table("somst");
  area& sd = p.table("sodata");
  p.hold(sm);

  std::vector<uint32_t> head_gone, lines_gone;
  if (mode == so_mode::modify) {
    head_gone = rows_of(sm, "imvrnum", "im_vr", "im_num", num);
    if (!head_gone.empty()) lines_gone = rows_of(sd, "idvrnum", "id_vr", "id_num", num);
  }
  if (head_gone.empty() && (num <= 0 || row_of(sm, num) != 0)) num = highest(sm) + 1;

  const value vr{std::string(order_kind)}, nv(decimal(static_cast<long long>(num)));
  table::changes head = {{"im_vr", vr}, {"im_num", nv}, {"im_bc", value("B")}};
  value day, party;
  for (const auto& [col, v] : values) {
    const std::string c = base::lower(col);
    if (!listed(c) || sm.column(c) < 0) continue;
    head.push_back({c, v.type() == value::kind::text ? value(base::rtrim(v.text())) : v});
    if (c == "im_date") day = v;
    if (c == "im_ccode") party = v;
  }

  table::changes keys = {{"id_vr", vr}, {"id_num", nv}};
  if (!day.is_null()) keys.push_back({"id_date", day});
  if (!party.is_null()) keys.push_back({"id_ccode", party});
  std::vector<table::changes> rows;
  const gst::shared_columns shared(lines, sd);
  const uint32_t here = lines.eof() ? 0 : lines.recno();
  for (lines.go_top(); !lines.eof(); lines.skip()) {
    if (lines.number("id_qty").is_zero()) continue;
    table::changes r = shared.values(lines, sd);
    for (const auto& k : keys) ledger::put(r, k.first, k.second);
    rows.push_back(std::move(r));
  }
  if (here) lines.go(here);

  ledger::document d;
  d.tables.push_back({"somst", head_gone, {}, {head}});
  d.tables.back().last = {{0, {{"im_ok", value("Y")}}}};
  d.tables.push_back({"sodata", lines_gone, {}, rows});
  d.balances = d.stock = d.check_accounts = false;
  d.undone = not_saved;
  d.undone_later = not_saved_later;
  p.post(d);
  return {num};
}

bool delete_order(table::session& s, long num, table::filesystem& fs) {
  ledger::posting p(s, fs);
  area& sm = p.table("somst");
  area& sd = p.table("sodata");
  p.hold(sm);
  const auto head = rows_of(sm, "imvrnum", "im_vr", "im_num", num);
  if (head.empty()) return false;
  ledger::document d;
  d.tables.push_back({"somst", head, {}, {}});
  d.tables.push_back({"sodata", rows_of(sd, "idvrnum", "id_vr", "id_num", num), {}, {}});
  d.balances = d.stock = d.check_accounts = false;
  d.undone = d.undone_later = not_deleted;
  p.post(d);
  return true;
}

int load_order(table::session& s, long num, area& tmpbill) {
  tmpbill.zap();
  area* sd = data::open_if_exists(s, "sodata");
  if (!sd) return 0;
  const int vr = sd->column("id_vr"), nm = sd->column("id_num");
  const decimal n(static_cast<long long>(num));
  gst::document_lines doc{"idvrnum", value(key_of(num)), [=](const area& a) {
                            return a.get(size_t(vr)).text() == order_kind &&
                                   a.get(size_t(nm)).number() == n;
                          }};
  gst::line_items fill;
  fill.items = data::open_if_exists(s, "items");
  const int loaded = gst::load_lines(*sd, doc, tmpbill, fill);
  tmpbill.go_top();
  return loaded;
}

found find_number(area& somst, long num) {
  if (const uint32_t r = num ? row_of(somst, num) : 0) {
    somst.go(r);
    return {true, num};
  }
  const auto rows = ledger::rows_with_prefix(somst, "imvrnum", order_kind);
  if (rows.empty()) {
    past_end(somst);
    return {false, 0};
  }
  somst.go(rows.back());
  return {false, num_of(somst, "im_num")};
}

found step_from(area& somst, long num, int step) {
  const auto rows = ledger::rows_with_prefix(somst, "imvrnum", order_kind);
  long to = num;
  std::vector<long> nums;
  for (uint32_t r : rows) {
    somst.go(r);
    nums.push_back(num_of(somst, "im_num"));
  }
  if (step < 0) {
    for (long n : nums)
      if (n < num) to = n;
  } else {
    for (long n : nums)
      if (n > num) {
        to = n;
        break;
      }
  }
  return find_number(somst, to);
}

found after_delete(area& somst, long num) {
  const auto rows = ledger::rows_with_prefix(somst, "imvrnum", order_kind);
  if (rows.empty()) {
    past_end(somst);
    return {false, 0};
  }
  uint32_t to = rows.front();
  for (uint32_t r : rows) {
    somst.go(r);
    if (num_of(somst, "im_num") >= num) break;
    to = r;
  }
  somst.go(to);
  return {true, num_of(somst, "im_num")};
}

long sale_order_steps(table::session& s, runtime::context& ctx) {
  ctx.doc.vr.assign(1, 'O');
  ctx.doc.invsr.assign(1, ' ');  // not = " ": a false -Wrestrict of GCC 12
  ctx.doc.num = 0;
  ctx.doc.showdet = s.exists("printset") && data::setting(s, "printset", "itemshow") == "Y" ? 1 : 0;
  gst::create_sale_order_tmpbill(s);
  area& sm = data::open(s, "somst");
  data::set_order(sm, "imvrnum");
  sm.set_filter([](const area& a) { return a.text("im_vr") == order_kind; });
  return find_number(sm, 0).num;
}

}  // namespace vemo::orders::saleorder
