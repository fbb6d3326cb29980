/*
 * Gathers a proforma into one document_save and hands it to the shared document store, and finds,
 * numbers and filters the proformas among the release orders of the same kind. A save takes the
 * typed columns first, then the computed totals. restrict_proformas leaves its order and filter
 * set on the shared saleret area, and after_delete walks under them. find_proforma tests row by
 * row instead and does not depend on the filter.
 */
#include "vat/proforma/perpost.h"

#include <algorithm>
#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/sales/bills.h"
#include "gst/sales/post_rows.h"
#include "orders/release/store.h"
#include "orders/store/docstore.h"
#include "vat/bills/header.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

constexpr const char* not_saved = "The proforma was not saved; the proformas are as they were.";
constexpr const char* not_saved_later =
    "The proforma was not saved; it is undone when this year is opened again.";
constexpr const char* not_deleted = "The proforma was not deleted; the proformas are as they were.";

constexpr gst::doc_tables vat_pro_docs{"saleret", "saletrn", false, false, false, "am_tin"};

// The header columns the entry form's Save sets.
constexpr const char* entry_columns[] = {"IM_DATE",   "IM_CCODE",   "IM_PTY",    "IM_PTYAD1",
                                         "IM_PTYAD2", "IM_PTYTOWN", "IM_PTYTIN", "IM_SLTYPE",
                                         "IM_INCL",   "IM_LIST",    "IM_DISC",   "IM_BC"};

long num_of(const table::row& h) {
  return static_cast<long>(base::round(gst::post::number(h, "IM_NUM"), 0).to_ll());
}

}  // namespace

bool is_proforma(table::session& s, area& sr) {
  if (sr.eof() || sr.bof() || sr.deleted()) return false;
  if (sr.text("im_vr", table::trimmed::none) != proforma_kind) return false;
  return !orders::release::is_release(s, sr);
}

area& restrict_proformas(table::session& s) {
  area& sr = data::open(s, "saleret");
  data::set_order(sr, "imvrnum");
  area* lines = data::open_if_exists(s, "saletrn");
  // The filter holds the pointer to saletrn, so that area has to stay open while the filter is
  // set. Without a saletrn table a row with an empty party counts as a proforma.
  sr.set_filter([lines](const area& a) {
    if (a.text("im_vr", table::trimmed::none) != proforma_kind) return false;
    if (!base::alltrim(a.text("im_ccode")).empty() || !lines) return true;
    // An empty party: a release order unless it has lines.
    const long n = static_cast<long>(a.number("im_num").to_ll());
    return !orders::store::rows_of(*lines, proforma_kind, n, true).empty();
  });
  return sr;
}

uint32_t find_proforma(table::session& s, long num) {
  if (num <= 0) return 0;
  area& sr = data::open(s, "saleret");
  // saleret goes back to its former row on return, so the caller has to go to the returned row
  // itself.
  table::place_kept kept(sr);
  for (uint32_t r : orders::store::rows_of(sr, proforma_kind, num)) {
    sr.go(r);
    if (is_proforma(s, sr)) return r;
  }
  return 0;
}

long proposed_proforma(table::session& s, const std::string& inv_ser) {
  return gst::next_number(s, proforma_kind, " ", base::alltrim(inv_ser) != "N", vat_pro_docs);
}

bool perpost(table::session& s, runtime::context& ctx, vat_proforma& p, area* lines,
             table::filesystem& fs) {
  (void)ctx;
  const long num = num_of(p.header);
  // The removal returns before the test for a net of 0, so a stored proforma with that net can
  // still be removed.
  if (p.addmod == 3)
    return orders::store::delete_document(s, "saleret", "saletrn", proforma_kind, num, not_deleted,
                                          p.shown, fs);
  if (p.calc.netamt.is_zero()) throw base::failure(proforma_zero_net);

  orders::store::document_save d;
  d.head_table = "saleret";
  d.line_table = "saletrn";
  d.kind = proforma_kind;
  d.modify = p.addmod == 2;
  d.num = num;
  if (d.modify) d.shown = p.shown;
  std::set<std::string> set;
  // An entry column absent from the header is written as an empty value, not skipped. It also
  // enters `set`, so a modify does not keep the stored one.
  for (const char* c : entry_columns) {
    auto it = p.header.find(c);
    d.head.push_back({base::lower(c), it == p.header.end() ? value() : it->second});
    set.insert(c);
  }
  for (const auto& [c, v] : perinfo_columns(p.settings, p.calc)) {
    d.head.push_back({base::lower(c), v});
    set.insert(c);
  }
  // These three are written by way of d.kind, d.num and d.last. They are entered here only so that
  // the loop below does not list them as kept.
  set.insert("IM_VR");
  set.insert("IM_NUM");
  set.insert("IM_OK");
  if (d.modify) {
    // The stored columns this form does not set stay as they were.
    area& sr = data::open(s, "saleret");
    const table::structure& l = sr.layout();
    for (size_t i = 0; i < l.size(); ++i)
      if (!set.count(l[i].name)) d.kept.push_back(base::lower(l[i].name));
  }
  d.last = {{"im_ok", value(std::string("Y"))}};
  d.lines = lines;
  d.undone = not_saved;
  d.undone_later = not_saved_later;
  const long stored = orders::store::save_document(s, d, fs);
  p.header["IM_NUM"] = value(decimal(static_cast<long long>(stored)));
  area& sr = data::open(s, "saleret");
  if (const uint32_t r = orders::store::row_of(sr, proforma_kind, stored)) sr.go(r);
  if (data::open_if_exists(s, "invsetup"))
    find_sale_type(s, gst::post::text(p.header, "IM_SLTYPE"));
  return true;
}

long after_delete(table::session& s, long num) {
  area& sr = restrict_proformas(s);
  table::place_kept kept(sr);
  // The row the removed number would precede, then the one before it.
  sr.seek(value(orders::store::key_of(proforma_kind, num)), true);
  // With 3, 5 and 8 stored and 5 removed, the seek lands on 8 and the step back gives 3. Removing
  // 8 ends at eof, and the bottom row gives 5. Removing 3 lands on 5, the step back runs off the
  // top, and go_top gives 5 again.
  if (sr.eof())
    sr.go_bottom();
  else if (!sr.bof())
    sr.skip(-1);
  if (sr.bof() || sr.eof()) sr.go_top();
  return sr.eof() ? 0 : static_cast<long>(sr.number("im_num").to_ll());
}

}  // namespace vemo::vat
