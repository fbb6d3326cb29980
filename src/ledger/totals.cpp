#include "ledger/totals.h"

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/upkeep/balupdt.h"
#include "ledger/rows.h"

namespace vemo::ledger {

namespace {

using base::decimal;

table::area& work_list(table::session& s, std::string_view alias) {
  return s.create_cursor(alias, data::layout({{"acode", 'C', 4}}));
}

// Locks row r of a for a sum and its store; the store's own replace releases it.
struct held_row {
  table::area& a;
  uint32_t r;
  held_row(table::area& area, uint32_t recno) : a(area), r(recno) { a.lock_record(r); }
  ~held_row() {
    if (!a.data().exclusive()) a.data().unlock_record(r);
  }
};

}  // namespace

table::area& create_tmpac(table::session& s) { return work_list(s, "tmpac"); }
table::area& create_tmpqac(table::session& s) { return work_list(s, "tmpqac"); }

std::set<std::string> listed_codes(table::area& list) {
  std::set<std::string> out;
  list.set_order("");
  list.scan([&](table::area& r) { out.insert(base::rtrim(r.get("acode").text())); });
  return out;
}

void update_balances(table::session& s, const std::set<std::string>& codes, table::filesystem& fs) {
  table::area& act = open_table(s, "actmst", fs);
  table::area& vou = open_table(s, "vou_trn", fs);
  for (const std::string& code : codes) {
    const uint32_t at = row_of_code(act, "act_code", code);
    if (at == 0) continue;  // legs on an unknown code: nothing is stored
    held_row lock(act, at);
    data::leg_totals t;
    const std::string key = base::padr(code, 4);
    for (uint32_t r : rows_with_prefix(vou, "acdtn", key)) {
      vou.go(r);
      t.add(vou.get("vou_dc").text(), vou.get("vou_amt").number());
    }
    act.go(at);
    const decimal bal = t.closing(act.get("am_obal").number());
    act.replace({{"am_clbal", bal}, {"am_cldc", data::closing_side(bal)}});
  }
  data::set_order(act, "act_code");
  data::set_order(vou, "acdtn");
}

void update_stock(table::session& s, const std::set<std::string>& codes, table::filesystem& fs) {
  table::area& items = open_table(s, "items", fs);
  table::area& mr = open_table(s, "mr_trn", fs);
  bool gluto = false;
  if (table::area* ps = open_table_if_exists(s, "printset", fs); ps && ps->column("gluto") >= 0) {
    ps->go_top();
    gluto = !ps->eof() && ps->get("gluto").text() == "Y";
  }
  const bool has_free = mr.column("mrt_free") >= 0;
  for (const std::string& code : codes) {
    const uint32_t at = row_of_code(items, "item_code", code);
    if (at == 0) continue;
    held_row lock(items, at);
    items.go(at);
    decimal closing = items.get("item_oqty").number(), free;
    for (uint32_t r : rows_with_prefix(mr, "mrticdt", base::padr(code, 4))) {
      mr.go(r);
      const decimal qty = mr.get("mrt_qty").number();
      const decimal f = has_free ? mr.get("mrt_free").number() : decimal();
      if (mr.get("mrt_io").text() == "I") {
        closing += qty;
        free -= f;
      } else {
        closing -= qty;
        free += f;
      }
    }
    items.go(at);
    if (gluto) {
      const decimal pack =
          items.column("item_pack") >= 0 ? items.get("item_pack").number() : decimal();
      closing -= pack.is_zero() ? free : free.div(pack, 3);
    }
    if (items.column("showstk") >= 0 && items.get("showstk").text() == "N") closing = decimal();
    items.replace({{"item_fsale", free}, {"item_cls", closing}});
  }
  data::set_order(items, "item_code");
  data::set_order(mr, "mrticdt");
}

void updtbal(table::session& s, const progress& show, table::filesystem& fs) {
  if (show) show("Balance Update......");
  table::area* list = s.find("tmpac");
  update_balances(s, list ? listed_codes(*list) : std::set<std::string>{}, fs);
  if (list) list->go_top();
  if (show) show("Completed.......");
}

void updtstk(table::session& s, table::filesystem& fs) {
  table::area* list = s.find("tmpqac");
  update_stock(s, list ? listed_codes(*list) : std::set<std::string>{}, fs);
  if (list) list->go_top();
}

}  // namespace vemo::ledger
