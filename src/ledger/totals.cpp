/*
 * Works out closing balances of accounts and closing stock of items from their legs and stores
 * them in actmst and items. updtbal and updtstk take the codes from a work cursor and pass them to
 * update_balances and update_stock, which can also be called with a set of codes directly. A
 * master row is locked before its legs are summed and stays locked until the result is stored, so
 * two runs cannot overwrite each other with older sums. Codes without a master row are passed
 * over.
 */
#include "ledger/totals.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"
#include "data/balance.h"
#include "data/open.h"
#include "data/row_pass.h"
#include "data/schema/schema.h"
#include "data/upkeep/balupdt.h"
#include "ledger/document.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"
#include "table/store.h"
#include "table/record_hold.h"

namespace vemo::ledger {

namespace {

using base::decimal;
using namespace row_bytes;

// Both work lists have this one column of four characters and differ only in the alias by which
// updtbal and updtstk find them.
table::area& work_list(table::session& s, std::string_view alias) {
  return s.create_cursor(alias, data::layout({{"acode", 'C', 4}}));
}

}  // namespace

table::area& create_tmpac(table::session& s) { return work_list(s, "tmpac"); }
table::area& create_tmpqac(table::session& s) { return work_list(s, "tmpqac"); }

// The set drops codes listed twice and puts them in order, which the locking in update_balances
// relies on. The cursor is left without an order.
std::set<std::string> listed_codes(table::area& list) {
  std::set<std::string> out;
  list.set_order("");
  list.scan([&](table::area& r) { out.insert(base::rtrim(r.get("acode").text())); });
  return out;
}

void update_balances(table::session& s, const std::set<std::string>& codes, table::filesystem& fs,
                     const running_totals& added, totals_mode mode) {
  table::area& act = open_table(s, "actmst", fs);
  table::area& vou = open_table(s, "vou_trn", fs);
  const table::structure& l = vou.layout();
  const letter_test debit(column_of(vou, "vou_dc"), l, 'D');
  const number_reader amt(column_of(vou, "vou_amt"), l);
  // The closing balance is always worked out afresh from the opening and the legs. The turnover
  // columns are either replaced by the leg sums or, outside recompute, raised by `added`: 1000.00
  // with 250.00 added becomes 1250.00. Passing the same `added` a second time would therefore
  // count it twice.
  auto store = [&](const std::string& code, uint32_t at, const data::leg_totals& t) {
    act.go(at);
    const decimal bal = t.closing(act.get("am_obal").number());
    table::changes store{{"am_clbal", bal}, {"am_cldc", data::closing_side(bal)}};
    if (mode == totals_mode::recompute) {
      if (act.column("am_tdr") >= 0) store.emplace_back("am_tdr", t.dr);
      if (act.column("am_tcr") >= 0) store.emplace_back("am_tcr", t.cr);
    } else if (auto more = added.find(code); more != added.end()) {
      store.emplace_back("am_tdr", act.get("am_tdr").number() + more->second.first);
      store.emplace_back("am_tcr", act.get("am_tcr").number() + more->second.second);
    }
    act.replace(store);
  };
  // Codes of most of the accounts (a book closing's journal): every account's row
  // locked first, in code order, then their legs summed in one pass of vou_trn
  // and stored; fewer: each locked, summed by its run of acdtn and stored.
  if (data::one_pass_pays(codes.size(), act.reccount())) {
    std::vector<std::string> known;
    std::vector<uint32_t> rows;
    std::vector<std::unique_ptr<table::record_hold>> locks;
    // Several locks are held at once here, and taking them in the set's order keeps two such runs
    // from each waiting for a row the other holds.
    for (const std::string& code : codes)
      if (const uint32_t at = row_of_code(act, "act_code", code); at != 0) {
        // locks, known and rows grow together, so one index means the same account in all three.
        locks.push_back(std::make_unique<table::record_hold>(act, at));
        known.push_back(code);
        rows.push_back(at);
      }
    const code_slots slots(column_of(vou, "vou_acode"), known);
    using sides = std::vector<std::pair<column_sum, column_sum>>;
    sides sums(slots.size(), {column_sum{amt}, column_sum{amt}});
    // Each part of the pass into sums of its own, added up in part order after.
    std::vector<sides> part_sums;
    // Part 0 adds into sums and part t into part_sums[t - 1], so four parts need three extra sets
    // and no two parts write to the same sum.
    data::rows_in_parts(
        vou, [&](size_t parts) { part_sums = std::vector<sides>(parts - 1, sums); },
        [&](size_t t, uint32_t, std::string_view rec) {
          if (const int k = slots(rec); k >= 0) {
            auto& [dr, cr] = (t == 0 ? sums : part_sums[t - 1])[static_cast<size_t>(k)];
            (debit(rec) ? dr : cr).add(rec);
          }
        });
    for (const sides& part : part_sums)
      for (size_t k = 0; k < sums.size(); ++k) {
        sums[k].first.add(part[k].first);
        sums[k].second.add(part[k].second);
      }
    for (size_t i = 0; i < known.size(); ++i) {
      data::leg_totals t;
      // An account without a slot keeps zero totals, so its closing balance is the opening alone.
      if (const int k = slots.of(i); k >= 0) {
        t.dr = sums[static_cast<size_t>(k)].first.total();
        t.cr = sums[static_cast<size_t>(k)].second.total();
      }
      store(known[i], rows[i], t);
      // Each lock is released as soon as its account is stored, and the accounts still to come
      // stay locked.
      locks[i].reset();
    }
  } else {
    for (const std::string& code : codes) {
      const uint32_t at = row_of_code(act, "act_code", code);
      if (at == 0) continue;  // legs on an unknown code: nothing is stored
      const table::record_hold lock(act, at);
      column_sum dr{amt}, cr{amt};
      // The code is padded to the width of the column; otherwise "12" would also take in the legs
      // of "123".
      prefix_run(vou, "acdtn", base::padr(code, 4)).each([&](uint32_t, std::string_view rec) {
        (debit(rec) ? dr : cr).add(rec);
      });
      data::leg_totals t;
      t.dr = dr.total();
      t.cr = cr.total();
      store(code, at, t);
    }
  }
  // Both tables are left on these tags, whichever way the sums were made.
  data::set_order(act, "act_code");
  data::set_order(vou, "acdtn");
}

// Goes through the items one by one: lock, sum the moves in mr_trn, adjust for free quantity and
// hidden stock, store.
void update_stock(table::session& s, const std::set<std::string>& codes, table::filesystem& fs,
                  totals_mode mode) {
  table::area& items = open_table(s, "items", fs);
  table::area& mr = open_table(s, "mr_trn", fs);
  bool gluto = false;
  // The switch is read from the first row of printset; a missing table or column, or an empty
  // table, leaves it off.
  if (table::area* ps = open_table_if_exists(s, "printset", fs); ps && ps->column("gluto") >= 0) {
    ps->go_top();
    gluto = !ps->eof() && ps->get("gluto").text() == "Y";
  }
  const table::structure& ml = mr.layout();
  const number_reader qty_of(column_of(mr, "mrt_qty"), ml);
  const letter_test received(column_of(mr, "mrt_io"), ml, 'I');
  // Free quantity, type and mrt_vr are optional columns. Without mrt_free the free quantity counts
  // as zero; without the other two, stock_move gets empty texts.
  std::optional<number_reader> free_of;
  if (mr.column("mrt_free") >= 0) free_of.emplace(column_of(mr, "mrt_free"), ml);
  const table::field* type_of = mr.column("mrt_type") >= 0 ? &column_of(mr, "mrt_type") : nullptr;
  const table::field* vr_of = mr.column("mrt_vr") >= 0 ? &column_of(mr, "mrt_vr") : nullptr;
  for (const std::string& code : codes) {
    const uint32_t at = row_of_code(items, "item_code", code);
    if (at == 0) continue;
    const table::record_hold lock(items, at);
    items.go(at);
    const decimal oqty = items.get("item_oqty").number();
    column_sum qty{qty_of};
    std::optional<column_sum> fr;
    if (free_of) fr.emplace(column_sum{*free_of});
    decimal add_qty, sale_qty;
    const bool running = mode == totals_mode::recompute;
    prefix_run(mr, "mrticdt", base::padr(code, 4)).each([&](uint32_t, std::string_view rec) {
      const bool in = received(rec);
      // The flag makes a move count as minus. Receipts raise qty and issues lower it, while for
      // free goods it is the other way round, so fr holds the free quantity issued less that
      // received.
      qty.add(rec, !in);
      if (fr) fr->add(rec, in);
      if (running) {
        const item_move m =
            stock_move(type_of ? text_at(*type_of, rec, ml) : std::string(),
                       vr_of ? text_at(*vr_of, rec, ml) : std::string(), in, qty_of(rec));
        add_qty += m.add;
        sale_qty += m.sale;
      }
    });
    // With an opening of 100, 40 received and 30 issued, this gives 110.
    decimal closing = oqty + qty.total();
    const decimal free = fr ? fr->total() : decimal();
    items.go(at);
    if (gluto) {
      const decimal pack =
          items.column("item_pack") >= 0 ? items.get("item_pack").number() : decimal();
      // A free quantity of 6 with a pack of 12 takes 0.5 from the closing stock, so 110 becomes
      // 109.5. Without a pack size the 6 is taken off whole, which also avoids dividing by zero.
      closing -= pack.is_zero() ? free : free.div(pack, 3);
    }
    // An item with showstk "N" gets zero for closing stock, additions and sales, but item_fsale
    // still holds the real free quantity.
    const bool hidden = items.column("showstk") >= 0 && items.get("showstk").text() == "N";
    if (hidden) closing = decimal();
    table::changes store{{"item_fsale", free}, {"item_cls", closing}};
    if (running) {
      if (items.column("item_add") >= 0)
        store.emplace_back("item_add", hidden ? decimal() : add_qty);
      if (items.column("item_sale") >= 0)
        store.emplace_back("item_sale", hidden ? decimal() : sale_qty);
    }
    items.replace(store);
  }
  data::set_order(items, "item_code");
  data::set_order(mr, "mrticdt");
}

// Without a tmpac cursor the set of codes is empty and no balance is stored. The list itself is
// not emptied, only put back on its first row.
void updtbal(table::session& s, const progress& show, table::filesystem& fs) {
  if (show) show("Balance Update......");
  table::area* list = s.find("tmpac");
  update_balances(s, list ? listed_codes(*list) : std::set<std::string>{}, fs);
  if (list) list->go_top();
  if (show) show("Completed.......");
}

// Works as updtbal does, with the tmpqac list and the items, and without progress messages.
void updtstk(table::session& s, table::filesystem& fs) {
  table::area* list = s.find("tmpqac");
  update_stock(s, list ? listed_codes(*list) : std::set<std::string>{}, fs);
  if (list) list->go_top();
}

}  // namespace vemo::ledger
