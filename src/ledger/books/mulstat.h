#pragma once
// `mulstat`, the statement of one account over earlier years of the company
// and the open one, without windows. Each earlier year Y (oldest first) is read
// from its folder <org_code>\<Y>\ (other_year.h: shared, read only, under the
// aliases "ms_actmst" and "ms_vou_trn"), the account found there by town and
// name (tag amtamn) and its whole ledger listed from that year's opening
// balance; then the open year, through the statement's own views
// (bactstat.h), from its opening on org_fdt to `tdt`. Each block keeps its own
// running balance; book-closing legs are lines like any other. The other
// year's tables stay open until the next build or release().
//
// mulstat: date D, dc C(2), desc C(80), dr, cr, netbal N(16,2) (wider than the
// 12 shown, so that an amount above nine digits is held in full), syear C(4),
// type C(2).
#include <string>

#include "base/date.h"
#include "ledger/books/other_year.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* no_last_year = "There is no Last Year i.e. ";
inline constexpr const char* no_last_year_2 = "create of This Company";
inline constexpr const char* account_not_in_year = "Account Not Found Year i.e. ";
inline constexpr const char* same_name_note =
    "This Option Run Properly When Party Name & Town Same For All Year";

struct mulstat_request {
  std::string code, name, town;  // actcd, actnm, actown
  base::date fdt, tdt;           // the open year's range
  int years = 1;                 // "Last No. of Year"
};

// The empty cursor `mulstat` (made when missing, else emptied).
table::area& create_mulstat(table::session& s);

class multi_statement {
 public:
  multi_statement(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                  table::filesystem& fs = table::disk());
  // `mulstat` emptied and filled, at its first row; the messages of missing
  // years and accounts on the way.
  void build(const mulstat_request& q);
  // The other year's tables closed.
  void release() { tables_.close(); }

 private:
  table::session& s_;
  const runtime::context& ctx_;
  runtime::messages& msg_;
  year_tables tables_;
};

}  // namespace vemo::ledger::books
