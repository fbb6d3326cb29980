#pragma once
// The voucher books (books.h) with what the statement's direct entry, pass book
// and pending bills read besides: vou_trn with the clearing, closing and
// statement tags, the period locks, the standard narrations and the bill-wise
// allocations, and the company's year 2024-2025.
#include <string>

#include "books.h"
#include "data/open.h"
#include "ledger/totals.h"

namespace vemo::testing {

inline std::vector<book_table> direct_book_tables() {
  std::vector<book_table> ts = voucher_book_tables();
  for (book_table& t : ts) {
    if (t.name == "vou_trn") {
      t.tags.insert(t.tags.end(), {"vtsprno", "accldtn"});
    }
    if (t.name == "actmst") {
      t.tags.insert(t.tags.end(), {"act_name", "amtamn"});
    }
  }
  ts.push_back({"lock", {}, {}});
  ts.push_back({"stdnar", {}, {"sn_code"}});
  ts.push_back({"rec_det", {}, {"rpcdt"}});
  return ts;
}

struct direct_books : books_folder {
  explicit direct_books(const std::string& prefix) : books_folder(prefix) {
    tables(direct_book_tables());
    ctx.company.org_code = "ABC";
    ctx.company.org_stk = "N";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.year.org_tdt = base::date(2024, 6, 30);
    ctx.user.org_new = "Y";
  }
  // The account's stored closing balance (updtbal's am_clbal).
  static decimal closing(table::session& s, const char* code) {
    table::area& act = data::open(s, "actmst");
    data::set_order(act, "act_code");
    return act.seek(value(code)) ? act.get("am_clbal").number() : decimal();
  }
};

}  // namespace vemo::testing
