#pragma once
// The statement as a workbook (`actxls`): a copy of our template myxls.xlsx of
// the layouts folder, its sheet "actstate" filled from the cursor `ledger` in its
// current order: the heading of rows 1 to 5 (merged and centred in the
// template), the column headings of row 6, a row per line from row 7 (the date as
// day, month name and year; the voucher type only with stat_vtyp of stamp "Y";
// a detail line's description in the template's small fixed-pitch style), two
// empty rows, then the shaded total row. Each run copies the template anew, so
// the file holds only the last statement. No spreadsheet program is used.
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* export_notice = "Please Export to actxls";
inline constexpr const char* workbook_sheet = "actstate";
// The workbook written, at the root of the current drive.
inline constexpr const char* statement_workbook = "\\xlsfile\\actstate.xlsx";

struct workbook_heading {
  std::string name, town;  // the account's, UTF-8
  base::date from, to;
};

// The template of the layouts folder.
std::string statement_template();

// "2 May 2024"; empty for the empty date.
std::string long_date(base::date d);

// Writes the workbook `out` (a host path) from `tpl`. Throws base::failure
// naming the file when the template is missing or the workbook cannot be written.
void write_statement_workbook(table::session& s, const runtime::context& ctx,
                              const workbook_heading& h, const std::string& tpl,
                              const std::string& out);

}  // namespace vemo::ledger::books
