/*
 * Turns an entered or deleted bill into a posting of header, lines and voucher. save and remove
 * fill a gst::sale_bill, whose addmod is 1 to add, 2 to change and 3 to delete, and run it through
 * simple_posting, which overrides steps of the shared sale posting. Their own refusals are thrown
 * as base::failure before the posting starts. The other functions serve the form with totals,
 * numbers, names and the view of billmst.
 */
#include "vat/simplesale/sale.h"

#include <string>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/sales/bills.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/sale_posting.h"
#include "ledger/rows.h"
#include "orders/store/docstore.h"
#include "vat/bills/bill.h"
#include "vat/bills/invpost1.h"

namespace vemo::vat::simplesale {

namespace {

using base::alltrim;
using base::decimal;
using table::area;
using table::changes;
using table::value;

// The simple sale's posting: the sale bill's rows (header, lines, the "SL"
// voucher) with the header and legs of its own and no stock rows. A stored bill
// that had stock rows (a retail invoice of the bill form) loses them, its item
// totals and its challan marks.
class simple_posting : public gst::detail::sale_posting {
 public:
  simple_posting(table::session& s, runtime::context& ctx, gst::sale_bill& bill, table::area* lines,
                 table::filesystem& fs)
      : sale_posting(s, ctx, bill, lines, hooks_none(), fs) {
    zero_net_refusal_ = zero_net_message;
    delete_needs_right_ = true;
    writes_stock_ = false;
    audited_ = false;
  }

 protected:
  // The key fields are set from the posting's own number, series and kind, whatever the entry had
  // put there.
  void header_values() override {
    h_["IM_NUM"] = value(num_);
    h_["IM_SR"] = value(series_);
    h_["IM_VR"] = value(kind_);
    h_["IM_OK"] = value(" ");
  }
  void consignee_and_party(changes&) override {}
  std::string printed_number(const changes&) override { return {}; }
  bool stored_moved_stock() const override { return !old_stock_.empty(); }
  bool export_bill() const override { return false; }
  std::string key_text() const override { return kind_ + "-" + std::to_string(num_); }
  void further_vouchers() override {}

  // One voucher: the net is debited to the party, and goods, cartage and round-off are credited.
  // It balances because the net is the sum of the three: 161.00 against 150.65, 10.00 and 0.35.
  void sale_legs() override {
    vouchers_.emplace_back();
    gst::detail::out_voucher& v = vouchers_.front();
    const std::string nar = key_form();
    // The sign picks the side, so a round-off of -0.40 becomes a debit.
    auto credit = [](const decimal& x) { return x > decimal(0) ? "C" : "D"; };
    auto debit = [](const decimal& x) { return x < decimal(0) ? "C" : "D"; };
    const decimal net = hn("IM_NET_AMT"), goods = hn("IM_TXB_AMT"), cart = hn("IM_FRTAMT"),
                  ro = hn("IM_RO");
    // A cash memo debits the company's cash account instead of the party.
    leg(v, cash_memo() ? ctx_.company.org_cc : ht("IM_CCODE"), debit(net), net, nar,
        cash_memo() ? "the cash account of the company" : "the party of the bill");
    leg(v, st("sale_ac"), credit(goods), goods, nar, "the sale account of the sale type RTF");
    // Cartage and round-off get a leg only when they are not zero, so their accounts matter only
    // to bills that have such amounts.
    if (!cart.is_zero())
      leg(v, st("d_code"), credit(cart), cart, nar, "the cartage account of the sale type RTF");
    if (!ro.is_zero())
      leg(v, st("r_code"), credit(ro), ro, nar, "the round-off account of the sale type RTF");
  }

 private:
  // A static object, so the reference given to the base class stays valid throughout the posting.
  static const gst::post_hooks& hooks_none() {
    static const gst::post_hooks none{};
    return none;
  }
};

// Goes by record number and tests for deletion itself. It then returns to the old record, because
// the sale form leaves invsetup on the shown bill's sale type for printing.
bool has_sale_type(table::session& s, table::filesystem& fs) {
  area* inv = ledger::open_table_if_exists(s, "invsetup", fs);
  if (!inv) return false;
  const uint32_t keep = inv->recno();
  bool found = false;
  for (uint32_t r = 1; r <= inv->reccount() && !found; ++r) {
    inv->go(r);
    found = !inv->deleted() && alltrim(inv->get("sl_code").text()) == sale_type;
  }
  if (keep >= 1 && keep <= inv->reccount()) inv->go(keep);
  return found;
}

void run_posting(table::session& s, runtime::context& ctx, gst::sale_bill& b, area* lines,
                 table::filesystem& fs) {
  simple_posting(s, ctx, b, lines, fs).run();
}

// A bill to be deleted needs only its kind, number and shown state; no lines or amounts are filled
// in.
gst::sale_bill stored_bill(std::string_view kind, int mode, long num,
                           const ledger::shown_row& shown) {
  gst::sale_bill b;
  b.kind = std::string(kind);
  b.addmod = mode;
  b.shown = shown;
  b.header["IM_VR"] = value(std::string(kind));
  b.header["IM_NUM"] = value(static_cast<long long>(num));
  return b;
}

}  // namespace

figures figures_of(table::area& lines, const decimal& cartage) {
  figures f;
  // The grid works on this same cursor, so its place is kept through the scan.
  table::place_kept kept(lines);
  lines.scan([&](area& l) {
    f.qty += l.number("id_qty");
    f.goods += l.number("id_amt");
  });
  f.cartage = cartage;
  // Only the goods are rounded, not the cartage. Goods 150.40 and cartage 10.50 give a net of
  // 160.50 and a round-off of -0.40.
  f.net = base::round(f.goods, 0) + cartage;
  f.ro = f.net - (f.goods + cartage);
  return f;
}

table::area& bills(table::session& s, std::string_view kind) {
  area& bm = data::open(s, "billmst");
  // The record is noted before order and filter change and is gone back to afterwards, so the
  // caller's bill is kept. A number outside the table is left alone.
  const uint32_t at = bm.recno();
  data::set_order(bm, "imvrnum");
  // The filter outlives this call, so it holds its own copy of the kind.
  const std::string k(kind);
  bm.set_filter([k](const area& r) { return r.text("im_vr") == k; });
  if (at >= 1 && at <= bm.reccount()) bm.go(at);
  return bm;
}

void load_lines(table::session& s, std::string_view kind, long num, table::area& lines) {
  orders::store::load_document(s, "billdata", kind, num, lines);
  lines.go_top();
}

std::string party_name(table::session& s, const runtime::context& ctx, const table::row& head) {
  const std::string code = alltrim(gst::post::text(head, "IM_CCODE"));
  // All cash bills share one account code, so the buyer's name comes from the bill itself; for
  // other codes it comes from actmst, and is empty if the code is not there.
  if (!code.empty() && code == alltrim(ctx.company.org_cc))
    return alltrim(gst::post::text(head, "IM_PTY"));
  area* act = data::open_if_exists(s, "actmst");
  if (!act || code.empty()) return {};
  table::place_kept kept(*act);
  const uint32_t r = ledger::row_of_code(*act, "act_code", code);
  if (!r) return {};
  act->go(r);
  return alltrim(act->text("am_name"));
}

long next_number(table::session& s, std::string_view kind) {
  return gst::next_number(s, kind, " ", false, vat_docs(false));
}

bool bill_exists(table::session& s, std::string_view kind, long num) {
  area& bm = data::open(s, "billmst");
  table::place_kept kept(bm);
  const std::string key = ledger::key_prefix(bm, "imvrnum",
                                             {{"im_vr", value(std::string(kind))},
                                              {"im_sr", value(" ")},
                                              {"im_num", value(static_cast<long long>(num))}});
  for (uint32_t r : ledger::rows_with_prefix(bm, "imvrnum", key)) {
    bm.go(r);
    // Only a bill with a blank series counts; in a table without that column, any row with the
    // number does.
    if (bm.column("im_sr") < 0 || alltrim(bm.get("im_sr").text()).empty()) return true;
  }
  return false;
}

saved save(table::session& s, runtime::context& ctx, std::string_view kind, entry& e,
           table::area& lines, table::filesystem& fs) {
  const figures f = figures_of(lines, e.cartage);
  // A bill without quantity is not stored: a new one is dropped with nothing written, while a
  // stored one is deleted, if the user has the right to delete.
  if (f.qty.is_zero()) {
    if (e.mode != 2) return saved::nothing;
    if (alltrim(ctx.user.org_indel) == "N") throw base::failure(no_elimination);
    gst::sale_bill b = stored_bill(kind, 3, e.num, e.shown);
    run_posting(s, ctx, b, nullptr, fs);
    return saved::removed;
  }
  // Tested before anything is posted, because the voucher takes its accounts from this sale type.
  if (!has_sale_type(s, fs)) throw base::failure(sale_type_missing);

  gst::sale_bill b;
  b.kind = std::string(kind);
  b.addmod = e.mode;
  if (e.mode == 2) {
    // A changed bill starts from its stored header, so fields this form does not edit keep their
    // values.
    b.header = e.stored;
    b.shown = e.shown;
    // A retail invoice saved here is a tax-free bill.
    for (const char* c : {"IM_TAXAMT", "IM_TAX", "SCHG_AMT", "SCHG_PER"})
      if (b.header.count(c)) b.header[c] = value(decimal());
  }
  auto& h = b.header;
  h["IM_VR"] = value(std::string(kind));
  h["IM_NUM"] = value(static_cast<long long>(e.num));
  h["IM_DATE"] = value(e.date);
  h["IM_CCODE"] = value(e.ccode);
  h["IM_PTY"] = value(e.pty);
  h["IM_VEHICLE"] = value(e.vehicle);
  h["IM_BC"] = value(e.bc);
  h["IM_SLTYPE"] = value(sale_type);
  h["IM_TOTQTY"] = value(f.qty);
  h["IM_GRS_AMT"] = value(f.goods);
  h["IM_TXB_AMT"] = value(f.goods);
  h["IM_FRTAMT"] = value(f.cartage);
  h["IM_NET_AMT"] = value(f.net);
  h["IM_RO"] = value(f.ro);
  h["IM_LABAMT"] = value(e.lastbal);
  b.totals.netamt = f.net;
  run_posting(s, ctx, b, &lines, fs);
  // Read back because the posting sets IM_NUM itself; e.num then tells the caller the number
  // posted.
  e.num = static_cast<long>(gst::post::number(b.header, "IM_NUM").to_ll());
  return saved::bill;
}

// Uses the same posting class as save, so rebuilt rows follow the same rules for header and legs.
gst::detail::rebuilt_bill stored_rows(table::session& s, runtime::context& ctx,
                                      gst::sale_bill& bill, std::vector<table::row> lines,
                                      table::filesystem& fs) {
  return simple_posting(s, ctx, bill, nullptr, fs).rebuild(std::move(lines));
}

void remove(table::session& s, runtime::context& ctx, std::string_view kind, long num,
            const ledger::shown_row& shown, table::filesystem& fs) {
  // The right to delete is tested first, then that the bill exists; either refusal comes before
  // any change.
  if (alltrim(ctx.user.org_indel) == "N") throw base::failure(no_right);
  if (!bill_exists(s, kind, num)) throw base::failure(not_found);
  gst::sale_bill b = stored_bill(kind, 3, num, shown);
  run_posting(s, ctx, b, nullptr, fs);
}

}  // namespace vemo::vat::simplesale
