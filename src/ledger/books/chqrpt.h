#pragma once
// The cheque register `chqrpt` without windows: the cheques and drafts of one
// bank account over a period, issued (its credit legs) or collected (its debit
// legs), with the party, the cheque number from the narration, the amount and
// the clearing date. The account's legs are read as one run of tag acdtn, a
// voucher's other legs by tag vtdtypno through `tmptrn`; every leg counts, the
// book-closing journal's too.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::books {

struct cheque_options {
  base::date fdt, tdt;
  std::string psf = "S";  // "S" screen, "P" printer
  int choice = 1;         // 1 cheques issued, 2 cheques collected
  std::string wcode;      // the bank account
  std::string wname;
};

// Writes "CHQ_ISS.PRN" in the report folder and returns its path. Every line
// carries the voucher key after column 96: number (6), type (2), date yyyymmdd.
std::filesystem::path chqrpt(table::session& s, const runtime::context& ctx,
                             const cheque_options& o);

// The natures of bank accounts: "0401" Secured Loans and "1003" Bank Balances.
bool bank_nature(std::string_view am_type);

}  // namespace vemo::ledger::books
