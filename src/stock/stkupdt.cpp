#include "stock/stkupdt.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"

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
  s.close_all();
  const bool gluto = data::setting(s, "printset", "gluto") == "Y";
  area& items = data::open(s, "items");
  area& mr = data::open(s, "mr_trn");
  data::set_order(mr, "mrticdt");
  items.clear_filter();
  mr.clear_filter();
  data::set_order(items, "item_desc");

  const int code_c = items.column("item_code"), oqty_c = items.column("item_oqty"),
            pack_c = items.column("item_pack"), show_c = items.column("showstk");
  const int tag_c = mr.column("mrt_sptag"), io_c = mr.column("mrt_io"),
            qty_c = mr.column("mrt_qty"), free_c = mr.column("mrt_free"),
            icode_c = mr.column("mrt_icode");
  table::order& by_item = *mr.current_order();

  items.scan([&](area& it) {
    const std::string code = base::padr(text(it, code_c), 4);
    decimal received, issued, free;
    if (!base::alltrim(code).empty()) {
      const std::string k = by_item.seek_key(value(code), false);
      const uint32_t rows = mr.reccount();
      for (auto e = by_item.position(k); e && table::order::matches(*e, k); e = by_item.next(*e)) {
        if (e->recno > rows) continue;
        mr.go(e->recno);
        if (mr.deleted() || base::padr(text(mr, icode_c), 4) != code) continue;
        if (text(mr, tag_c) == "NO") continue;
        const decimal q = number(mr, qty_c);
        if (base::upper(text(mr, io_c)) == "I") {
          received += q;
        } else {
          issued += q;
          free += number(mr, free_c);
        }
      }
    }
    decimal balance = number(it, oqty_c) + received - issued;
    if (gluto) {
      const decimal pack = number(it, pack_c);
      balance -= pack.is_zero() ? free : free.div(pack, 3);
    }
    table::changes c;
    auto put = [&](const char* name, const decimal& v) {
      if (it.column(name) >= 0) c.emplace_back(name, value(v));
    };
    if (text(it, show_c) == "N") {
      for (const char* n : {"item_add", "item_sale", "item_fsale", "item_cls", "item_oqty"})
        put(n, decimal());
    } else {
      put("item_add", received);
      put("item_sale", issued);
      put("item_fsale", free);
      put("item_cls", balance);
    }
    if (!c.empty()) it.replace(c);
  });
  msg.notice(stock_done);
}

}  // namespace vemo::stock
