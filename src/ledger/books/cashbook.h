#pragma once
// The cash book `cb`, without windows: day by day over a period, the other
// accounts' legs in two halves, receipts (credits) beside payments (debits),
// each with a cash and a transfer column, under the cash in hand brought from
// the day before, with club lines, carried totals and the page selection of the
// text report frame.
//
// It reads vou_trn by tag cb_key from the first day as one run that stops after
// the last day, passing over the cash account's legs and "BA" vouchers; the
// opening cash is the sum of am_obal of the accounts of nature "1002" (tag
// act_type) and the cash account's legs before the first day (one run of tag
// acdtn). Tables are opened shared when not open; nothing is written but the
// report file. A day whose transfer totals differ is said through `msg`
// ("Transfer Total Difference : " and the date), which waits for a key.
#include <filesystem>
#include <string>

#include "base/date.h"
#include "platform/report_text.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::ledger::books {

struct cash_book_options {
  base::date dt, dt1;              // "DATE FROM", "TO"
  std::string ppn = "Y";           // "PRINT PAGE NO (YN)"
  std::string p_skip = "N";        // "EVERY DATE NEW PAGE(YN)"
  std::string cbpty = "N";         // "CASH MEMO PARTY NAME(YN)"
  platform::page_selection pages;  // "SKIP PAGE FROM", "TO", "PAGE EVEN/ODD", "SPECIFY PAGE NO"
  std::string psf = "S";           // "S" screen, "P" printer, "F" file
};

inline constexpr const char* transfer_difference = "Transfer Total Difference : ";

// The cash book's control codes for a printer or a file: double width SO / DC4.
platform::report_codes cash_book_codes();

// Writes "CASHBOOK.<org_prn>" in the report folder and returns its path.
std::filesystem::path cash_book(table::session& s, const runtime::context& ctx,
                                runtime::messages& msg, const cash_book_options& o);

}  // namespace vemo::ledger::books
