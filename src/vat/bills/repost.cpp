/*
 * Rebuilds the sale vouchers and stock rows of a date range from the stored bills. repost collects
 * the old rows to remove, builds new ones bill by bill through the posting code of each kind of
 * bill, and hands removals and additions to the ledger as one document. A bill that cannot be
 * posted is noted and the loop goes on, but one such bill is enough to throw before anything is
 * posted. repost_check separately lists bills whose party is not found, and unmatch_cursor puts
 * that list in a cursor.
 */
#include "vat/bills/repost.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "base/text.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/sales/post_rows.h"
#include "gst/sales/sale_posting.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "ledger/voucher.h"
#include "vat/bills/bill.h"
#include "vat/bills/invinfo2.h"
#include "vat/bills/invpost1.h"
#include "vat/bills/invpost2.h"
#include "vat/simplesale/sale.h"

namespace vemo::vat {

namespace {

using base::alltrim;
using base::date;
using base::decimal;
using gst::detail::out_voucher;
using gst::detail::rebuilt_bill;
using table::area;
using table::changes;
using table::value;

constexpr const char* repost_undone = "The repost was not done; the books are as they were before.";
constexpr const char* repost_undone_later =
    "The repost was not done; it is undone when this year is opened again.";

// Not trimmed, unlike text_of, and a missing column reads as one space. Bill and lines both go
// through here, so they still compare equal in tables without a series column.
std::string series_of(const area& a, const char* col) {
  return a.column(col) < 0 ? std::string(" ") : a.get(col).text();
}

std::string text_of(const area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : alltrim(a.get(col).text());
}

// Reads the current row of billmst, so the caller must have gone to the bill first.
unmatched_bill listed(const area& bm) {
  return {bm.get("im_date").day(), text_of(bm, "im_vr"), bm.get("im_num").number().to_ll(),
          text_of(bm, "im_pty"), text_of(bm, "im_ptytin"), text_of(bm, "im_ptytown")};
}

// The billmst rows dated in the range, not deleted, in stored order.
std::vector<uint32_t> bills_between(area& bm, date from, date to) {
  std::vector<uint32_t> out;
  for (uint32_t r = 1; r <= bm.reccount(); ++r) {
    bm.go(r);
    if (bm.deleted()) continue;
    const date d = bm.get("im_date").day();
    // Both ends of the range are included.
    if (!(d < from) && !(to < d)) out.push_back(r);
  }
  return out;
}

// The parties by trimmed TIN (the first row of each) and by trimmed name + TIN.
struct party_index {
  std::map<std::string, std::string> by_tin, by_name;

  explicit party_index(area& act) {
    for (uint32_t r = 1; r <= act.reccount(); ++r) {
      act.go(r);
      if (act.deleted()) continue;
      const std::string code = text_of(act, "am_code"), tin = text_of(act, "am_tin");
      // emplace keeps an entry that is already there, which is what makes the first party with a
      // TIN win.
      if (!tin.empty()) by_tin.emplace(tin, code);
      by_name.emplace(text_of(act, "am_name") + tin, code);
    }
  }
  // The party code of the bill at bm's row; empty when none is found.
  std::string of(const area& bm) const {
    const std::string tin = text_of(bm, "im_ptytin");
    // A bill with a TIN is looked up by TIN alone and does not fall back to the name. One without
    // a TIN is looked up by its bare name, while a party with a TIN is filed under name and TIN
    // together.
    const auto& m = tin.empty() ? by_name : by_tin;
    const auto it = m.find(tin.empty() ? text_of(bm, "im_pty") + tin : tin);
    return it == m.end() ? std::string() : it->second;
  }
};

// What a stock row moves an item's sale by: out positive, in negative.
decimal sold(const std::string& io, const decimal& qty, const decimal& free) {
  // 5 with 1 free gives 6 going out and -6 for "I". A kind other than "I" counts as out.
  return io == "I" ? decimal() - (qty + free) : qty + free;
}

std::string row_date_key(area& a, const char* tag, const char* date_col, const char* type_col,
                         date d) {
  // The order named by `tag` must begin with the date and then the type. The callers still test
  // the type on each row they get.
  return ledger::key_prefix(a, tag, {{date_col, value(d)}, {type_col, value("SL")}});
}

// The stored figures of a bill (multi-tax way) as the multi-tax calculation has
// them: recomputed per rate from the lines when the sale type has no sale
// account, with the bill's own surcharge rate; the round-off by round_inv.
struct multi_figures {
  invinfo2_record calc;
  bool recomputed = false;
};

multi_figures multi_tax_figures(table::session& s, const runtime::context& ctx,
                                const vat_bill& bill, const std::vector<table::row>& lines,
                                const table::row& sale_type) {
  using gst::post::number;
  multi_figures out;
  invinfo2_record& r = out.calc;
  const table::row& h = bill.sale.header;
  const invinfo_settings set = invinfo_settings_of(s, gst::post::text(h, "IM_SLTYPE"));
  // With a sale account on the sale type the stored figures are taken as they are, and invcalc1
  // derives the rest from them. Without one, the lines decide, as below.
  if (!alltrim(gst::post::text(sale_type, "SALE_AC")).empty()) {
    r.txbamt = number(h, "IM_TXB_AMT");
    r.taxamt = number(h, "IM_TAXAMT");
    r.schgamt = number(h, "SCHG_AMT");
    r.packamt = number(h, "IM_PACKING");
    r.postamt = number(h, "IM_POSTAGE");
    r.focamt = number(h, "IM_FRTAMT");
    invcalc1(set, r);
    return out;
  }
  // The stored lines are laid out as a bill being entered would have them, since open_invinfo2
  // reads its lines from a cursor.
  area& tmp = s.create_cursor("tmprpbil", data::layout({{"id_tax", 'N', 5, 2},
                                                        {"id_qty", 'N', 10, 3},
                                                        {"id_free", 'N', 10, 3},
                                                        {"id_amt", 'N', 12, 2}}));
  for (const table::row& l : lines)
    tmp.append({{"id_tax", value(number(l, "ID_TAX"))},
                {"id_qty", value(number(l, "ID_QTY"))},
                {"id_free", value(number(l, "ID_FREE"))},
                {"id_amt", value(number(l, "ID_AMT"))}});
  invinfo2_opening o = open_invinfo2(s, ctx.company.org_tin, bill, tmp);  // bm on the bill
  s.close("tmprpbil");
  r = o.record;
  // Packing and surcharge rate come from the stored header. They must be set before invcalc1,
  // which works out the round-off and net amount from the record.
  r.packamt = number(h, "IM_PACKING");
  r.schg = number(h, "SCHG_PER");
  // Only the tax that bears the surcharge counts: a base of 125.00 at 10 % gives 12.50, rounded to
  // the decimals of the taxes.
  r.schgamt = base::round((r.schg_base * r.schg).div(100, 12), r.dcm);
  invcalc1(o.settings, r);
  out.recomputed = true;
  return out;
}

}  // namespace

std::vector<unmatched_bill> repost_check(table::session& s, date from, date to,
                                         table::filesystem& fs) {
  area& bm = ledger::open_table(s, "billmst", fs);
  area& act = ledger::open_table(s, "actmst", fs);
  table::place_kept keep_bm(bm), keep_act(act);
  const party_index parties(act);
  std::vector<std::pair<std::string, uint32_t>> order;
  table::order& tag = ledger::tag_of(bm, "imvrnumdt");
  for (uint32_t r : bills_between(bm, from, to)) {
    bm.go(r);
    // The tag's key gives the list its order. The record number beside it separates equal keys and
    // leads back to the row.
    order.emplace_back(tag.key_any(bm), r);
  }
  std::sort(order.begin(), order.end());
  std::vector<unmatched_bill> out;
  for (const auto& [key, r] : order) {
    bm.go(r);
    const bool cash_party = text_of(bm, "im_bc") == "C" && text_of(bm, "im_ccode") == "0001";
    // A cash bill on account 0001 without a TIN has no party to look for, so it is not reported.
    if (text_of(bm, "im_ptytin").empty() && cash_party) continue;
    if (parties.of(bm).empty()) out.push_back(listed(bm));
  }
  return out;
}

table::area& unmatch_cursor(table::session& s, const std::vector<unmatched_bill>& bills) {
  area& tmp = s.create_cursor("tmp", data::layout({{"date", 'D', 8},
                                                   {"vr", 'C', 1},
                                                   {"bno", 'N', 5},
                                                   {"pty", 'C', 35},
                                                   {"tin", 'C', 12},
                                                   {"town", 'C', 20}}));
  for (const unmatched_bill& b : bills)
    tmp.append({{"date", value(b.date)},
                {"vr", value(b.vr)},
                {"bno", value(b.bno)},
                {"pty", value(b.pty)},
                {"tin", value(b.tin)},
                {"town", value(b.town)}});
  tmp.go_top();
  return tmp;
}

repost_result repost(table::session& s, runtime::context& ctx, const repost_options& o,
                     const repost_progress& wait, table::filesystem& fs) {
  const date fdt = ctx.year.org_fdt, end = ctx.year.org_end;
  // An empty date is refused like one outside the year; the first and last day of the year are
  // allowed.
  for (const date d : {o.from, o.to})
    if (d.empty() || d < fdt || end < d) throw base::failure("Date is Out of Financial Year ");
  if (o.to < o.from) throw base::failure("Invalid Date Range ");
  auto show = [&](const std::string& m) {
    if (wait) wait(m);
  };
  show(repost_wait);

  area& bm = ledger::open_table(s, "billmst", fs);
  area& bd = ledger::open_table(s, "billdata", fs);
  area& vou = ledger::open_table(s, "vou_trn", fs);
  area& mst = ledger::open_table(s, "vou_mst", fs);
  area& mr = ledger::open_table(s, "mr_trn", fs);
  area& act = ledger::open_table(s, "actmst", fs);
  // Without this table there are no sale types, so each bill in the range is refused further down.
  area* inv = ledger::open_table_if_exists(s, "invsetup", fs);
  const bool keeps_stock = alltrim(ctx.company.org_stk) == "Y";
  const bool mul_sr = data::setting(s, "printset", "mul_sr") == "Y";

  ledger::posting p(s, ctx, fs);
  p.hold(bm);
  p.hold(mst);
  p.hold(mr);

  // The sale types by code.
  std::map<std::string, table::row> sale_types;
  if (inv)
    for (uint32_t r = 1; r <= inv->reccount(); ++r) {
      inv->go(r);
      if (!inv->deleted()) sale_types.emplace(text_of(*inv, "sl_code"), inv->scatter());
    }

  // Every sale voucher and sale stock row of the range goes.
  ledger::table_writes legs{"vou_trn"}, heads{"vou_mst"}, stock{"mr_trn"}, bills{"billmst"};
  // The outgoing leg rows go to next_voucher, because they are still in the table while the new
  // numbers are chosen.
  std::set<uint32_t> leaving;
  // Filled from the old rows as well as the new ones, so an account or item that only the old
  // posting touched is passed on too.
  std::set<std::string> accounts, items;
  // The net change per item: old rows are subtracted here and new ones added later. An item sold
  // as 10 before and 12 now ends at 2, an unchanged one at 0.
  std::map<std::string, decimal> item_sale;
  // The keys start with the date, so the range is walked day by day. Rows are only noted here; the
  // removal happens in the final post.
  for (date d = o.from; !(o.to < d); d = d + 1) {
    for (uint32_t r : ledger::rows_with_prefix(vou, "vtdtypno",
                                               row_date_key(vou, "vtdtypno", "vou_date", "vou_type", d))) {
      vou.go(r);
      if (alltrim(vou.get("vou_type").text()) != "SL") continue;
      legs.removes.push_back(r);
      leaving.insert(r);
      accounts.insert(alltrim(vou.get("vou_acode").text()));
    }
    for (uint32_t r : ledger::rows_with_prefix(mst, "vmdtypno",
                                               row_date_key(mst, "vmdtypno", "vm_date", "vm_type", d))) {
      mst.go(r);
      if (alltrim(mst.get("vm_type").text()) == "SL") heads.removes.push_back(r);
    }
    if (keeps_stock)
      for (uint32_t r : ledger::rows_with_prefix(
               mr, "mrtdtno1", row_date_key(mr, "mrtdtno1", "mrt_date", "mrt_type", d))) {
        mr.go(r);
        if (alltrim(mr.get("mrt_type").text()) != "SL") continue;
        stock.removes.push_back(r);
        const std::string code = alltrim(mr.get("mrt_icode").text());
        items.insert(code);
        item_sale[code] -= sold(text_of(mr, "mrt_io"), mr.get("mrt_qty").number(),
                                mr.column("mrt_free") < 0 ? decimal() : mr.get("mrt_free").number());
      }
  }

  // The bills, in the way's order.
  std::vector<uint32_t> rows = bills_between(bm, o.from, o.to);
  if (o.multi_tax) {
    std::vector<std::tuple<std::string, std::string, long long, uint32_t>> keyed;
    for (uint32_t r : rows) {
      bm.go(r);
      // Without `mul_sr` the series is left blank in the key, so bills of one kind are ordered by
      // number alone. The record number settles ties.
      keyed.emplace_back(bm.get("im_vr").text(), mul_sr ? series_of(bm, "im_sr") : std::string(),
                         bm.get("im_num").number().to_ll(), r);
    }
    std::sort(keyed.begin(), keyed.end());
    rows.clear();
    for (const auto& k : keyed) rows.push_back(std::get<3>(k));
  }
  std::optional<party_index> parties;
  if (o.client_side) parties.emplace(act);

  std::vector<unmatched_bill> refused;
  std::string first_problem, second_line;
  // Keeps the first problem for the message but lists each refused bill, so one run shows them
  // all. billmst must stand on the bill, as listed reads it.
  auto refuse = [&](const std::string& what, const std::string& second) {
    if (first_problem.empty()) first_problem = what, second_line = second;
    refused.push_back(listed(bm));
  };

  ledger::document doc;
  // The next free number of each date. The new vouchers are not in the table yet, so asking
  // next_voucher again for the same date could not take them into account.
  std::map<date, long long> next_no;
  repost_result result;
  // Counts legs, not vouchers, and is taken before `legs` is moved into the document.
  result.removed = legs.removes.size();
  for (uint32_t r : rows) {
    bm.go(r);
    const std::string kind = alltrim(bm.get("im_vr").text());
    const std::string series = series_of(bm, "im_sr");
    const long long num = bm.get("im_num").number().to_ll();
    const std::string shown = base::padl(std::to_string(num), 5);
    show(o.multi_tax ? "Invoice  " + kind + " " + shown
                     : "Invoice  " + kind + series.substr(0, 1) + " " + shown);
    const std::string bill_name = kind + alltrim(series) + "-" + std::to_string(num);

    const auto type = sale_types.find(text_of(bm, "im_sltype"));
    if (type == sale_types.end()) {
      refuse(repost_no_type + kind + series.substr(0, 1) + " " + shown, repost_not_posted);
      continue;
    }
    vat_bill bill;
    bill.sale.kind = kind;
    bill.sale.series = series;
    bill.sale.addmod = 2;
    bill.sale.header = bm.scatter();
    table::row& h = bill.sale.header;
    const std::string own = text_of(bm, "im_ccode");
    // A bill under the company's own code keeps it. For others the party found replaces the code
    // in the header copy only, not in the billmst row; when none is found the stored code stays.
    if (parties && own != alltrim(ctx.company.org_cc)) {
      const std::string found = parties->of(bm);
      if (!found.empty()) h["IM_CCODE"] = value(found);
    }

    std::vector<table::row> lines;
    const std::string lkey = ledger::key_prefix(
        bd, "idvrnum", {{"id_vr", value(kind)}, {"id_sr", value(series)}, {"id_num", value(num)}});
    for (uint32_t l : ledger::rows_with_prefix(bd, "idvrnum", lkey)) {
      bd.go(l);
      // The series is compared once more on the row itself, untrimmed, so lines of another series
      // that the key let through are left out.
      if (series_of(bd, "id_sr") == series) lines.push_back(bd.scatter());
    }

    // Each bill as its own posting writes it: a simple sale by its posting, an
    // export bill in the single-tax way (its amounts in rupees), the others in
    // the way chosen.
    const bool simple = text_of(bm, "im_sltype") == simplesale::sale_type;
    rebuilt_bill built;
    try {
      if (simple) {
        built = simplesale::stored_rows(s, ctx, bill.sale, lines, fs);
      } else if (o.multi_tax && kind != "E") {
        // open_invinfo2, called inside, needs billmst on this bill.
        bm.go(r);
        const multi_figures f = multi_tax_figures(s, ctx, bill, lines, type->second);
        // The header copy has to carry the new figures before the rows are built from it.
        h["IM_TXB_AMT"] = value(f.calc.txbamt);
        h["IM_TAXAMT"] = value(f.calc.taxamt);
        h["SCHG_AMT"] = value(f.calc.schgamt);
        h["IM_RO"] = value(f.calc.roff);
        h["IM_NET_AMT"] = value(f.calc.netamt);
        built = invpost2_rows(s, ctx, bill, f.calc, lines, fs);
        // Only figures that differ are written back to the bill. The surcharge is compared only
        // when it was recomputed, since otherwise it came from this same header.
        changes back;
        if (bm.column("im_ro") >= 0 && bm.get("im_ro").number() != f.calc.roff)
          back.emplace_back("im_ro", value(f.calc.roff));
        if (f.recomputed && bm.column("schg_amt") >= 0 &&
            bm.get("schg_amt").number() != f.calc.schgamt)
          back.emplace_back("schg_amt", value(f.calc.schgamt));
        if (!back.empty()) bills.updates.emplace_back(r, std::move(back));
      } else {
        built = invpost1_rows(s, ctx, bill, lines, o.ro_in_vat, fs);
      }
    } catch (const base::failure& e) {
      // Building the rows may have moved billmst, and the refusal must list this bill. Only
      // base::failure becomes a refusal; other exceptions end the whole run.
      bm.go(r);
      refuse("Bill " + bill_name + ": " + e.what(), repost_nothing);
      continue;
    }
    bm.go(r);
    // Only the first missing account is named, so a bill lacking two shows the second after the
    // first has been set.
    if (!built.missing.empty()) {
      refuse("Bill " + bill_name + ": no account is set for " + built.missing.front() + ".",
             repost_nothing);
      continue;
    }
    // Each voucher is checked by itself, so two errors that cancel out across a bill's vouchers
    // are still found. A leg not marked "D" counts as credit, and the sums must match exactly.
    bool balanced = true;
    for (const out_voucher& v : built.vouchers) {
      decimal dr, cr;
      for (const changes& l : v.legs)
        (gst::post::get(l, "vou_dc").text() == "D" ? dr : cr) +=
            gst::post::get(l, "vou_amt").number();
      if (dr != cr) {
        refuse("Bill " + bill_name + ": its voucher does not balance (debit " + dr.str(2) +
                   ", credit " + cr.str(2) + ").",
               repost_nothing);
        balanced = false;
        break;
      }
    }
    if (!balanced) continue;

    // Numbered after the other vouchers of the date, in posting order.
    const date day = bm.get("im_date").day();
    auto at = next_no.find(day);
    if (at == next_no.end()) at = next_no.emplace(day, p.next_voucher(day, leaving)).first;
    long long first = 0;
    for (const out_voucher& v : built.vouchers) {
      long long& n = at->second;
      // The closing number is reserved and is stepped over. With 7 free, a bill of two vouchers
      // takes 7 and 8, and the next bill of that date starts at 9.
      if (n == ledger::closing_number) ++n;
      if (!first) first = n;
      ledger::voucher out;
      out.key = {day, "SL", n};
      out.legs = v.legs;
      out.header = v.header;
      out.running_totals = false;
      doc.vouchers.push_back(std::move(out));
      ++n;
    }
    accounts.insert(built.accounts.begin(), built.accounts.end());
    if (keeps_stock) {
      std::string main_nart;
      for (changes& row : built.stock) {
        // A row with an amount is a main row; rows without one belong to the main row before them
        // and take its `mrt_nart`, so the order of built.stock matters.
        const bool main = std::any_of(row.begin(), row.end(),
                                      [](const auto& c) { return c.first == "mrt_amt"; });
        decimal q = gst::post::get(row, "mrt_qty").number();
        if (main) {
          main_nart = gst::post::get(row, "mrt_nart").text();
          // A negative sale is stored as goods coming in: -3 becomes "I" with 3, which sold() then
          // counts as -3 when nothing is free.
          if (q < decimal()) {
            q = base::abs(q);
            gst::post::put(row, "mrt_io", value("I"));
            gst::post::put(row, "mrt_qty", value(q));
          }
        } else {
          gst::post::put(row, "mrt_nart", value(main_nart));
        }
        // The stock rows carry the number of the bill's first voucher, even when it has several.
        gst::post::put(row, "mrt_num", value(first));
        const std::string code = alltrim(gst::post::get(row, "mrt_icode").text());
        // The free quantity may be absent from the row and then counts as 0.
        const value fr = gst::post::get(row, "mrt_free");
        items.insert(code);
        item_sale[code] += sold(gst::post::get(row, "mrt_io").text(), q,
                                fr.type() == value::kind::number ? fr.number() : decimal());
        stock.appends.push_back(ledger::known(mr, row));
      }
    }
    // Reached only by bills that passed all the checks above.
    ++result.bills;
  }
  // Must stay ahead of p.post: the old rows of the whole range are marked for removal, so posting
  // without the refused bills would leave those with no vouchers.
  if (!refused.empty()) throw repost_refused(first_problem, second_line, std::move(refused));

  result.vouchers = doc.vouchers.size();
  doc.undone = repost_undone;
  doc.undone_later = repost_undone_later;
  doc.check_accounts = false;  // every leg's account was checked above, by its source
  for (const auto& [code, q] : item_sale)
    if (!q.is_zero() && !code.empty()) doc.item_moves[code].sale += q;
  // Bill updates, stock, legs and headers travel in the same document as the new vouchers. The
  // local lists are empty after these moves.
  doc.tables.push_back(std::move(bills));
  doc.tables.push_back(std::move(stock));
  doc.tables.push_back(std::move(legs));
  doc.tables.push_back(std::move(heads));
  // Legs or stock rows with a blank code put an empty entry in the sets, which names no account or
  // item.
  accounts.erase("");
  items.erase("");
  doc.accounts = std::move(accounts);
  if (keeps_stock) doc.items = std::move(items);
  p.post(doc);
  show(repost_done);
  return result;
}

}  // namespace vemo::vat
