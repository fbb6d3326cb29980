/*
 * Adapts the proforma tables to the general sales list and finds documents by kind. The period and
 * the request both take their tables from pro_docs and use one blank as the series, the value
 * propost1 stores. go_last relies on the numbering in propost1.
 */
#include "gst/proforma/list.h"

#include "base/text.h"
#include "data/open.h"
#include "gst/proforma/propost1.h"
#include "gst/sales/bills.h"

namespace vemo::gst::proforma {

std::pair<base::date, base::date> pro_period(table::session& s, const std::string& kind) {
  return list_period(s, kind, " ", pro_docs.header);
}

list_request pro_list(const std::string& kind, const base::date& from, const base::date& to,
                      list_option option, const std::string& sltype, bool detail, bool ascending,
                      const std::string& party) {
  list_request r;
  r.kind = base::padr(base::alltrim(kind), 1);
  r.series = " ";
  r.from = from;
  r.to = to;
  r.option = option;
  r.sltype = sltype;
  r.detail = detail;
  r.lowest_first = ascending;
  r.party = party;
  r.headers = pro_docs.header;
  r.lines = pro_docs.lines;
  r.unposted_docs = true;
  return r;
}

long chosen_number(const table::area& salelst) {
  if (salelst.eof() || salelst.get("rowkind").text() == "I") return 0;
  return static_cast<long>(base::round(salelst.get("num").number(), 0).to_ll());
}

long go_last(table::session& s, const std::string& kind) {
  table::area& sr = data::open(s, pro_docs.header);
  // Numbers 3 and 7 make the next number 8, so n is 7; without documents n is 0 and no row is
  // sought.
  const long n = next_pro_number(sr, kind) - 1;
  if (n > 0)
    if (const uint32_t at = pro_row(sr, kind, n)) sr.go(at);
  return n;
}

}  // namespace vemo::gst::proforma
