#include "data/upkeep/renumber.h"

#include <set>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "data/upkeep/books_hold.h"
#include "data/upkeep/text_list.h"

namespace vemo::data {

void renumber(table::session& s, const progress& show, table::filesystem& fs) {
  s.close_all();
  if (show) show("Please Wait for Re-Numbering of Vouchers.....");
  table::area& vt = use_indexed(s, "vou_trn", "vou_trn", false, fs);
  const books_hold hold(vt);
  table::area& vm = use_indexed(s, "vou_mst", "vou_mst", false, fs);
  if (vm.find_order("vmdtypno")) vm.set_order("vmdtypno");
  if (vt.find_order("vouno")) vt.set_order("vouno");

  // The headers the lines need, in the lines' order.
  using key = std::tuple<base::date, std::string, base::decimal>;
  std::vector<key> needed;
  std::set<key> seen;
  vt.scan([&](table::area& r) {
    base::decimal no = r.get("vou_no").number();
    if (no.is_zero() || r.get("vou_amt").number().is_zero()) {
      r.delete_row();
      return;
    }
    std::string type = r.get("vou_type").text();
    if (type == "JV" && r.get("vou_tct").text() != "T") r.replace("vou_tct", table::value("T"));
    key k{r.get("vou_date").day(), type, no};
    if (seen.insert(k).second) needed.push_back(std::move(k));
  });

  // A live header the lines need is kept (the first of a key); the missing ones are
  // appended before any other goes, so that a run stopped half way never leaves a
  // voucher without its header. The stale and doubled headers go last.
  std::set<key> kept;
  std::vector<uint32_t> stale;
  vm.set_order("");
  vm.scan([&](table::area& r) {
    key k{r.get("vm_date").day(), r.get("vm_type").text(), r.get("vm_no").number()};
    if (seen.count(k) && kept.insert(k).second) return;
    stale.push_back(r.recno());
  });
  for (const auto& [day, type, no] : needed) {
    if (show) show("Re-Numbering " + day.dmy() + " " + str_n(no, 6));
    if (!kept.count({day, type, no}))
      vm.append({{"vm_date", day}, {"vm_type", table::value(type)}, {"vm_no", no}});
  }
  for (uint32_t r : stale) {
    vm.go(r);
    vm.delete_row();
  }
  if (vm.find_order("vmdtypno")) vm.set_order("vmdtypno");
  if (show) show("Completed.....");
}

}  // namespace vemo::data
