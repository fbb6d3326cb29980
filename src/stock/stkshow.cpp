/*
 * Formats the stock rows of the current voucher as text lines. It builds an index key from the
 * voucher's date, number and type, seeks the first row in mr_trn and walks on while all three
 * still match, looking up each item's name on the way.
 */
#include "stock/stkshow.h"

#include "base/text.h"
#include "data/open.h"

namespace vemo::stock {

using base::padl;
using base::padr;
using base::rtrim;
using table::value;

std::vector<std::string> stock_lines(table::session& s) {
  std::vector<std::string> out;
  table::area& vm = data::open(s, "vou_mst");
  table::area& items = data::open(s, "items");
  table::area& mr = data::open(s, "mr_trn");
  items.clear_filter();
  mr.clear_filter();
  data::set_order(items, "item_code");
  data::set_order(mr, "mrtdtnotp");
  if (vm.eof() || vm.bof()) return out;
  const base::date d = vm.get("vm_date").day();
  const base::decimal no = vm.get("vm_no").number();
  const std::string type = rtrim(vm.get("vm_type").text());
  // Date 20240405, number 12 and type "S" give "20240405    12S ", with the number right-aligned
  // in 6 and the type padded to 2.
  const std::string key = d.ymd() + padl(no.str(0), 6) + padr(type, 2);
  table::exact_scope inexact(s, false);
  if (!mr.seek(value(key))) return out;
  const bool rates = mr.column("mrt_rate") >= 0;  // an early table has none
  for (; !mr.eof() && mr.get("mrt_date").day() == d && mr.get("mrt_num").number() == no &&
         rtrim(mr.get("mrt_type").text()) == type;
       mr.skip()) {
    const std::string code = rtrim(mr.get("mrt_icode").text());
    // A code not found in items still gets its line, with a blank name.
    const std::string name =
        items.seek(value(padr(code, 4))) ? rtrim(items.get("item_desc").text()) : "";
    out.push_back(code + "| " + padr(name, 30) + " | " +
                  padl(mr.get("mrt_qty").number().str(3), 10) + " | " +
                  padl((rates ? mr.get("mrt_rate").number() : base::decimal()).str(2), 10) + " | " +
                  padl(mr.get("mrt_amt").number().str(2), 12));
  }
  return out;
}

}  // namespace vemo::stock
