#pragma once
// The monthly trading account without windows: the year's trading month by month
// at a gross-profit percentage (`fintmp`), each month's closing stock in whole
// rupees carried into the next; a month's trading account in two sides
// (`bstrada`, `bstradl`), paired side by side (`montrad`) and written as
// "MONTRAD.<org_prn>"; the summary's print "MON_TRAD.<org_prn>". Natures read:
// opening stock "1400", purchases "1500", sales "1600", trading "1301" and the
// older trading head "1201"; each account's legs are one run of acdtn, the
// book-closing legs left out.
#include <string>
#include <vector>

#include "ledger/finals/bsheet_print.h"
#include "ledger/finals/trad.h"
#include "table/session.h"

namespace vemo::ledger::finals {

// A row of fintmp.
struct month_row {
  std::string mnth;  // "APRIL 2024"
  decimal opstk, sale, pur, trad, clsstk, gpf;
  int mno = 0;  // 1 to 12
};

// The accounts the monthly trading reads, with their legs of the year.
final_books month_books(table::session& s, table::filesystem& fs = table::disk());

// The twelve months, April to March, at `pct` per cent.
std::vector<month_row> month_summary(const final_books& b, const year_dates& y,
                                     const decimal& pct);

// A month's trading account: "TO" rows (bstrada) and "BY" rows (bstradl).
struct month_detail {
  std::vector<side_row> debit, credit;
  decimal sale, gp, clstk;
};
month_detail month_detail_of(const final_books& b, const month_row& m, const decimal& pct);

// A row of the cursor montrad: the "BY" side (lib...) beside the "TO" side (ass...).
struct montrad_row {
  std::string libac, lib;
  decimal libamt;
  std::string ass;
  decimal assamt;
  std::string assac;
};
// The i-th "TO" row beside the i-th "BY" row.
std::vector<montrad_row> montrad_rows(const month_detail& d);

// `montrad`: the cursor montrad made anew from `d`, and the month's account
// written in the final accounts' line layout (printer codes) to
// "MONTRAD.<org_prn>", headed "TRADING A/C FOR MONTH OF " and the month.
// Returns the file.
std::string montrad(table::session& s, const print_heading& h, const month_detail& d,
                    const month_row& m, const std::string& org_prn);

// The cursors of the form: fintmp from `rows`, bstrada and bstradl from a detail.
void fill_fintmp(table::session& s, const std::vector<month_row>& rows);
void fill_month_sides(table::session& s, const month_detail& d);
void empty_montrad(table::session& s);
// Read back: the sides of bstrada and bstradl, the current row of fintmp.
month_detail read_month_sides(table::session& s);
month_row current_month(table::session& s);

// The summary's print, always with printer codes; `org_ptr` "L" leaves out the
// final form feed. Written to "MON_TRAD.<org_prn>"; returns the file.
void write_mon_trad(platform::text_report& out, const print_heading& h,
                    const std::vector<month_row>& rows);
std::string mon_trad(const print_heading& h, const std::vector<month_row>& rows,
                     const std::string& org_prn);

}  // namespace vemo::ledger::finals
