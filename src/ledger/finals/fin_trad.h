#pragma once
// `fin_trad`, the multiple trading accounts: the rows of td_setup with one "No."
// make one trading account, in the order their first rows stand, headed by that
// first row's heading (else trad_head of setup). Each is the engine's trading
// account of its accounts as on the date: basis 1 at the first row's gross-profit
// percentage, basis 2 on the sum of its rows' closing stocks. With the balance
// sheet the engine's profit and loss account and balance sheet follow on the sum
// of the closing stocks. Written to "MULTRAD.<org_prn>" through the text report
// frame.
#include <string>
#include <vector>

#include "base/date.h"
#include "ledger/finals/trad.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::finals {

// A row of td_setup.
struct td_row {
  std::string code, act_nm;
  int no = 0;
  decimal td_gp, td_cls;
  std::string head;
};
std::vector<td_row> read_td_setup(table::session& s, table::filesystem& fs = table::disk());

struct trading_account {
  int no = 0;
  std::string heading;
  std::vector<std::string> codes;
  decimal gp_pct, closing;  // the first row's percentage; the rows' closing stocks
};
std::vector<trading_account> trading_accounts(const std::vector<td_row>& rows,
                                              const std::string& trad_head);

struct fin_trad_request {
  base::date dt;
  int psf = 1;     // 1 screen, 2 printer
  int choice = 1;  // 1 on the gross-profit ratio, 2 on the closing stock
  std::string balance_sheet = "Y";
};

struct fin_trad_result {
  std::vector<trading_account> accounts;
  std::vector<run> runs;  // one per trading account
  bool whole = false;     // the profit and loss account and balance sheet computed
  run all;                // their run, on the sum of the closing stocks
  std::string file;
};

fin_trad_result fin_trad(table::session& s, const runtime::context& ctx, const fin_trad_request& q,
                         const rates_dialog& rates = {}, table::filesystem& fs = table::disk());

}  // namespace vemo::ledger::finals
