#pragma once
// `stkrep2`, the stock ledger: for each item taken, the opening at the start of
// the period, every stock row of the period by movement date (one prefix run of
// mrticdt per item, receipts before issues within a day, then by narration) with
// its particulars, rate, quantity and value in or out and the running balance,
// and the item's totals, as the text file STKLGR2.PRN of the report folder.
//
// Items: all of them in name order, or the one on the current row of `items`;
// with one group, the group of grp_mst's current row. An item with showstk "N"
// or outside the group is passed over; with one item chosen that ends the report.
// A row's quantity is mrt_qty + mrt_free; mrt_io "O" (any case) is an issue,
// every other row a receipt.
//
// Pages of 56 lines: the heading on each, "Total C/F : " / "Total B/F : " when
// an item runs over, blank lines to 60 (inside an item) or 63 (after an item
// that ends past line 50) and form feeds. Printer codes only for a printer that
// is not a Windows printer; the condensed byte 15 after the heading's first rule
// in every output. On the screen each movement line carries its key behind its
// 106 characters: mrt_num (6), mrt_date (yyyymmdd), mrt_type (2), balance
// (11, 3 decimals), the columns vno, vdt, vtyp and bal of `cb`.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "platform/report_text.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::stock::reports {

struct ledger_options {
  base::date from, to;
  bool one_group = false;       // choice1 2
  bool one_item = false;        // choice2 2
  bool screen = true;           // psf "S"; else the printer
  bool windows_printer = true;  // org_ptr "L"
  bool opening = true;          // preop not "N" (never set counts as "Y")
  std::string org_name;
};

// The options as the context holds them (ctx.doc.fdt, tdt, preop; ctx.report
// choice1, choice2; ctx.output.psf; ctx.year.org_ptr; the company name).
ledger_options ledger_options_of(const runtime::context& ctx);

// The text of the ledger (the frame's bytes); `progress` is told each item's
// name. Clears the filter of `items` at the end.
std::string stock_ledger_text(table::session& s, const ledger_options& o,
                              const std::function<void(std::string_view)>& progress = {});

// The ledger written into the new frame `r`, not saved (the two below write
// through it).
void write_stock_ledger(table::session& s, const ledger_options& o, platform::text_report& r,
                        const std::function<void(std::string_view)>& progress = {});

// STKLGR2.PRN in the report folder.
std::filesystem::path ledger_file();

// Writes STKLGR2.PRN in the report folder and gives its path.
std::filesystem::path stkrep2(table::session& s, const ledger_options& o,
                              const std::function<void(std::string_view)>& progress = {});

}  // namespace vemo::stock::reports
