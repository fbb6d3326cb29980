/*
 * Reads stored simple sale bills back for the print and the bill list, and writes only to the work
 * cursors. For a print, print_values finds the billmst row, lays the party's and the company's
 * values over it and refills tmpsale. For the list, fill_list copies the kind's bills into
 * tmpsale1 and marks those without a voucher, and not_posted then turns the marked rows into text.
 * not_posted therefore needs an earlier fill_list, and finds marks only when that call was for all
 * parties.
 */
#include "vat/simplesale/saleprn.h"

#include <set>

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/print/print_data.h"
#include "gst/sales/post_rows.h"
#include "ledger/rows.h"
#include "orders/store/docstore.h"
#include "vat/simplesale/sale.h"

namespace vemo::vat::simplesale {

namespace {

using base::alltrim;
using base::decimal;
using table::area;
using table::value;

std::string text(const table::row& r, const char* c) { return gst::post::text(r, c); }

// Looks up the bill by kind, blank series and number along imvrnum, and returns its record number,
// or 0 when there is none. The series is tested again on each row found, so a bill with the same
// number in a named series is not taken. Moves the billmst cursor.
uint32_t bill_row(table::session& s, std::string_view kind, long num) {
  area& bm = data::open(s, "billmst");
  const std::string key = ledger::key_prefix(bm, "imvrnum",
                                             {{"im_vr", value(std::string(kind))},
                                              {"im_sr", value(" ")},
                                              {"im_num", value(static_cast<long long>(num))}});
  for (uint32_t r : ledger::rows_with_prefix(bm, "imvrnum", key)) {
    bm.go(r);
    if (bm.column("im_sr") < 0 || alltrim(bm.get("im_sr").text()).empty()) return r;
  }
  return 0;
}

// Tells whether an "SL" voucher of blank series exists for the bill. vou_bno is looked up as text,
// so the number is first brought to its normalized form. Moves the cursor of `vou`.
bool has_voucher(area& vou, std::string_view kind, const decimal& num) {
  const std::string key = ledger::key_prefix(vou, "sbillno",
                                             {{"vou_type", value("SL")},
                                              {"vou_abc", value(std::string(kind))},
                                              {"vou_sr", value(" ")},
                                              {"vou_bno", value(num.normalized().str())}});
  for (uint32_t r : ledger::rows_with_prefix(vou, "sbillno", key)) {
    vou.go(r);
    if (vou.column("vou_sr") < 0 || alltrim(vou.get("vou_sr").text()).empty()) return true;
  }
  return false;
}

}  // namespace

std::optional<table::row> print_values(table::session& s, const runtime::context& ctx,
                                       std::string_view kind, long num) {
  // A number of 0 or less is never looked up; it gives nullopt just like a missing bill.
  const uint32_t at = num > 0 ? bill_row(s, kind, num) : 0;
  if (!at) return std::nullopt;
  area& bm = data::open(s, "billmst");
  bm.go(at);
  table::row v = bm.scatter(true);
  area* act = data::open_if_exists(s, "actmst");
  const std::string code = alltrim(text(v, "IM_CCODE"));
  table::row am;
  if (act) {
    table::place_kept kept(*act);
    if (const uint32_t r = code.empty() ? 0 : ledger::row_of_code(*act, "act_code", code)) {
      act->go(r);
      am = act->scatter();
    }
    // Gives every actmst column without a value an empty text, so the print still finds the AM_
    // names when the bill has no code or its account is gone.
    for (const table::field& f : act->layout().fields())
      if (!am.count(base::upper(f.name))) am[base::upper(f.name)] = value(std::string());
  }
  // The cash account stands for many buyers, so the name and address typed on the bill replace the
  // account's own. This has to come after the fill above, which would otherwise leave the
  // account's values in place.
  if (!code.empty() && code == alltrim(ctx.company.org_cc)) {
    am["AM_NAME"] = value(text(v, "IM_PTY"));
    am["AM_ADD1"] = value(text(v, "IM_PTYAD1"));
    am["AM_ADD2"] = value(text(v, "IM_PTYAD2"));
    am["AM_TOWN"] = value(text(v, "IM_PTYTOWN"));
  }
  // Party values win over a bill value of the same name, and the company's values are added after
  // both.
  for (auto& [k, x] : am) v[k] = x;
  gst::company_values(ctx, v);
  v["RUPEES"] = value(common::conv(gst::post::number(v, "IM_NET_AMT")));
  area& tmp = data::open(s, "tmpsale");
  tmp.set_order("");
  load_lines(s, kind, num, tmp);
  return v;
}

std::string pdf_name(std::string_view kind, long num) {
  return "inv-" + std::string(kind) + "-" + std::to_string(num) + ".pdf";
}

std::string whatsapp_prefix(std::string_view kind, long num) {
  return "INV-" + std::string(kind) + std::to_string(num);
}

// Both ends are included: 2 to 4 gives 2, 3, 4, while 3 to 2 never enters the loop and gives an
// empty list.
std::vector<int> copies(int from, int to) {
  std::vector<int> out;
  for (int c = from; c <= to; ++c) out.push_back(c);
  return out;
}

table::area& create_tmpsale1(table::session& s) {
  area& c = s.create_cursor("tmpsale1", data::layout({{"bno", 'N', 6},
                                                      {"bc", 'C', 1},
                                                      {"chlno", 'C', 35},
                                                      {"date", 'D', 8},
                                                      {"pcode", 'C', 4},
                                                      {"pname", 'C', 40},
                                                      {"amt", 'N', 10, 2},
                                                      {"adv", 'N', 10, 2},
                                                      {"net", 'N', 10, 2},
                                                      {"postact", 'C', 1}}));
  c.add_order({"bno", "bno"});
  return c;
}

list_totals fill_list(table::session& s, const runtime::context& ctx, std::string_view kind,
                      base::date from, base::date to, std::string_view party) {
  // An existing tmpsale1 is reused; its filter is cleared and its rows dropped, so nothing of the
  // previous list remains.
  area& out = s.find("tmpsale1") ? s.select("tmpsale1") : create_tmpsale1(s);
  out.clear_filter();
  out.zap();
  area& bm = bills(s, kind);
  // vou_trn is opened only for the list of all parties. With a party given the pointer stays null,
  // and each bill counts as posted below without a lookup.
  area* vou = party.empty() ? &data::open(s, "vou_trn") : nullptr;
  list_totals t;
  const std::string who = alltrim(party);
  table::place_kept kept(bm);
  for (bm.go_top(); !bm.eof(); bm.skip()) {
    const base::date d = bm.day("im_date");
    // Both dates belong to the period: a bill dated exactly `from` or `to` is listed.
    if (d < from || d > to) continue;
    if (!who.empty() && alltrim(bm.text("im_ccode")) != who) continue;
    const table::row h = bm.scatter();
    const decimal num = bm.number("im_num");
    const bool posted = !vou || has_voucher(*vou, kind, num);
    out.append({{"bno", value(num)},
                {"bc", value(bm.text("im_bc"))},
                {"chlno", value(bm.text("im_vehicle"))},
                {"date", value(d)},
                {"pcode", value(bm.text("im_ccode"))},
                {"pname", value(party_name(s, ctx, h))},
                {"amt", value(bm.number("im_txb_amt"))},
                {"adv", value(bm.number("im_frtamt"))},
                {"net", value(bm.number("im_net_amt"))},
                {"postact", value(posted ? " " : "N")}});
    // The totals add the stored billmst figures, not the values read back from the narrower list
    // columns.
    t.amt += bm.number("im_txb_amt");
    t.adv += bm.number("im_frtamt");
    t.net += bm.number("im_net_amt");
  }
  return t;
}

std::vector<std::string> not_posted(table::session& s) {
  std::vector<std::string> out;
  area& c = s.select("tmpsale1");
  table::place_kept kept(c);
  c.scan([&](area& r) {
    if (r.text("postact") != "N") return;
    // Bill number 57 is padded to "   57" and a net of 1250.5 is written as "1250.50"
    // right-aligned in 12 places, so the lines stand in columns.
    out.push_back("BNO " + base::padl(r.number("bno").normalized().str(), 5) + "|" +
                  r.day("date").dmy() + "|" + base::padr(alltrim(r.text("pname")), 40) + " | " +
                  base::padl(base::round(r.number("net"), 2).str(2), 12));
  });
  return out;
}

std::vector<std::string> drivers(table::session& s) {
  std::set<std::string> names;
  area& bm = data::open(s, "billmst");
  table::place_kept kept(bm);
  // Goes by record number through bills of every kind, so deleted rows have to be skipped by hand.
  // The set does the sorting and drops repeats; names that differ only in letter case stay
  // separate.
  for (uint32_t r = 1; r <= bm.reccount(); ++r) {
    bm.go(r);
    if (bm.deleted()) continue;
    const std::string n = alltrim(bm.text("im_vehicle"));
    if (!n.empty()) names.insert(n);
  }
  return {names.begin(), names.end()};
}

}  // namespace vemo::vat::simplesale
