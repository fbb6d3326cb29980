/*
 * Prepares the data behind the billing buttons, and works out which buttons the menu shows. A
 * typical steps function fills the document context, makes the line cursor, limits the document
 * table to one kind and leaves it on the last row, whose number it may return. The results are
 * handed on through ctx and through the filters and positions left on the session's tables, so the
 * form should open before anything else moves them.
 */
#include "vat/menu/steps.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/menu/cursors.h"
#include "orders/saleorder/store.h"
#include "orders/counter/memos.h"

namespace vemo::vat {

menu_face face_of(table::session& s, const runtime::context& ctx) {
  auto on = [&s](const char* col, const char* v = "Y") {
    return base::alltrim(data::setting(s, "printset", col)) == v;
  };
  menu_face f;
  f.tin = !base::alltrim(ctx.company.org_tin).empty();
  f.estimate = on("prnstyle", "ES");
  f.pcs_stock = on("sawsize");
  f.repost = base::alltrim(ctx.user.user_name) == "ADMINISTRATOR";
  // Reads f.tin, so it has to follow the line that sets it.
  f.repost_runs = !f.tin && base::alltrim(ctx.company.org_gstin).empty();
  f.counters = on("counters");
  return f;
}

long counter_steps(table::session& s, const std::string& kind) {
  table::area& bm = data::open(s, "billmst");
  data::set_order(bm, "imvrnum");
  // The kind is captured by value because the filter stays on the table after this function has
  // returned.
  bm.set_filter([kind](const table::area& a) { return a.text("im_vr") == kind; });
  const long last = orders::counter::last_memo(bm, kind);
  // Row 0 means that no memo was found; the table then goes to the bottom of the filtered rows.
  if (uint32_t r = orders::counter::memo_row(bm, kind, last))
    bm.go(r);
  else
    bm.go_bottom();
  return last;
}

namespace {

using table::area;

int showdet_of(table::session& s) {
  return data::setting(s, "printset", "itemshow") == "Y" ? 1 : 0;
}

// At the end of the table there is no row to read, so an empty kind gives 0. Rescaling to no
// decimals first makes the units whole numbers, so 125.00 gives 125 and not 12500.
long number_of(const area& a, const char* col) {
  return a.eof() ? 0 : static_cast<long>(a.number(col).rescale(0).units());
}

// The order decides which row go_bottom treats as the last, so it is set before the callers move.
area& in_order(table::session& s, const char* name) {
  area& a = data::open(s, name);
  data::set_order(a, "imvrnum");
  return a;
}

// `a` limited to the kind (and series when given), on its last row.
void last_of_kind(area& a, const std::string& kind, const std::string* series = nullptr) {
  const std::string sr = series ? base::alltrim(*series) : std::string();
  // Kept apart from the text because a blank series is a real condition. With kind "R" and series
  // " ", the filter keeps the R bills whose series is empty; with a null pointer it keeps R bills
  // of any series.
  const bool by_series = series != nullptr;
  a.set_filter([kind, sr, by_series](const area& r) {
    return r.text("im_vr") == kind && (!by_series || r.text("im_sr") == sr);
  });
  a.go_bottom();
}

void document_context(table::session& s, runtime::context& ctx, const char* kind) {
  ctx.billing.fstload = true;
  ctx.doc.vr = kind;
  ctx.doc.num = 0;
  ctx.doc.showdet = showdet_of(s);
}

// The line cursor of a button, with the item group tag itmshort; `active` leaves
// it as the order.
void with_itmshort(area& c, bool active) {
  // The tag is added in both cases, so a form can switch to it later; an empty order name leaves
  // the lines in record order.
  c.add_order({"itmshort", "id_grpnm"});
  c.set_order(active ? "itmshort" : "");
}

// Shared by purchases and purchase returns, which differ in their header and line tables. The
// callers use s.select afterwards, so this has to run first.
void purchase_tables(table::session& s, const char* header, const char* lines) {
  for (const char* t : {"vatsetup", "actmst", header, lines, "invsetup", "vou_trn", "vou_mst",
                        "items", "mr_trn", "pursetup", "lock"})
    data::open(s, t);
  data::set_order(s.select("actmst"), "act_code");
}

}  // namespace

long bill_steps(table::session& s, runtime::context& ctx, const std::string& kind,
                const std::function<void()>& ask_series) {
  ctx.billing.fstload = true;
  ctx.doc.vr = kind;
  ctx.doc.invsr.assign(1, ' ');
  ctx.doc.num = 0;
  ctx.doc.showdet = showdet_of(s);
  const bool exp = kind == "E";
  area& lines =
      gst::create_vat_cursor(s, exp ? gst::vat_layout::export_bill : gst::vat_layout::bill);
  if ((kind == "S" || exp) && data::setting(s, "printset", "short_srch") == "Y")
    with_itmshort(lines, false);
  area& bm = in_order(s, "billmst");
  // The series question is asked with billmst unfiltered and on its last row, not under a filter
  // left by an earlier button.
  bm.clear_filter();
  bm.go_bottom();
  if (data::setting(s, "printset", "mul_sr") == "Y") {
    if (ask_series) ask_series();
    // The series is read after the callback, which may have changed it, and billmst is selected
    // afresh because the callback can open a form.
    last_of_kind(s.select("billmst"), kind, &ctx.doc.invsr);
  } else {
    last_of_kind(bm, kind);
  }
  return number_of(s.select("billmst"), "im_num");
}

long performa_steps(table::session& s, runtime::context& ctx) {
  document_context(s, ctx, "R");
  with_itmshort(gst::create_vat_cursor(s, gst::vat_layout::proforma), true);
  area& sr = in_order(s, "saleret");
  last_of_kind(sr, "R");
  return number_of(sr, "im_num");
}

long sale_return_steps(table::session& s, runtime::context& ctx, const std::string& kind) {
  document_context(s, ctx, kind.c_str());
  gst::create_vat_cursor(s, gst::vat_layout::sale_return);
  area& sr = in_order(s, "srmst");
  last_of_kind(sr, kind);
  return number_of(sr, "im_num");
}

long sale_order_steps(table::session& s, runtime::context& ctx) {
  ctx.billing.fstload = true;
  return orders::saleorder::sale_order_steps(s, ctx);
}

void tax_free_steps(table::session& s, runtime::context& ctx) {
  ctx.doc.vr = "R";
  // The series is emptied here, while bill_steps sets it to one blank; fstload is left as it was.
  ctx.doc.invsr.clear();
  ctx.doc.num = 0;
  ctx.doc.showdet = showdet_of(s);
  gst::create_vat_cursor(s, gst::vat_layout::tax_free);
  last_of_kind(in_order(s, "billmst"), "R");
}

void purchase_order_steps(table::session& s, runtime::context& ctx) {
  ctx.doc.vr = "O";
  ctx.doc.num = 0;
  ctx.doc.showdet = showdet_of(s);
  gst::create_vat_cursor(s, gst::vat_layout::purchase_order);
  last_of_kind(in_order(s, "pomst"), "O");
}

long purchases_steps(table::session& s, runtime::context& ctx) {
  purchase_tables(s, "purmst", "purdata");
  // Purchases start with details on, whatever itemshow says.
  ctx.doc.showdet = 1;
  ctx.doc.vr = "P";
  ctx.doc.num = 0;
  ctx.billing.fstload = true;
  area& pm = s.select("purmst");
  last_of_kind(pm, "P");
  gst::create_vat_cursor(s, gst::vat_layout::purchase);
  return number_of(pm, "im_pno");
}

long purchase_return_steps(table::session& s, runtime::context& ctx) {
  purchase_tables(s, "prmst", "prdata");
  ctx.billing.fstload = true;
  area& pr = s.select("prmst");
  // No kind filter is set here, so the last row of the whole table is taken.
  pr.clear_filter();
  pr.go_bottom();
  ctx.doc.vr = "D";
  ctx.doc.num = 0;
  ctx.doc.showdet = 1;
  gst::create_vat_cursor(s, gst::vat_layout::purchase_return);
  return number_of(pr, "im_num");
}

}  // namespace vemo::vat
