/*
 * Reads a counter's memos for listing and finding, using the row lookups of memos.h. build_list
 * puts the table's cursor back afterwards, while find_memo moves it on purpose so that the caller
 * can show the memo.
 */
#include "orders/counter/ctrlist.h"

#include "orders/counter/memos.h"

namespace vemo::orders::counter {

memo_list build_list(table::area& bm, const std::string& kind, base::date from, base::date to) {
  memo_list out;
  const uint32_t keep = bm.recno();
  for (uint32_t r : memo_rows(bm, kind)) {
    bm.go(r);
    const base::date day = bm.day("im_date");
    // Both ends of the period are included.
    if (day < from || to < day) continue;
    list_row x;
    // Numbered after the date test, so serials have no gaps where memos were skipped.
    x.sn = static_cast<long>(out.rows.size()) + 1;
    x.sr = kind;
    x.cnum = static_cast<long>(bm.number("im_num").to_ll());
    x.cdate = day;
    x.cgrsamt = bm.number("im_grs_amt");
    x.cdiscamt = bm.number("im_dis1amt");
    x.ctxbamt = bm.number("im_txb_amt");
    x.ctaxamt = bm.number("im_taxamt");
    // A table without the schg_amt column lists a surcharge of 0.
    x.cschg = bm.column("schg_amt") >= 0 ? bm.number("schg_amt") : base::decimal();
    x.cnetamt = bm.number("im_net_amt");
    out.total.cgrsamt += x.cgrsamt;
    out.total.cdiscamt += x.cdiscamt;
    out.total.ctxbamt += x.ctxbamt;
    out.total.ctaxamt += x.ctaxamt;
    out.total.cschg += x.cschg;
    out.total.cnetamt += x.cnetamt;
    out.rows.push_back(std::move(x));
  }
  // The saved position may not be a real row, for instance in an empty table, so it is checked
  // before going back.
  if (keep >= 1 && keep <= bm.reccount()) bm.go(keep);
  return out;
}

base::date list_date(base::date box, base::date today, base::date year_end) {
  if (!box.empty()) return box;
  return proposed_date(today, year_end);
}

find_result find_memo(table::area& bm, const std::string& kind, long num) {
  find_result out;
  if (num <= 0) return out;
  if (uint32_t r = memo_row(bm, kind, num)) {
    bm.go(r);
    out.found = true;
    out.num = num;
    return out;
  }
  out.not_found = true;
  out.num = last_memo(bm, kind);
  if (uint32_t r = memo_row(bm, kind, out.num)) bm.go(r);
  return out;
}

}  // namespace vemo::orders::counter
