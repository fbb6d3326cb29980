/*
 * Gathers one row per voucher from the account legs that vatsetup points to, and writes the edited
 * columns back to the vouchers. collect_transport picks vouchers by listed account, then fills in
 * the party from actmst, and last merges and sorts the caller's rows. save_transport looks the
 * legs up afresh by date, type and number, so these three fields have to stay unchanged between
 * the two calls.
 */
#include "vat/registers/transport.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "base/text.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "vat/registers/form_track.h"
#include "vat/registers/report_parts.h"

namespace vemo::vat {

namespace {

// The tuple holds references into the row, so it must not outlive it; the set in collect_transport
// copies the values into a tuple of its own.
auto key_of(const transport_row& r) { return std::tie(r.day, r.type, r.no); }

bool category(transport_side side, const std::string& group) {
  if (side == transport_side::sale) return group == "SIS" || group == "SHO";
  return group == "PIF" || group == "PIT" || group == "POF" || group == "POT";
}

}  // namespace

size_t collect_transport(table::session& s, transport_side side, base::date from, base::date to,
                         std::vector<transport_row>& rows, table::filesystem& fs) {
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  parts::accounts acts(ledger::open_table(s, "actmst", fs));
  const bool sale = side == transport_side::sale;
  const std::string type = sale ? "Sale" : "Purc", listed = sale ? "C" : "D",
                    party_dc = sale ? "D" : "C";
  std::set<std::tuple<base::date, std::string, long>> have;
  // Seeding the set with the caller's rows leaves them as they stand, edits included, when another
  // period is collected on top.
  for (const transport_row& r : rows) have.insert(key_of(r));
  std::vector<transport_row> added;
  for (const parts::setup_row& r : parts::read_setup(ledger::open_table(s, "vatsetup", fs))) {
    if (r.type != type || !category(side, r.group_code) || r.ac_code.empty()) continue;
    for (const auto& g : parts::legs_in(vou, r.ac_code, from, to)) {
      // For a sale !sale is false, so debit legs are passed over; for a purchase the credit legs
      // are.
      if (g.debit != !sale) continue;
      vou.go(g.recno);
      if (vou.text("vou_acode") != r.ac_code || base::upper(vou.text("vou_dc")) != listed) continue;
      // emplace fails for a voucher already listed, so of two listed lines of 500.00 and 300.00
      // the first one met gives the row its narration and its amount, 500.00.
      if (!have.emplace(g.date, g.type, g.no).second) continue;
      transport_row t;
      t.day = g.date;
      t.type = g.type;
      t.no = g.no;
      t.desc = vou.text("vou_desc");
      t.amt = g.amt;
      t.tpt = vou.text("vou_tpt");
      t.grno = vou.text("vou_grno");
      t.vat36 = vou.text("vou_vat36");
      t.desgd = vou.text("vou_desgd");
      t.qty = vou.number("vou_qty");
      t.supp = vou.text("vou_supp");
      added.push_back(std::move(t));
    }
  }
  for (transport_row& t : added) {
    // A supp without an actmst record keeps its code with a blank name and town; the legs are not
    // searched in that case.
    if (!t.supp.empty()) {
      if (const parts::account* a = acts.find(t.supp)) {
        t.name = a->name;
        t.town = a->town;
      }
      continue;
    }
    for (uint32_t n : voucher_legs(vou, t.day, t.type, t.no)) {
      vou.go(n);
      if (base::upper(vou.text("vou_dc")) != party_dc) continue;
      const std::string code = vou.text("vou_acode");
      const parts::account* a = acts.find(code);
      // No break follows a match, so the last party leg wins when there are several.
      if (!a || (a->type != "1002" && a->type != "1004" && a->type != "0602")) continue;
      t.supp = code;
      t.name = a->name;
      t.town = a->town;
    }
  }
  const size_t n = added.size();
  rows.insert(rows.end(), std::make_move_iterator(added.begin()),
              std::make_move_iterator(added.end()));
  std::stable_sort(rows.begin(), rows.end(), [](const transport_row& a, const transport_row& b) {
    return key_of(a) < key_of(b);
  });
  return n;
}

size_t save_transport(table::session& s, const std::vector<transport_row>& rows,
                      table::filesystem& fs) {
  if (rows.empty()) return 0;
  ledger::posting post(s, fs);
  table::area& vou = post.table("vou_trn");
  ledger::document d;
  d.balances = d.stock = false;
  d.check_accounts = false;
  d.undone = "The transport details were not saved; the vouchers are as they were.";
  d.undone_later =
      "The transport details were not saved; they are undone when this year is opened again.";
  ledger::table_writes w{"vou_trn"};
  for (const transport_row& r : rows)
    for (uint32_t n : voucher_legs(vou, r.day, r.type, r.no))
      w.updates.push_back({n,
                           {{"vou_tpt", table::value(r.tpt)},
                            {"vou_desgd", table::value(r.desgd)},
                            {"vou_grno", table::value(r.grno)},
                            {"vou_qty", r.qty},
                            {"vou_vat36", table::value(r.vat36)}}});
  // Taken before the move, after which w.updates can no longer be counted on.
  const size_t n = w.updates.size();
  d.tables.push_back(std::move(w));
  post.post(d);
  return n;
}

}  // namespace vemo::vat
