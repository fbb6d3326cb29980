#pragma once
// Delay in payment, without windows: one account's settlements set against its
// bills first in, first out, the days each came after its bill, and interest at
// a yearly rate on the days beyond the discount days; bills no settlement
// reaches bear interest to the end of the period. The account's legs are one run
// of tag acdtn. On the debit side the bills are debits settled by credits, on
// the credit side the reverse. Interest is on the whole outstanding before each
// late settlement, rounded to whole rupees, over the days of the financial year.
//
// The text "DELAY".<org_prn> is 92 columns without printer codes, 14 heading
// lines, carried and brought forward totals above 55 lines, a form feed at the
// end; with no row it holds the form feed alone.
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

struct delay_options {
  base::date from, to;
  base::decimal rate;      // "Intt.%", a year
  int dday = 0;            // "Disc.Days"
  bool opening = true;     // "Prev.Opening" Yes
  bool credit = false;     // "Intt.On" "Credit Amt" (else "Debit Amt.")
  long year_days = 365;    // the days of the financial year
};

// A row of the report in the order written: a bill (its amount) or a settlement
// (the amount settled, and its days when it reached a bill).
struct delay_row {
  base::date date;
  std::string desc;  // the narration, cut to 30
  bool bill = false;
  base::decimal amt, ramt;
  bool dated = false;  // a settlement set against a bill
  long days = 0;
  // The interest pass: the running balance, the late days and the interest.
  base::decimal balance;
  long late = 0;
  base::decimal intt;
};

// The days of the financial year that holds `d`: 31 March less 1 April, plus one.
long year_days(const base::date& d);

// The rows of account `code` with opening `obal` (debit positive) over vou_trn.
std::vector<delay_row> delay_rows(table::area& vou_trn, std::string_view code,
                                  const base::decimal& obal, const delay_options& o);

// The account as the heading shows it (as stored).
struct delay_account {
  std::string sub, name, town;
};

// The report's text.
std::string delay_text(const runtime::context& ctx, const delay_account& a,
                       const delay_options& o, const std::vector<delay_row>& rows);

// The program delay: the rows of actmst's account `code`, the text written to
// "DELAY".<org_prn> in the report folder; returns its path. The options' year
// basis is taken from org_fdt.
std::filesystem::path delay_report(table::session& s, const runtime::context& ctx,
                                   std::string_view code, delay_options o);

}  // namespace vemo::ledger::books
