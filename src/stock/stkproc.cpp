/*
 * Recomputes stored stock figures for the item codes listed in a cursor. stkproc copies the codes
 * out, has store_running_totals write the two running sums of one item, and calls the ledger's
 * update_stock only where that item was found.
 */
#include "stock/stkproc.h"

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "ledger/totals.h"
#include "stock/rows.h"
#include "table/record_hold.h"

namespace vemo::stock {

using table::value;

table::area& create_tmpcode(table::session& s) {
  return s.create_cursor("tmpcode", data::layout({{"code", 'C', 4}}));
}

bool store_running_totals(table::session& s, const std::string& code, table::filesystem& fs) {
  table::area& items = ledger::open_table(s, "items", fs);
  table::area& mr = ledger::open_table(s, "mr_trn", fs);
  const uint32_t at = ledger::row_of_code(items, "item_code", code);
  if (at == 0) return false;
  // Held from before the rows are summed until the store is done, so the sums written belong to
  // one locked pass.
  const table::record_hold held(items, at);
  const row_sums sums = item_sums(mr, code);
  // Stands on the item's row again, as the replace needs it to be current.
  items.go(at);
  const table::changes c =
      ledger::known(items, {{"item_add", value(sums.add)}, {"item_sale", value(sums.sale)}});
  if (!c.empty()) items.replace(c);
  return true;
}

void stkproc(table::session& s, table::filesystem& fs) {
  table::area* list = s.find("tmpcode");
  if (!list) return;
  list->set_order("");
  std::vector<std::string> codes;
  list->scan([&](table::area& r) { codes.push_back(base::alltrim(r.get("code").text())); });
  for (const std::string& code : codes) {
    if (code.empty()) continue;
    if (store_running_totals(s, code, fs)) ledger::update_stock(s, {code}, fs);
  }
  data::set_order(ledger::open_table(s, "items", fs), "item_code");
  data::set_order(ledger::open_table(s, "mr_trn", fs), "mrticdt");
  list->go_bottom();
  // On an empty list go_bottom already leaves the end of file, and no skip is made.
  if (!list->eof()) list->skip(1);
}

}  // namespace vemo::stock
