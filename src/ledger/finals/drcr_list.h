#pragma once
// The debtor and creditor list trial_dc without windows: the accounts of natures
// 1004 and 0602 by name, each placed by the sign of its balance as on the date
// (book-closing legs counted), written as "TRIAL.<org_prn>": 80 columns, the
// heading's printer codes in both outputs, the account code after column 80 on
// the screen, a page break at 58 lines with "C/F :" and "B/F :", a final form
// feed only for org_ptr "D". A creditors' list that follows on the same page
// counts on from the lines already on it.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::finals {

struct drcr_options {
  int dc = 3;             // 1 debtors, 2 creditors, 3 both
  int psf = 1;            // 1 screen, 2 printer
  base::date tdt;         // as on
  std::string nxt = "Y";  // with both: "Y" the creditors on a new page
};

// Closes every open table and cursor, opens actmst and vou_trn (left open),
// writes the report file in the report folder and returns its path; for the
// screen also the cursor vattmp1 (detail C(80), code C(4)) from the file, on its
// first row.
std::filesystem::path trial_dc(table::session& s, const runtime::context& ctx,
                               const drcr_options& o);

}  // namespace vemo::ledger::finals
