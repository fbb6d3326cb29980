#pragma once
// TDS on voucher lines: the lines of a period (vou_tdsamt above 0, one run of
// vtdtypno from the period's first day), their deductees, the deduction list
// `tdsrep1` (summary or detail, "TDSREP.<org_prn>" through the text report
// frame), the certificate rows of `form16a`, and the deposit particulars and
// quarter numbers stored through the one document posting. No widgets.
//
// The deductee of a line is its own account when that account's am_tds is "Y",
// else the account of the voucher's first leg (same date, type and number) on
// such an account; blank when there is none.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat::taxes {

struct tds_line {
  uint32_t recno = 0;
  base::date date;
  std::string type, abc, bno;
  long long no = 0;
  std::string acode, deductee;  // codes
  base::decimal tdson, tdsamt, seramt, eduamt;
  std::string bank, branch, challan;
  base::date deposited;
  base::decimal total() const { return tdsamt + seramt + eduamt; }
};

// The TDS lines dated `fdt` to `tdt` (both inclusive) in vtdtypno order;
// vou_trn and actmst opened when not open.
std::vector<tds_line> tds_lines(table::session& s, base::date fdt, base::date tdt,
                                table::filesystem& fs = table::disk());
// Only the record numbers, for the deposit feed's filter.
std::vector<uint32_t> tds_rows(table::session& s, base::date fdt, base::date tdt,
                               table::filesystem& fs = table::disk());

// One deductee's sums.
struct tds_sum {
  std::string code, name;
  base::decimal tdson, tdsamt, seramt, eduamt;
  base::decimal total() const { return tdsamt + seramt + eduamt; }
};
// The sums by deductee, in name order (blank deductees last, as one row).
std::vector<tds_sum> tds_summary(table::session& s, const std::vector<tds_line>& lines);

struct tds_request {
  base::date fdt, tdt;
  int smdt = 1;  // 1 summary, 2 detail
  int psf = 1;   // 1 screen (voucher keys after each detail line), 2 printer
};
inline constexpr int tds_width = 140;

// The list's text, without writing it; `tdsrep1` writes it and returns the file.
std::string tds_text(table::session& s, const runtime::context& ctx, const tds_request& q,
                     table::filesystem& fs = table::disk());
std::string tdsrep1(table::session& s, const runtime::context& ctx, const tds_request& q,
                    table::filesystem& fs = table::disk());

// The deposit particulars typed into one line: bank, branch code and challan
// number in upper case, the deposit date. Replaces the row in place through the
// posting (which takes its record lock).
enum class tds_cell { bank, branch, challan, date };
void store_deposit(table::session& s, uint32_t recno, tds_cell cell, const std::string& text,
                   base::date day = {}, table::filesystem& fs = table::disk());

// `row` into setup's first live row (appended when there is none), in one
// posting; `undone` is the message of a failed write.
void store_setup(table::session& s, table::changes row, const std::string& undone,
                 table::filesystem& fs = table::disk());

// The acknowledgement numbers of the four quarterly statements into setup's row.
void store_quarter_numbers(table::session& s, const std::array<std::string, 4>& qtr,
                           table::filesystem& fs = table::disk());

// The certificates of `form16a`: one row per deductee (one code, or every
// account subject to TDS with a line in the period), a quarter's deductions and
// deposits in each of its rows.
struct certificate_row {
  std::string code, name, pan;
  int quarter = 0;  // 1 to 4 by calendar month (April to June the 1st)
  base::date date, deposited;
  std::string challan, bank;
  base::decimal tdson, tdsamt, seramt, eduamt;
};
std::vector<certificate_row> certificate_rows(table::session& s, base::date fdt, base::date tdt,
                                              const std::string& code,
                                              table::filesystem& fs = table::disk());
// The quarter of a date by calendar month.
int quarter_of(base::date d);

}  // namespace vemo::vat::taxes
