#pragma once
// The interest chart's figures, without windows: for each account of a nature
// (0200 capital, 0501 deposits; tag act_type, in name order) the interest of the
// year to the chart date by day-products on its running balance, or, in book
// mode, the interest and TDS already in its legs; then the TDS with its
// surcharge and cess. Each account's legs are one run of tag acdtn; a leg
// narrated "INTT"/"INTEREST" (else "TDS"/"T.D.S.") is marked and never moves the
// balance. The opening counts as a credit whatever its side. Each period's
// interest, the TDS, the surcharge and the cess are rounded to whole rupees.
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

struct chart_options {
  base::date dt;           // "As On"
  base::decimal intr;      // the common rate; 0: each account's am_intt
  bool tds = false;        // "TDS DED"
  base::decimal tdsr, serrt, edrt;
  bool pick = false;       // "Pick Book Intt/TDS"
  int cd = 1;              // 1 capital, 2 depositors
  base::date first;        // org_fdt, where the interest year starts
  long tot_days = 365;     // org_fdt through 31 March of the year
};

// A row of the chart cursor tmp.
struct chart_row {
  std::string code, name;  // name cut to 35
  base::decimal op_amt, add_amt, int_p, int_amt, total, pay_amt, tds_amt, bal_amt, ser_amt,
      edu_amt;
};

// The kinds' nature codes.
inline constexpr const char* capital_nature = "0200";
inline constexpr const char* deposit_nature = "0501";

// The days from org_fdt through 31 March of the second year of org_fy.
long chart_days(const runtime::year_vars& y);

// An interest leg ("INTT", "INTEREST"), else a TDS leg ("TDS", "T.D.S.").
enum class leg_mark { none, interest, tds };
leg_mark mark_of(std::string_view desc);

// The row of one account (code, name, am_obal, am_intt) over vou_trn.
chart_row chart_account(table::area& vou_trn, std::string_view code, std::string_view name,
                        const base::decimal& obal, const base::decimal& own_rate,
                        const chart_options& o);

// The rows of the kind's accounts whose opening, additions or payments are not
// all 0, in name order. actmst and vou_trn are opened shared when not open.
std::vector<chart_row> chart_rows(table::session& s, const chart_options& o);

// The chart's text "INTCHART".<org_prn>: 136 columns, condensed, the printer codes
// empty on the screen, 8 heading lines, carried and brought forward totals above
// 58 lines; a form feed ends it when org_ptr is not "L". No heading without rows.
std::string chart_text(const runtime::context& ctx, const chart_options& o,
                       const std::vector<chart_row>& rows, bool screen);
// The text written to the report folder; returns its path.
std::filesystem::path write_chart(const runtime::context& ctx, const chart_options& o,
                                  const std::vector<chart_row>& rows, bool screen);

}  // namespace vemo::ledger::books
