/*
 * Builds the cursor exrep with one row per live bill of a period, showing its quantity, discounted
 * amount and excise figures. Quantities are summed from billdata first, so that the pass over
 * billmst can look each one up by kind, series and number. Rows are appended without an order, and
 * srn is filled in afterwards along the date and number tag.
 */
#include "salesreports/sale/excise.h"

#include <map>
#include <tuple>

#include "base/decimal.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_number;
using table::area;
using table::value;

table::area& excise_report(table::session& s, const excise_request& r) {
  using key = std::tuple<std::string, std::string, long>;
  std::map<key, decimal> qty;
  {
    frame::line_source src(data::open(s, "billdata"), frame::line_order::by_document);
    // No period is passed here; bills are chosen later by the header's date, and sums for other
    // bills are simply never looked up.
    src.in_period({}, {}, [&](const frame::sale_line& l) { qty[{l.vr, l.sr, l.num}] += l.qty; });
  }
  if (s.find("exrep")) s.close("exrep");
  area& out = s.create_cursor("exrep", data::layout({{"srn", 'N', 5},
                                                     {"bdt", 'D'},
                                                     {"bvr", 'C', 2},
                                                     {"bno", 'N', 5},
                                                     {"bqty", 'N', 10, 3},
                                                     {"bamt", 'N', 10, 2},
                                                     {"exrt", 'N', 5, 2},
                                                     {"examt", 'N', 10, 2},
                                                     {"eduamt", 'N', 10, 2},
                                                     {"shamt", 'N', 10, 2}}));
  out.add_order({"bndt", "DTOS(bdt)+STR(bno,5)", ""});
  out.set_order("");
  {
    area& mst = data::open(s, "billmst");
    table::place_kept kept(mst);
    mst.clear_filter();
    data::set_order(mst, "imvrnum");
    mst.scan([&](area& a) {
      const frame::doc_header h = frame::read_header(a);
      // A header without a date is dropped explicitly, and both ends of the period are included.
      if (frame::cancelled(h) || h.date.empty() || h.date < r.dt || r.dt1 < h.date) return;
      // A kind of zero means all kinds; otherwise the header's kind must equal that single letter.
      if (r.kind && h.vr != std::string(1, r.kind)) return;
      const decimal examt = column_number(a, "im_examt");
      if (r.excise_only && examt.is_zero()) return;
      const auto q = qty.find({h.vr, h.sr, h.num});
      // The amount is the gross less the four bill discounts: 1000 with discounts of 50 and 20
      // gives 930. Excise is not part of it.
      decimal amt = column_number(a, "im_grs_amt");
      for (const char* c : {"im_dis1amt", "im_dis2amt", "im_dis3amt", "im_dis4amt"})
        amt -= column_number(a, c);
      out.append({{"bdt", value(h.date)},
                  {"bvr", value(h.vr + h.sr)},
                  {"bno", value(static_cast<long long>(h.num))},
                  {"bqty", value(q == qty.end() ? decimal() : q->second)},
                  {"bamt", value(amt)},
                  {"exrt", value(column_number(a, "im_exrt"))},
                  {"examt", value(examt)},
                  {"eduamt", value(column_number(a, "im_eduamt"))},
                  {"shamt", value(column_number(a, "im_shamt"))}});
    });
  }
  out.set_order("bndt");
  long long srn = 0;
  // srn is not part of the tag's key, so replacing it does not move the row while the loop steps
  // along the order.
  for (out.go_top(); !out.eof(); out.skip()) out.replace("srn", value(++srn));
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::sale
