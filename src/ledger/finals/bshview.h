#pragma once
// What the two-sided viewer of the final accounts works out without windows:
// the section totals written into `bshdet`, the rows of each view, its totals
// and difference caption, its title, the recompute after a drill-down, and the
// selective list of the accounts of one nature.
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "ledger/finals/trad.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::finals {

enum class sheet_view { balance_sheet = 1, trading = 2 };

// Writes the totals of the trading section (the last "TD" row) and of the profit
// and loss and appropriation sections together (the last "PL"/"PA" row, flagged
// "PL"), each only when its two sums together are not zero.
void section_totals(std::vector<bshdet_row>& rows);

bool trading_flag(const std::string& flag);
// The indices of the rows a view shows, in order.
std::vector<size_t> shown_rows(const std::vector<bshdet_row>& rows, sheet_view v);

struct view_totals {
  decimal left, right;
  std::string caption;  // empty when the sides agree
};
// The sums of the amounts over the shown rows, TOTAL rows left out, and in the
// balance sheet the authorised share capital (`share_cap` of the options).
view_totals totals_of(const std::vector<bshdet_row>& rows, sheet_view v, const options& o);

// "BALANCE SHEET AS ON 31 March 2025".
std::string sheet_title(base::date d);
// The trading view's title: the trading heading (setup's trad_head; "TRADING
// AND PROFIT & LOSS A/C" when blank), " AS ON " and the date as sheet_title has it.
std::string trading_title(base::date d, const std::string& heading);

// The engine run again as the viewer does: trad and final as on `bsdt` with the
// closing stock `bstk` the previous run used (updated to this run's), no report;
// the work amounts stored, the cursors `alert` and `bshdet` filled, the section
// totals written.
run recompute(table::session& s, const runtime::context& ctx, base::date bsdt, decimal& bstk,
              const rates_dialog& rates = {}, table::filesystem& fs = table::disk());

// The bshdet rows of a run with the section totals written.
std::vector<bshdet_row> viewer_rows(const run& r);

// The rows of the cursor bshdet, in record order.
std::vector<bshdet_row> bshdet_rows(table::session& s);
// The section totals written into the cursor bshdet (the notes of alert kept).
void total_the_cursor(table::session& s);

// The rows a view prints: the balance-sheet rows, or the rows flagged "TD" or
// "PL" whose particulars on neither side read TOTAL.
std::vector<bshdet_row> print_rows(const std::vector<bshdet_row>& rows, sheet_view v);
// The cursor `bshprn` (the fields of bshdet) made anew with `rows`, at its first row.
table::area& fill_print_cursor(table::session& s, const std::vector<bshdet_row>& rows);

struct detail_row {
  std::string code, name, town;
  decimal amount;  // debit positive
};
// The accounts of nature `type` by name whose balance as on `dt` (the opening and
// every leg to the date, book-closing legs counted) is not zero.
std::vector<detail_row> selective_list(table::session& s, std::string_view type, base::date dt,
                                       table::filesystem& fs = table::disk());
// The cursor `detail` made anew with `rows`, at its first row.
void fill_detail(table::session& s, const std::vector<detail_row>& rows);
// "List of  <nature> AS ON dd/mm/yyyy".
std::string selective_title(const std::string& nature, base::date dt);

}  // namespace vemo::ledger::finals
