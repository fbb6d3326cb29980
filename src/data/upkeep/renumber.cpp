#include "data/upkeep/renumber.h"

#include <set>
#include <tuple>

#include "base/text.h"
#include "data/upkeep/text_list.h"

namespace vemo::data {

void renumber(table::session& s, const progress& show, table::filesystem& fs) {
  s.close_all();
  if (show) show("Please Wait for Re-Numbering of Vouchers.....");
  table::area& vm = use_indexed(s, "vou_mst", "vou_mst", false, fs);
  vm.set_order("");
  vm.scan([](table::area& r) { r.delete_row(); });
  if (vm.find_order("vmdtypno")) vm.set_order("vmdtypno");

  table::area& vt = use_indexed(s, "vou_trn", "vou_trn", false, fs);
  if (vt.find_order("vouno")) vt.set_order("vouno");
  std::set<std::tuple<base::date, std::string, base::decimal>> headers;
  vt.scan([&](table::area& r) {
    base::decimal no = r.get("vou_no").number();
    if (no.is_zero() || r.get("vou_amt").number().is_zero()) {
      r.delete_row();
      return;
    }
    std::string type = r.get("vou_type").text();
    if (type == "JV" && r.get("vou_tct").text() != "T") r.replace("vou_tct", table::value("T"));
    base::date day = r.get("vou_date").day();
    if (!headers.emplace(day, type, no).second) return;
    if (show) show("Re-Numbering " + day.dmy() + " " + str_n(no, 6));
    vm.append({{"vm_date", day}, {"vm_type", table::value(type)}, {"vm_no", no}});
  });
  if (show) show("Completed.....");
}

}  // namespace vemo::data
