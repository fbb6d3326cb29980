#pragma once
// The depreciation chart: per fixed asset (nature "0800", by name) as on a date,
// the opening value, the additions of April to September and of October to
// March, the sales, the rate, the depreciation and the written-down value; the
// cursor `depchart` it fills, its column totals and its print.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/finals/trad.h"
#include "platform/report_text.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::finals {

struct chart_switches {
  base::date dt;        // "AS ON"
  bool depr = false;    // "Calc Depr.": as the balance sheet takes it
  bool actdep = false;  // "Pick Actual": the posted "DEPR." credits
  bool post = false;    // "Voucher Post": the provisions not yet posted, as a journal
};

struct chart_row {
  int sn = 0;
  std::string asset, code;
  decimal op, addaf, addbf, asstot, sl, asstot1, dep_rt, depamt, wdv;
  decimal provision, posted;  // the computed depreciation; the "DEPR." credits
};

struct chart_totals {
  decimal op, addbf, addaf, asstot, sl, asstot1, depamt, wdv;
  bool operator==(const chart_totals&) const = default;
};

// The rows of the chart over `b` (its date is the chart's).
std::vector<chart_row> depreciation_chart(final_books& b, const year_dates& y,
                                          const chart_switches& sw);

chart_totals totals_of(const std::vector<chart_row>& rows);
// The totals of the cursor's rows, its place kept.
chart_totals totals_of(table::area& depchart);

// The cursor `depchart`, made empty.
table::area& empty_depchart(table::session& s);
// `depchart` emptied and filled with `rows`, at its first row.
void fill_depchart(table::session& s, const std::vector<chart_row>& rows);

// The chart into the text report frame: a heading, a line per asset, the totals.
void print_chart(platform::text_report& out, const std::string& org_name, const base::date& dt,
                 const std::vector<chart_row>& rows);
// The report file of the chart: "DEPCHART.<org_prn>" in the report folder.
std::string depchart_file(const std::string& org_prn);

}  // namespace vemo::ledger::finals

#include "runtime/context.h"

namespace vemo::ledger::finals {

inline constexpr const char* no_dep_ac = "Depriciation A/c Empty in Parameter Setup Module ";
inline constexpr const char* dep_locked = "This Priod Date is Lock Ask to Administrator";
inline constexpr const char* dep_closed1 = "It Seen You Have Post Book Closed Entry";
inline constexpr const char* dep_closed2 = "First Delete Book Closed Entry Then Add New Voucher";

struct chart_run {
  base::date dt;
  std::vector<chart_row> rows;
  std::string file;               // the report file written for the printer (else empty)
  std::string refused, refused2;  // why the journal was not posted (two lines)
  long long posted_no = 0;        // the journal posted (0: none)
};

// The journal of the provisions not yet posted on `rows`' assets, dated `dt`:
// each such asset credited "DEPR. @ <rate>%", setup.dep_ac debited with their
// sum. Refused (out.refused) without dep_ac, in a locked "JV" period and while
// the book-closing journal exists; nothing to post posts nothing.
void post_depreciation(table::session& s, const runtime::context& ctx, base::date dt,
                       const std::vector<chart_row>& rows, chart_run& out,
                       table::filesystem& fs = table::disk());

// The chart program (`fin_dep`): `depchart` emptied and filled from actmst and vou_trn as on
// sw.dt; with `post` the journal first (the chart then shows it as posted); with
// `printer` the chart is also written to "DEPCHART.<org_prn>".
chart_run run_chart(table::session& s, const runtime::context& ctx, const chart_switches& sw,
                    bool printer, table::filesystem& fs = table::disk());

}  // namespace vemo::ledger::finals
