/*
 * Rebuilds the stock totals of all items in one pass over the item table. For each item it locks
 * the record, sums the item's rows through each_item_row, works out the balance and writes the
 * results before moving on.
 */
#include "stock/stkupdt.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "ledger/document.h"
#include "stock/rows.h"
#include "table/record_hold.h"

namespace vemo::stock {

using base::decimal;
using table::area;
using table::value;

namespace {

decimal number(const area& a, int col) {
  if (col < 0) return {};
  value v = a.get(static_cast<size_t>(col));
  return v.type() == value::kind::number ? v.number() : decimal();
}

std::string text(const area& a, int col) {
  if (col < 0) return {};
  value v = a.get(static_cast<size_t>(col));
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}

}  // namespace

void stkupdt(table::session& s, runtime::messages& msg) {
  msg.notice(stock_wait);
  // The areas are opened after this call, because one taken earlier would be closed by it.
  s.close_all();
  const bool gluto = data::setting(s, "printset", "gluto") == "Y";
  area& items = data::open(s, "items");
  area& mr = data::open(s, "mr_trn");
  data::set_order(mr, "mrticdt");
  items.clear_filter();
  mr.clear_filter();
  data::set_order(items, "item_desc");

  // A column the table lacks has a negative place here, which number() and text() read as zero and
  // blank.
  const int code_c = items.column("item_code"), oqty_c = items.column("item_oqty"),
            pack_c = items.column("item_pack"), show_c = items.column("showstk");

  items.scan([&](area& it) {
    // The sums and the store under the item's record lock, as updtstk does.
    const uint32_t at = it.recno();
    const table::record_hold held(it, at);
    const std::string code = text(it, code_c);
    decimal received, issued, free, added, sold;
    each_item_row(mr, code, by::date, [&](const stock_row& r) {
      if (r.sptag == "NO") return;
      const ledger::item_move m = ledger::stock_move(r.type, r.vr, base::upper(r.io) == "I", r.qty);
      added += m.add;
      sold += m.sale;
      // The direction is folded to upper case here, so "i" counts as inward too, which
      // stock_row::inward() would not accept.
      if (base::upper(r.io) == "I") {
        received += r.qty;
      } else {
        issued += r.qty;
        free += r.free;
      }
    });
    it.go(at);
    // Opening 10, received 5 and issued 3 give 12; with gluto on, 4 free in packs of 2 take off 2
    // more, leaving 10.
    decimal balance = number(it, oqty_c) + received - issued;
    if (gluto) balance -= free_in_packs(free, number(it, pack_c));
    table::changes c;
    auto put = [&](const char* name, const decimal& v) {
      if (it.column(name) >= 0) c.emplace_back(name, value(v));
    };
    if (text(it, show_c) == "N") {
      // The opening quantity is overwritten as well, so a later run with showstk changed starts
      // this item from 0.
      for (const char* n : {"item_add", "item_sale", "item_fsale", "item_cls", "item_oqty"})
        put(n, decimal());
    } else {
      put("item_add", added);
      put("item_sale", sold);
      put("item_fsale", free);
      put("item_cls", balance);
    }
    if (!c.empty()) it.replace(c);
  });
  msg.notice(stock_done);
}

}  // namespace vemo::stock
