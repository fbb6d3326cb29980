/*
 * Recomputes the stored debit, credit and closing figures of the accounts from the voucher lines.
 * A first pass over vou_trn gathers a leg_totals for each trimmed account code in a hash map; a
 * second pass over actmst looks the accounts up there and writes their three fields. The
 * books_hold taken before the first pass lasts until the function returns, so it spans both.
 */
#include "data/upkeep/balupdt.h"

#include <unordered_map>

#include "base/text.h"
#include "data/upkeep/books_hold.h"
#include "table/value.h"

namespace vemo::data {

namespace {

table::area& open_if_needed(table::session& s, std::string_view name, table::filesystem& fs) {
  if (table::area* a = s.find(name)) return *a;
  return use_indexed(s, name, name, false, fs);
}

void order_if_present(table::area& a, std::string_view tag) {
  if (a.find_order(tag)) a.set_order(tag);
}

}  // namespace

std::string closing_side(const base::decimal& balance) {
  return balance.sign() > 0 ? "DR" : balance.sign() < 0 ? "CR" : "";
}

void balupdt(table::session& s, const progress& show, table::filesystem& fs) {
  table::area& act = open_if_needed(s, "actmst", fs);
  table::area& vou = open_if_needed(s, "vou_trn", fs);
  // The sums and the accounts' rows agree: no posting moves a balance between them.
  const books_hold hold(vou);
  s.set_exact(true);

  // One pass over the lines: the totals of each account code.
  std::unordered_map<std::string, leg_totals> sums;
  vou.set_order("");
  const int code = vou.column("vou_acode"), dc = vou.column("vou_dc"), amt = vou.column("vou_amt");
  if (code < 0 || dc < 0 || amt < 0)
    throw table::table_error("Table vou_trn lacks vou_acode, vou_dc or vou_amt");
  vou.scan([&](table::area& r) {
    sums[base::rtrim(r.get(size_t(code)).text())].add(r.get(size_t(dc)).text(),
                                                      r.get(size_t(amt)).number());
  });
  order_if_present(vou, "acdtn");

  order_if_present(act, "act_name");
  act.scan([&](table::area& a) {
    if (show) show("Balance Updation " + a.get("am_name").text());
    leg_totals t;
    // An account without lines keeps the zero totals, so its former figures are overwritten and
    // am_clbal becomes am_obal. With an opening balance of 100, debits of 50 and credits of 30,
    // closing gives 120.
    if (auto it = sums.find(base::rtrim(a.get("am_code").text())); it != sums.end()) t = it->second;
    base::decimal obal = a.get("am_obal").number();
    a.replace({{"am_tdr", t.dr}, {"am_tcr", t.cr}, {"am_clbal", t.closing(obal)}});
  });
  act.go_top();
  if (show) show("Complete Balance Updation .......");
}

}  // namespace vemo::data
