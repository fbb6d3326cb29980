/*
 * Deletes bills by finding their billmst row and passing it to the posting with mode 3. The single
 * delete checks the right, the sale lock and the user's answer, then calls the posting it was
 * handed. The run leaves the loop to gst::delete_range and supplies the same lock check, while the
 * bulk delete calls invpost1 itself and shares one totals_later among its bills. Lookups go by
 * kind, series and number, and printset's mul_sr decides whether the series counts.
 */
#include "vat/bills/delete.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/sales/bills.h"
#include "gst/sales/findinv.h"
#include "vat/bills/bill.h"
#include "vat/bills/invpost1.h"

namespace vemo::vat {

using table::area;
using table::value;

namespace {

bool several_series(table::session& s) {
  return base::alltrim(data::setting(s, "printset", "mul_sr")) == "Y";
}

long whole(const value& v) {
  return v.type() == value::kind::number ? static_cast<long>(base::round(v.number(), 0).to_ll())
                                         : 0;
}

// The series is padded to one character, so an empty one becomes a blank.
gst::sale_bill bill_of(const table::row& header, std::string_view kind, std::string_view series) {
  gst::sale_bill b;
  b.header = header;
  b.kind = std::string(kind);
  b.series = base::padr(series, 1);
  b.addmod = 3;
  return b;
}

}  // namespace

// The returned function keeps references to the session, context and file system, which must
// outlive it. The caller's bill is replaced only after invpost1 has returned, so an exception
// leaves it as it was.
gst::post_fn delete_posting(table::session& s, runtime::context& ctx, table::filesystem& fs) {
  return [&s, &ctx, &fs](gst::sale_bill& b, table::area*) {
    vat_bill v;
    v.sale = b;
    v.sale.addmod = 3;
    invpost1(s, ctx, v, nullptr, {}, fs);
    b = v.sale;
  };
}

// A header without a usable IM_DATE is checked with an empty date.
bool delete_allowed(table::session& s, runtime::messages& msg, const table::row& header) {
  auto it = header.find("IM_DATE");
  const base::date d =
      it == header.end() || it->second.type() != value::kind::date ? base::date() : it->second.day();
  if (gst::in_sale_lock(s, d)) {
    msg.alert(period_locked_msg, "");
    return false;
  }
  return true;
}

std::optional<long> delinv(table::session& s, runtime::context& ctx, runtime::messages& msg,
                           delete_from from, std::string_view kind, std::string_view series,
                           long num, const gst::post_fn& post, const ledger::shown_row& shown) {
  // Only an "N" refuses; a blank right lets the delete go on.
  if (base::alltrim(ctx.user.org_indel) == "N") {
    msg.box(gst::not_authorised_msg, "", runtime::buttons::ok);
    return std::nullopt;
  }
  data::open_if_exists(s, "lock");
  const gst::doc_tables docs = vat_docs(several_series(s));
  area& bm = data::open(s, "billmst");
  const uint32_t before = bm.eof() ? 0 : bm.recno();
  // Puts billmst back on the record it had at entry, unless it stood at the end or the record
  // number no longer exists.
  auto stay = [&]() -> std::optional<long> {
    if (before >= 1 && before <= bm.reccount()) bm.go(before);
    return std::nullopt;
  };

  // The bill whose date the lock reads and whose number the question names.
  table::row header;
  if (from == delete_from::sale_list) {
    if (const uint32_t at = gst::find_bill(s, kind, series, num, docs)) {
      bm.go(at);
      header = bm.scatter();
    }
  } else if (!bm.eof()) {
    // From the form, the number comes from the row billmst stands on and replaces the one passed
    // in.
    header = bm.scatter();
    num = whole(bm.get("im_num"));
  }
  if (!delete_allowed(s, msg, header)) return stay();
  const std::string vr = from == delete_from::bill_form && header.count("IM_VR")
                             ? base::alltrim(header["IM_VR"].text())
                             : std::string(kind);
  // Kind V, series A and number 12 read "VA-12"; with a blank series, "V -12".
  const std::string named = vr + base::padr(series, 1) + "-" + std::to_string(num);
  if (!msg.ask("Are You Sure to Erase Invoice " + named)) return stay();

  // Looked up again by key: another user may have deleted it meanwhile.
  bm.clear_filter();
  const uint32_t at = gst::find_bill(s, kind, series, num, docs);
  if (!at) {
    msg.box(gst::invoice_not_found, "", runtime::buttons::ok);
    return stay();
  }
  bm.go(at);
  gst::sale_bill b = bill_of(bm.scatter(true), kind, series);
  if (from == delete_from::bill_form) b.shown = shown;
  ctx.doc.addmod = 3;
  post(b, nullptr);

  // The bill one below, else the first of the kind (and series).
  area& r = gst::restrict_bills(s, kind, series, docs);
  // After deleting 5 only number 4 is tried; if that is missing too, the list goes to its first
  // bill, not to 3.
  if (const uint32_t lower = num > 1 ? gst::find_bill(s, kind, series, num - 1, docs) : 0) {
    r.go(lower);
    return num - 1;
  }
  r.go_top();
  return r.eof() ? 0L : whole(r.get("im_num"));
}

gst::range_outcome delete_run(table::session& s, runtime::context& ctx, runtime::messages& msg,
                              std::string_view kind, std::string_view series, long from,
                              long to, const gst::post_fn& post) {
  data::open_if_exists(s, "lock");
  // delete_range calls back with a bill's header, so the date lock is judged per bill.
  return gst::delete_range(s, ctx, msg, kind, series, from, to, post,
                           [&](const table::row& h) { return delete_allowed(s, msg, h); });
}

int bulk_delete(table::session& s, runtime::context& ctx, const bulk_request& r,
                table::filesystem& fs) {
  const gst::doc_tables docs = vat_docs(several_series(s));
  area& bm = data::open(s, "billmst");
  bm.clear_filter();
  int deleted = 0;
  // Each number of the range by its key; one whole posting per bill. The balances
  // and stock the bills touch are recomputed once, after the last.
  ledger::totals_later later(s, ctx, fs);
  for (long n = r.from; n <= r.to; ++n) {
    const uint32_t at = gst::find_bill(s, r.kind, r.series, n, docs);
    // Gaps are passed over and not counted: 10 to 14 without 12 gives 4.
    if (!at) continue;
    bm.go(at);
    // A fresh record per bill keeps what one posting leaves in it out of the next.
    vat_bill v;
    v.sale = bill_of(bm.scatter(true), r.kind, r.series);
    v.stock_rows_stay = !r.with_stock;
    v.totals_later = &later;
    ctx.doc.addmod = 3;
    invpost1(s, ctx, v, nullptr, {}, fs);
    ++deleted;
  }
  later.finish();
  return deleted;
}

std::string bulk_heading(std::string_view kind) {
  if (kind == "V") return "VAT INVOICE";
  if (kind == "R") return "RETAIL INVOICE";
  if (kind == "S") return "SERVICE INVOICE";
  if (kind == "E") return "EXPORT INVOICE";
  if (kind == "C") return "COUNTER SALE";
  return {};
}

}  // namespace vemo::vat
