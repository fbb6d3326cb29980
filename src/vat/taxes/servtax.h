#pragma once
// Service tax on freight. The rates kept in setup (emp_rt, ser_rt, edu_rt,
// sh_rt); the freight report `serrep` of a period, "SERREP.<org_prn>" through
// the text report frame: the period's freight entries marked "Y" (one a voucher
// and distinct particulars, as the transport report has them) month by month,
// date by date or party by party, each with its exempted share, the taxable
// rest, the service tax and the two cesses on it (each rounded to two
// decimals), group totals, the grand total and, when asked, the four quarters;
// and the chart `serrep1`: each ser_tax row with the net amount over the open
// year of its account and of its service tax, cess and education accounts.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat::taxes {

struct service_rates {
  base::decimal emp, ser, edu, sh;  // percentages
};
// The rates of setup's first row; zero where a column or the row is missing.
service_rates read_rates(table::session& s, table::filesystem& fs = table::disk());
// The rates into setup's first row (the columns it has), in one posting.
void store_rates(table::session& s, const service_rates& r, table::filesystem& fs = table::disk());

struct serrep_request {
  base::date fdt, tdt;
  int choice = 1;  // 1 "Month Wise", 2 "Date Wise", 3 "Party Wise"
  int psf = 1;     // 1 screen, 2 printer
  std::string qtrl = "Y";
};
inline constexpr int serrep_width = 113;

struct service_line {
  base::date day;
  std::string party, tpt;
  base::decimal frt, exempt, taxable, tax, edu, sh;
};
// The period's entries marked "Y" with a freight, by date, number and type.
std::vector<service_line> service_lines(table::session& s, base::date fdt, base::date tdt,
                                        const service_rates& r,
                                        table::filesystem& fs = table::disk());

// The report's text (the rates read from setup), without writing it.
std::string serrep_text(table::session& s, const runtime::context& ctx, const serrep_request& q,
                        table::filesystem& fs = table::disk());
// Writes the report and returns its file.
std::string serrep(table::session& s, const runtime::context& ctx, const serrep_request& q,
                   table::filesystem& fs = table::disk());

// The chart's cursor `tmpser`, one row per ser_tax row in record order: acode,
// aname, amount, then for sr (service tax), sc (cess) and ed (education) the
// code, name, rate and net amount (debits less credits, org_fdt to org_end).
table::area& serrep1_rows(table::session& s, const runtime::context& ctx,
                          table::filesystem& fs = table::disk());

}  // namespace vemo::vat::taxes
