/*
 * Turns the voucher leg on which `vou_trn` stands into a choice of bill form and the number to
 * open it with. Both steps read the leg first, then fill the shared ctx.doc and ctx.billing, look
 * the bill up and make an empty line cursor. The sale type or purchase kind of the row found
 * decides between the VAT and the GST form.
 */
#include "vat/billtools/drilldown.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/sale_type.h"
#include "data/settings.h"
#include "gst/menu/cursors.h"
#include "gst/menu/steps.h"
#include "gst/sales/bills.h"

namespace vemo::vat::billtools {

namespace {

using table::area;

// Both steps call this first, so a missing or unpositioned leg throws before any context is
// changed.
area& leg(table::session& s) {
  area* vou = s.find("vou_trn");
  if (!vou || vou->eof() || vou->bof()) throw base::failure("No voucher line to open");
  return *vou;
}

bool yes(table::session& s, const char* col) {
  return base::alltrim(data::setting(s, "printset", col)) == "Y";
}

}  // namespace

long val(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool minus = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) minus = text[i++] == '-';
  long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Stops once nine significant digits are held, so n stays within 999999999 and fits a 32-bit
    // long: "1234567890" gives 123456789.
    if (n > 99999999L) break;
    n = n * 10 + (text[i] - '0');
  }
  return minus ? -n : n;
}

drill_open editinv_steps(table::session& s, runtime::context& ctx) {
  area& vou = leg(s);
  const std::string kind = base::padr(vou.text("vou_abc"), 1);
  const std::string series = base::padr(vou.text("vou_sr"), 1);
  const long num = val(vou.get("vou_bno").text());
  ctx.doc.vr = kind;
  ctx.doc.invsr = series;
  ctx.doc.num = 0;
  data::open(s, "printset");
  ctx.doc.showdet = yes(s, "itemshow") ? 1 : 0;
  ctx.billing.fstload = true;

  area& bm = data::open(s, "billmst");
  data::set_order(bm, "imvrnum");
  bm.clear_filter();
  // 0 stands for no bill, either because the leg has no number or the search failed; the VAT form
  // is then chosen, still with `num`.
  const uint32_t at = num ? gst::find_bill(s, kind, series, num) : 0;
  bool gst = false;
  if (at) {
    const uint32_t keep = bm.eof() ? 0 : bm.recno();
    bm.go(at);
    gst = data::gst_sale_type(s, bm.text("im_sltype"));
    if (keep) bm.go(keep);
  }
  if (gst) {
    gst::create_tmpbill(s, gst::sale_layout_of(kind));
  } else {
    area& lines = gst::create_vat_cursor(s, gst::vat_layout::bill);
    if (yes(s, "short_srch")) {
      lines.add_order({"itmshort", "id_grpnm"});
      lines.set_order("");
    }
  }
  const bool by_series = yes(s, "mul_sr");
  const std::string sr = base::alltrim(series);
  area& bills = s.select("billmst");
  // The filter stays on billmst after the return, so the lambda holds copies, not references to
  // locals.
  bills.set_filter([kind, sr, by_series](const area& r) {
    return r.text("im_vr") == kind && (!by_series || r.text("im_sr") == sr);
  });
  bills.go_bottom();
  return {gst ? bill_form::gstinv : bill_form::billing, num};
}

drill_open editpur_steps(table::session& s, runtime::context& ctx) {
  area& vou = leg(s);
  const std::string supp = vou.text("vou_supp");
  const long num = val(vou.get("vou_bno").text());
  for (const char* t : {"vatsetup", "actmst", "purmst", "purdata", "invsetup", "vou_trn",
                        "vou_mst", "items", "mr_trn", "pursetup", "lock"})
    data::open(s, t);
  data::set_order(s.select("actmst"), "act_code");
  ctx.doc.showdet = 1;
  ctx.doc.vr = "P";
  ctx.doc.num = 0;
  ctx.billing.fstload = true;

  area& pm = s.select("purmst");
  pm.clear_filter();
  const base::decimal n(static_cast<long long>(num));
  // Supplier and number must both match, as two suppliers can use the same bill number.
  const bool found =
      pm.locate([&](const area& r) { return r.text("im_ccode") == supp && r.number("im_num") == n; });
  if (!found) pm.go_bottom();
  const long pno = pm.eof() ? 0 : static_cast<long>(pm.number("im_pno").rescale(0).units());
  const std::string kind = pm.eof() ? "P" : base::alltrim(pm.text("im_vr"));
  // Only a row really matched can lead to the GST form; the last row taken as a fallback opens the
  // purchase form whatever its kind.
  if (found && kind != "P") {
    // The GST purchase form's own context, on the row found.
    gst::purchase_steps(s, ctx, kind == "O");
    ctx.doc.vr = kind;
    ctx.doc.num = 0;
    return {bill_form::gstpur, pno};
  }
  gst::create_vat_cursor(s, gst::vat_layout::purchase);
  return {bill_form::purchase, pno};
}

}  // namespace vemo::vat::billtools
