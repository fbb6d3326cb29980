#pragma once
// The interest ledger, without windows: one account's legs over a period with the
// running balance after each, the days it stood and the interest on it at a
// yearly rate, on the voucher dates (tag acdtn) or on the bank's clearing dates
// (tag accldtn; a leg never cleared counts nowhere). The opening is am_obal and
// the legs before From on the same basis. Interest = -(balance x rate x days) /
// (days of the year x 100) in whole rupees: a credit balance earns, a debit one
// pays. The days of the rows total To - From + 1.
//
// The text "INTTLGR".<org_prn>: 108 columns, its printer codes always written,
// a page break after every 50th row of a page with the totals so far.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::ledger::books {

struct inttlgr_options {
  base::date from, to;
  base::decimal rate;
  bool cleared = false;  // "Bank Clear Date", else "Voucher Date"
  long year_days = 365;  // of org_fy, 365 or 366
};

// A row of the ledger; the opening row's credit is negative.
struct inttlgr_row {
  base::date date;
  std::string narr;  // cut to 50
  base::decimal debit, credit, balance;
  long days = 0;
  base::decimal interest;
};

// The days of the year of org_fy ("2024-2025"): 31 March of its second year less
// 1 April of its first, plus one; of org_fdt's year when org_fy has no year.
long interest_year_days(const runtime::year_vars& y);

// The rows of account `code` with opening `obal` (debit positive).
std::vector<inttlgr_row> inttlgr_rows(table::area& vou_trn, std::string_view code,
                                      const base::decimal& obal, const inttlgr_options& o);

// The report's text for the account `name`.
std::string inttlgr_text(std::string_view name, const inttlgr_options& o,
                         const std::vector<inttlgr_row>& rows);

// The program printx for actmst's account `code`: the text written to
// "INTTLGR".<org_prn> in the report folder; returns its path. The year basis
// is taken from org_fy.
std::filesystem::path printx(table::session& s, const runtime::context& ctx, std::string_view code,
                             inttlgr_options o);

}  // namespace vemo::ledger::books
