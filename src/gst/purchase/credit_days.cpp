/*
 * Prepares salelst for the credit-days report by filtering, ordering and numbering it and then
 * working out each party's overdue days. The chosen basis decides both the sort column and the
 * date the days are counted from. credit_days_closed has to follow, because filter and order stay
 * on salelst until then.
 */
#include "gst/purchase/credit_days.h"

#include "base/text.h"
#include "data/open.h"
#include "gst/purchase/purchase_list.h"
#include "ledger/rows.h"

namespace vemo::gst::purchase {

using table::area;
using table::value;

void credit_days(table::session& s, base::date report_date, credit_basis basis) {
  area& list = s.select("salelst");
  const int bc = list.column("bc");
  list.set_filter([bc](const area& a) { return a.get(size_t(bc)).text() != "C"; });
  const bool by_bill = basis == credit_basis::bill_date;
  order_purchase_list(list, by_bill ? "bdt" : "date");
  area& act = data::open(s, "actmst");
  const char* ref = by_bill ? "bdt" : "date";
  long long tsr = 0;
  for (list.go_top(); !list.eof(); list.skip()) {
    // Numbered before the account is looked up, so rows without a code or account get a number
    // too.
    list.replace("tsr", value(++tsr));
    const std::string code = base::alltrim(list.get("code").text());
    if (code.empty()) continue;
    const uint32_t at = ledger::row_of_code(act, "act_code", code);
    if (!at) continue;
    act.go(at);
    const long long crd = act.column("am_crdays") >= 0 ? act.get("am_crdays").number().to_ll() : 0;
    const base::date d = list.get(ref).day();
    // With 30 credit days, 45 days elapsed give adays 15 and 20 give -10; a missing date counts as
    // 0 elapsed, giving -30.
    const long long tdays = d.empty() || report_date.empty() ? 0 : report_date - d;
    list.replace({{"crd", value(crd)}, {"tdays", value(tdays)}, {"adays", value(tdays - crd)}});
  }
  list.go_top();
}

void credit_days_closed(table::session& s) {
  area& list = s.select("salelst");
  list.clear_filter();
  list.set_order("");
  list.go_top();
}

}  // namespace vemo::gst::purchase
