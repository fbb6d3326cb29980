#pragma once
// The pending bill-to-bill list "PendBill.<org_prn>" without windows: party by
// party (debtors and creditors in name order), the opening balance, each debit
// leg up to the date (acdtn) and the settlement rows (rpcdt) set against them by
// the one bill key (ledger/bill_key.h), with balances, ages, month and party
// totals. Written through the text report frame; 58 lines a page, with the
// running totals carried forward and brought forward at a break inside a party.
#include <filesystem>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::ledger::receipts {

struct pending_options {
  std::string actcd;    // one party, or all when empty
  bool montot = false;  // monthly totals
  base::date ason;
  bool screen = true;  // the screen: no form feed after the last party
};

// A row of a party's block (cursor tmp of the list).
struct pending_row {
  base::date date;
  std::string abc, bno;
  base::decimal amt, rec;
  bool opening = false;
};

// The rows of one party up to the date, in the order they are listed.
std::vector<pending_row> pending_rows(table::session& s, const runtime::context& ctx,
                                      const std::string& code, base::date ason);

// The report's lines; the file is written by pending_file.
std::string pending_text(table::session& s, const runtime::context& ctx, const pending_options& o);
// Writes "PendBill." + org_prn in the report folder; returns its path.
std::filesystem::path pending_file(table::session& s, const runtime::context& ctx,
                                   const pending_options& o);

// "Date As On" and "Show Monthly Total" checks, "" when they pass.
std::string ason_refusal(base::date d, const runtime::context& ctx);
std::string montot_refusal(const std::string& yn);
// The as-on date the form starts with: today, or org_end when today is later.
base::date ason_default(const runtime::context& ctx);

inline constexpr const char* pendbtb_title = "Pending BIll To Bill Payment";

}  // namespace vemo::ledger::receipts
