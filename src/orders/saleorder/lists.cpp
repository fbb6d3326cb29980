/*
 * Builds the request for a list of sale orders, with the dates such a list can span, and leads
 * from a row of the finished list back to its order. Both the period and the request are limited
 * to `order_kind`, and go_order leaves `somst` standing on the order found.
 */
#include "orders/saleorder/lists.h"

#include "data/open.h"
#include "ledger/rows.h"
#include "orders/saleorder/store.h"

namespace vemo::orders::saleorder {

std::pair<base::date, base::date> order_period(table::area& somst) {
  const auto rows = ledger::rows_with_prefix(somst, "imvrnum", order_kind);
  // Without orders both dates are blank.
  if (rows.empty()) return {};
  const uint32_t at = somst.eof() ? 0 : somst.recno();
  // The period runs between the dates of the first and last orders in tag order; dates in between
  // are not compared.
  somst.go(rows.front());
  const base::date from = somst.day("im_date");
  somst.go(rows.back());
  const base::date to = somst.day("im_date");
  if (at) somst.go(at);
  return {from, to};
}

gst::list_request order_list(const base::date& from, const base::date& to, gst::list_option option,
                             const std::string& sltype, bool detail, bool ascending,
                             const std::string& party) {
  gst::list_request r;
  // assign(), not =: a false -Wrestrict of GCC 12
  r.kind.assign(1, order_kind[0]);
  r.series.assign(1, ' ');
  r.from = from;
  r.to = to;
  r.option = option;
  r.sltype = sltype;
  r.detail = detail;
  r.lowest_first = ascending;
  r.party = party;
  r.headers = "somst";
  r.lines = "sodata";
  r.vat_figures = true;
  return r;
}

bool go_order(table::session& s, const table::area& salelst) {
  // The row is tested before its number is read, since not every list row need be a bill.
  if (!gst::bill_row(salelst)) return false;
  table::area& sm = data::open(s, "somst");
  const uint32_t r = row_of(sm, static_cast<long>(salelst.get("num").number().to_ll()));
  // Row 0 means that no order has this number.
  if (!r) return false;
  sm.go(r);
  return true;
}

}  // namespace vemo::orders::saleorder
