// A VAT bill, sale return, proforma and simple sale another user saved after
// this user's form showed it, or whose lines alone another user changed: this
// user's save and delete of the copy shown are refused, the other user's
// document stands.
#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "runtime/scripted_messages.h"
#include "simple_books.h"
#include "support/stale_copy.h"
#include "vat/bills/delete.h"
#include "vat/proforma/per_books.h"
#include "vat/salereturns/return_books.h"
#include "vat/salereturns/sale_return.h"
#include "vat/simplesale/sale.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;

// The bill form's display of bill `num` of the kind's tables.
ledger::shown_row shown_bill(table::session& s, runtime::context& ctx, const gst::doc_tables& t,
                             const char* kind, long num) {
  data::open(s, t.header).go(gst::find_bill(s, kind, " ", num, t));
  gst::sale_bill b;
  gst::show_bill(s, ctx, b, t);
  return b.shown;
}

// A modify of a bill or return `d` over the row shown.
template <class doc>
doc modify_over(doc d, const ledger::shown_row& shown) {
  d.sale.addmod = 2;
  d.sale.shown = shown;
  return d;
}

// B's change of the first line of bill `kind` `num` in `lines` alone, leaving the
// header's bytes.
void change_a_line(table::session& s, const char* lines, const char* kind, long num) {
  const std::vector<uint32_t> rows = gst::bill_lines(data::open(s, lines), kind, " ", num);
  ASSERT_FALSE(rows.empty());
  ledger::post_updates(s, {{lines, rows.front(), {{"id_qty", d("9")}}}});
}

// Simple sale R7 of `qty` bags for `amt`, over the row shown when modifying.
simplesale::saved simple_save(table::session& s, runtime::context& ctx,
                              const ledger::shown_row& shown, const char* qty, const char* amt) {
  simplesale::entry e;
  e.num = 7;
  e.date = base::date(2024, 6, 10);
  e.ccode = "0100";
  e.pty = "ABC TRADERS";
  if (shown) {
    e.mode = 2;
    e.shown = shown;
    table::area& bm = data::open(s, "billmst");
    bm.go(shown.row);
    e.stored = bm.scatter();
  }
  table::area& l = gst::create_vat_cursor(s, gst::vat_layout::tax_free);
  l.append({{"id_icode", value("0010")}, {"id_qty", d(qty)}, {"id_amt", d(amt)}});
  return simplesale::save(s, ctx, "R", e, l);
}

// VAT bill V5 of a year of its own (`folder`); with `lines_only` B changes a line alone.
stale_kind bill_kind(const std::string& name, const std::string& folder, bool lines_only) {
  auto bill = std::make_shared<vat_books>(folder);
  const gst::doc_tables bills = vat_docs(false);
  return {name,
          [bill] { return bill->session(); },
          [bill](table::session& s) {
            vat_bill b = vat_sale("V", 5, "40", "40");
            invpost1(s, bill->ctx, b, &vat_lines(s, {{"0010", "4", "0", "40.00"}}));
          },
          [bill, bills](table::session& s) { return shown_bill(s, bill->ctx, bills, "V", 5); },
          [bill, lines_only](table::session& s, const ledger::shown_row& shown, bool theirs) {
            if (lines_only && theirs) return change_a_line(s, "billdata", "V", 5);
            vat_bill b =
                modify_over(vat_sale("V", 5, theirs ? "120" : "50", theirs ? "120" : "50"), shown);
            invpost1(
                s, bill->ctx, b,
                &vat_lines(s, {{"0010", theirs ? "12" : "5", "0", theirs ? "120.00" : "50.00"}}));
          },
          [bill, bills](table::session& s, const ledger::shown_row& shown) {
            data::open(s, "billmst").go(gst::find_bill(s, "V", " ", 5, bills));
            runtime::scripted_messages msg;
            msg.answer(runtime::choice::yes);
            delinv(s, bill->ctx, msg, delete_from::bill_form, "V", " ", 5,
                   delete_posting(s, bill->ctx), shown);
          },
          {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "items"},
          ledger::document_changed,
          lines_only};
}

// VAT sale return S4 of a year of its own; with `lines_only` B changes a line alone.
stale_kind return_kind(const std::string& name, const std::string& folder, bool lines_only) {
  auto ret = std::make_shared<return_books>(folder);
  const gst::doc_tables returns = return_docs();
  return {name,
          [ret] { return ret->session(); },
          [ret](table::session& s) {
            vat_return r = vat_ret("S", 4, "40", "40");
            retpost1(s, ret->ctx, r, &ret_lines(s, {{"0010", "4", "40.00"}}));
          },
          [ret, returns](table::session& s) { return shown_bill(s, ret->ctx, returns, "S", 4); },
          [ret, lines_only](table::session& s, const ledger::shown_row& shown, bool theirs) {
            if (lines_only && theirs) return change_a_line(s, "srdata", "S", 4);
            vat_return r =
                modify_over(vat_ret("S", 4, theirs ? "120" : "50", theirs ? "120" : "50"), shown);
            retpost1(s, ret->ctx, r,
                     &ret_lines(s, {{"0010", theirs ? "12" : "5", theirs ? "120.00" : "50.00"}}));
          },
          [ret](table::session& s, const ledger::shown_row& shown) {
            runtime::scripted_messages msg;
            msg.answer(runtime::choice::yes);
            delinvr(s, ret->ctx, msg, "S", 4, false, shown);
          },
          {"srmst", "srdata", "mr_trn", "vou_trn", "vou_mst", "items"},
          ledger::document_changed,
          lines_only};
}

// Simple sale R7 of a year of its own; with `lines_only` B changes a line alone.
stale_kind simple_kind(const std::string& name, const std::string& folder, bool lines_only) {
  auto simple = std::make_shared<rtf_books>(folder);
  return {name,
          [simple] { return simple->session(); },
          [simple](table::session& s) { simple_save(s, simple->ctx, {}, "4", "40"); },
          [](table::session& s) {
            table::area& bm = data::open(s, "billmst");
            bm.go(gst::find_bill(s, "R", " ", 7));
            return gst::shown_bill(s, bm, "billdata");
          },
          [simple, lines_only](table::session& s, const ledger::shown_row& shown, bool theirs) {
            if (lines_only && theirs) return change_a_line(s, "billdata", "R", 7);
            simple_save(s, simple->ctx, shown, theirs ? "12" : "5", theirs ? "120" : "50");
          },
          [simple](table::session& s, const ledger::shown_row& shown) {
            simplesale::remove(s, simple->ctx, "R", 7, shown);
          },
          {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "items"},
          ledger::document_changed,
          lines_only};
}

TEST(stale_copy, a_save_or_delete_over_another_users_change_is_refused) {
  auto per = std::make_shared<per_books>("stale_vat_per");
  const std::vector<stale_kind> kinds = {
      bill_kind("VAT bill", "stale_vat_bill", false),
      bill_kind("VAT bill, its lines only", "stale_vat_bill_lines", true),
      return_kind("VAT sale return", "stale_vat_ret", false),
      return_kind("VAT sale return, its lines only", "stale_vat_ret_lines", true),
      {"proforma",
       [per] { return per->session(); },
       [per](table::session& s) {
         vat_proforma p = per_doc(3, 1);
         perpost(s, per->ctx, p, &per_lines(s, {{"0012", "4", "25"}}));
       },
       [](table::session& s) { return shown_at(s, "saleret", find_proforma(s, 3)); },
       [per](table::session& s, const ledger::shown_row& shown, bool theirs) {
         vat_proforma p = per_doc(3, 2, "0200", theirs ? "315.00" : "131.25");
         p.shown = shown;
         perpost(s, per->ctx, p, &per_lines(s, {{"0012", theirs ? "12" : "5", "25"}}));
       },
       [per](table::session& s, const ledger::shown_row& shown) {
         vat_proforma p = per_doc(3, 3);
         p.shown = shown;
         perpost(s, per->ctx, p, nullptr);
       },
       {"saleret", "saletrn"}},
      simple_kind("simple sale", "stale_vat_simple", false),
      simple_kind("simple sale, its lines only", "stale_vat_simple_lines", true),
  };
  for (const stale_kind& k : kinds) expect_stale_copy_refused(k);
}

}  // namespace
}  // namespace vemo::vat
