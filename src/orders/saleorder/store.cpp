/*
 * Saves, loads, deletes and steps through sale orders: header rows of kind "O" in somst with their
 * lines in sodata. Saving, loading and deleting are passed to the shared store routines with this
 * kind and these tables filled in. The find and step functions read the row list of tag imvrnum,
 * rely on its number order, and leave somst standing on the order whose number they return, or
 * past its end when there is none.
 */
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
#include "orders/store/docstore.h"

namespace vemo::orders::saleorder {

using base::decimal;
using table::area;
using table::value;

// Together the two lists are the filter of save_order: a column in neither is dropped without a
// message. The closing nullptr ends the loop in listed, so it has to stay last.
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

// Past the end of `a`.
void past_end(area& a) {
  a.go_bottom();
  if (!a.eof()) a.skip();
}

}  // namespace

std::string key_of(long num) { return store::key_of(order_kind, num); }

uint32_t row_of(area& somst, long num) { return store::row_of(somst, order_kind, num); }

ledger::shown_row shown_order(table::session& s, area& somst) {
  return store::shown_document(s, somst, "sodata");
}

long highest(area& somst, bool all) {
  if (!all) {
    // Keys pad the number to 5 places, so text order equals number order ("O    7" comes before "O
    // 12") and the last row holds the highest number.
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
                 area& lines, const ledger::shown_row& shown, table::filesystem& fs) {
  // Tested before the request is built, so a refused order writes nothing; a net that is not a
  // number is refused like 0.
  const value net = ledger::get(values, "im_net_amt");
  if (net.type() != value::kind::number || net.number().is_zero()) throw base::failure(zero_net);

  store::document_save d{"somst", "sodata", order_kind, mode == so_mode::modify, num};
  d.head.push_back({"im_bc", value("B")});
  for (const auto& [col, v] : values) {
    // Names are compared in lower case, so callers may use either. im_bc is in neither list: one
    // given by the caller is dropped and the "B" above stands.
    const std::string c = base::lower(col);
    if (!listed(c)) continue;
    d.head.push_back({c, v.type() == value::kind::text ? value(base::rtrim(v.text())) : v});
  }
  d.last = {{"im_ok", value("Y")}};
  d.lines = &lines;
  d.undone = not_saved;
  d.undone_later = not_saved_later;
  // Only a modify has an earlier state of the order to compare with.
  if (mode == so_mode::modify) d.shown = shown;
  return {store::save_document(s, d, fs)};
}

bool delete_order(table::session& s, long num, const ledger::shown_row& shown,
                  table::filesystem& fs) {
  return store::delete_document(s, "somst", "sodata", order_kind, num, not_deleted, shown, fs);
}

int load_order(table::session& s, long num, area& tmpbill) {
  return store::load_document(s, "sodata", order_kind, num, tmpbill);
}

found find_number(area& somst, long num) {
  // Number 0 is not looked up and leads straight to the last order, which sale_order_steps relies
  // on.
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
  // The number need not be stored. With orders 3, 7 and 9, -1 from 8 gives 7 and +1 gives 9; +1
  // from 9 finds nothing larger and stays on 9. A step of 0 counts as forward.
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
  // Starting on the first row covers the case where nothing lower is left. With 3, 7 and 9 and 7
  // deleted, the loop keeps 3 and stops at 9; with 3 deleted it stops at once and stays on 7.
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
  // The filter remains on the area after the return, so later movement in somst keeps to kind "O".
  sm.set_filter([](const area& a) { return a.text("im_vr") == order_kind; });
  return find_number(sm, 0).num;
}

}  // namespace vemo::orders::saleorder
