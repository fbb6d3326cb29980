#pragma once
// The payment advice of an entry, without windows: the bills its settlement rows
// (r_rp "P", r_no the entry's number, the party's rpcdt run) settle, each with the
// bill's voucher looked up by its number (this year's vou_trn, or last year's for a
// bill dated before the year), the deductions it posted to the two advice accounts
// and the earlier payments against it; then the advice's text lines. A row without
// a bill number is the opening balance: its date is r_pbdt and no voucher is
// looked up.
#include <map>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/receipts/records.h"
#include "runtime/context.h"
#include "table/session.h"
#include "table/value.h"

namespace vemo::ledger::receipts {

struct advice_row {
  std::string dcode, docno;
  base::date docdt;
  base::decimal docamt, docppay, docded1, docded2, docpay, prepay;
};

struct advice {
  std::vector<advice_row> rows;
  std::vector<std::string> lines;  // advice1 and bd
  std::string dednm1, dednm2, rebnm, pty;
};

advice build_advice(table::session& s, const runtime::context& ctx, const receipt& r);

// The layout's variables: NUM, NDT, AMT, RCADV, PTY, AD_1 to AD_7, RUPEES, DPNAME,
// DEDNM1, DEDNM2, REBNM, BD_1 to BD_<n> and the entry's rec_mst columns.
std::map<std::string, table::value> advice_variables(table::session& s, const receipt& r,
                                                     const advice& a, const std::string& dpname);

inline constexpr const char* bank_not_set_up = "This Bank Not Found in Chqeque Setup";

}  // namespace vemo::ledger::receipts
