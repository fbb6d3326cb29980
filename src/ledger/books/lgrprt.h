#pragma once
// The ledger book `lgrprt`, without windows: the ledgers of many accounts over a
// period, one after another, in the file LEDGER.PRN of the report folder through
// the text report frame: 96 columns, the voucher key (number 6 wide, type, date
// as yyyymmdd) after column 96 on every entry line, pages broken at 60 lines (53
// with voucher detail) with carried and brought forward blocks, club lines,
// ruled lines after every `line_spc` entries (setup), and an index of the
// accounts with the page each began on and its closing balance.
//
// Accounts by tag act_name (all, or of one state), by the act_type prefix of a
// nature, by amtamn (one town), or nature by nature for the rows of lgr_type in
// stored order. The cash accounts (nature 1002) are left out except in the
// user's order. Each account's opening comes from the one balance routine, the
// book-closing legs counted like any other leg. Voucher detail (printed and file
// output only) reads the voucher's other legs through a view of vou_trn by tag
// vtdtypno, their names through a view of actmst.
//
// Index letter: "N" the ledger alone, "Y" the index alone, "O" the ledger pages
// and then the index in one file. Club side "D" clubs a date's debit lines, "C"
// its credit lines, "B" both, into one club line after the date's other lines.
// Amounts take 12 characters with two decimals, in full when longer (the line
// then widens). Tables are opened shared when not open; nothing is written but
// the report file.
#include <filesystem>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "platform/report_text.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::ledger::books {

struct ledger_options {
  base::date fdt, tdt;             // "DATE FROM", "TO"
  std::string inx = "N";           // "PRINT INDEX ONLY": "N", "Y", "O"
  std::string con_yn = "N";        // "EVERY A/C NEW PAGE"
  std::string detvou = "N";        // "VOUCHER DETAIL "
  platform::page_selection pages;  // "SKIP PAGE FROM", "TO", "PAGE EVEN/ODD", "SPECIFY PAGE NO"
  int choice = 1;                  // 1 complete, 2 group, 3 city, 4 state, 5 user define
  std::string am_type = "0200";    // the nature of "GROUP"
  std::string cityname;            // the town or state
  std::string psf = "S";           // "S" screen, "P" printer, "F" file
};

// A row of the index cursor tmp_02.
struct ledger_index_row {
  std::string a_code, a_name, a_town;  // C(4), C(35), C(15)
  int a_page = 0;
  base::decimal a_bal;  // closing balance, debit positive
};

struct ledger_book {
  std::filesystem::path file;
  std::vector<ledger_index_row> index;  // by a_name
};

ledger_book lgrprt(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                   const ledger_options& o);

}  // namespace vemo::ledger::books

namespace vemo::ledger::books {

// The messages of the options form's fields, empty when the value is right:
// "DATE FROM" and "TO" within org_fdt .. org_tdt, the letters of "PAGE EVEN/ODD"
// ('O'), "EVERY A/C NEW PAGE" ('N'), "PRINT INDEX ONLY" ('I') and
// "VOUCHER DETAIL " ('V').
std::string ledger_from_error(const base::date& fdt, const runtime::context& ctx);
std::string ledger_to_error(const base::date& fdt, const base::date& tdt,
                            const runtime::context& ctx);
std::string ledger_letter_error(char field, std::string_view value);

}  // namespace vemo::ledger::books
