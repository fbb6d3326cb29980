#pragma once
// The summary balance `sumbal` without windows: the debtors ("1004") and
// creditors ("0602") of one agent (none chosen: those without an agent), in name
// order (act_name), each with its opening, period and closing balance split by
// side, from the one balance routine over one open vou_trn (acdtn), book-closing
// legs counted. Fills the cursor `tmp` and writes the 130-column text report
// GP_TRL.<org_prn> through the text report frame, its printer codes written
// whatever the output, a page break marked by a "Contd. Next Page" line.
//
// tmp: code C(4), pty C(35), town C(25), opd, opc, trand, tranc, cld, clc N(15,2).
#include <filesystem>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* sumbal_caption = "Summary Balance";

struct sumbal_request {
  base::date from, to;
  bool nil = false;   // "Nil A/c" Y
  int choice = 3;     // 1 debit balances, 2 credit balances, 3 both
  std::string agtcd;  // the agent's code, empty for none
};

struct sumbal_totals {
  base::decimal opd, opc, trand, tranc, cld, clc;
};

// The empty cursor `tmp` (made anew).
table::area& create_sumbal_tmp(table::session& s);

// `tmp` emptied and filled (made when missing), at its first row.
sumbal_totals fill_sumbal(table::session& s, const sumbal_request& r);

// fill_sumbal, then the text report written from `tmp`.
struct sumbal_written {
  std::filesystem::path path;
  sumbal_totals totals;
};
sumbal_written sumbal(table::session& s, const runtime::context& ctx, const sumbal_request& r);

}  // namespace vemo::ledger::books
