/*
 * Supplies the books that the final-accounts tests run on. final_book extends the common book with
 * the index tags, the setup and bsheet tables and the dates of the year; a test then opens a
 * session, fills actmst and vou_trn with rows built by acct and vleg, and copies year() into its
 * run before calling the code under test. The sign of a balance carries its side throughout: debit
 * is positive and credit negative.
 */
#pragma once
// The books of the final-accounts tests: the voucher tables with the work columns
// of the accounts, setup and bsheet, in the year 2024-2025.
#include <ostream>
#include <string>
#include <vector>

#include "../books.h"
#include "ledger/finals/trad.h"

namespace vemo::base {
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of decimal;
// failed comparisons then show the number as text.
inline void PrintTo(const decimal& d, std::ostream* os) { *os << d.str(); }
}  // namespace vemo::base

namespace vemo::testing {

inline std::vector<book_table> final_book_tables() {
  std::vector<book_table> ts = voucher_book_tables();
  // Taken by reference, since a copy would lose the added tags.
  for (book_table& t : ts) {
    if (t.name == "actmst") {
      t.tags.push_back("act_type");
      t.tags.push_back("am_type");
    }
    if (t.name == "vou_trn") {
      t.tags.push_back("vtsprno");
    }
  }
  ts.push_back({"setup", {}, {}});
  return ts;
}

inline std::vector<data::column> bsheet_columns() {
  std::vector<data::column> c = {{"bstk", 'N', 12, 2}, {"bgp", 'N', 5, 2}};
  // One-letter columns, for answers such as "Y" and "N".
  for (const char* n :
       {"pdep", "pinttc", "pinttd", "capsh", "trad", "lastfig", "capshin", "depshin", "divpf",
        "drlst", "crlst", "paylst", "clubsale", "clubpur", "unsec", "inc_exp"})
    c.push_back({n, 'C', 1});
  c.push_back({"excise", 'N', 12, 2});
  c.push_back({"pvt_yn", 'C', 1});
  c.push_back({"share_cap", 'N', 12, 2});
  c.push_back({"share_nar", 'C', 35});
  c.push_back({"pf_res", 'C', 1});
  return c;
}

struct final_book : book {
  explicit final_book(const std::string& prefix) : book(prefix) {
    tables(final_book_tables());
    book_settings(book::year, "printset", {{"gluto", value("N")}});
    own_table("bsheet", bsheet_columns());
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
  }
  ledger::finals::year_dates year() const {
    return {ctx.year.org_fdt, ctx.year.org_end, ctx.year.org_fy};
  }
};

// An account of a nature; more columns in `more`.
inline changes acct(const char* code, const char* name, const char* type, const char* obal,
                    changes more = {}) {
  // am_dc follows from the sign of obal: "-50000.00" gives "C", while "0" and positive amounts
  // give "D".
  changes c = {{"am_code", value(code)},
               {"am_name", value(name)},
               {"am_type", value(type)},
               {"am_obal", decimal::parse(obal)},
               {"am_dc", value(decimal::parse(obal) < decimal() ? "C" : "D")}};
  for (auto& m : more) c.push_back(m);
  return c;
}

// A voucher leg written as it stands.
inline changes vleg(const char* code, const char* dc, const char* amt, base::date day,
                    const char* desc = "", const char* sptag = "", long long no = 1) {
  // Legs share voucher number 1 unless told otherwise, and nothing here checks that debits equal
  // credits.
  return {{"vou_date", day},          {"vou_type", value("JV")},   {"vou_no", no},
          {"vou_acode", value(code)}, {"vou_dc", value(dc)},       {"vou_amt", decimal::parse(amt)},
          {"vou_desc", value(desc)},  {"vou_sptag", value(sptag)}, {"vou_tct", value("T")}};
}

}  // namespace vemo::testing
