#pragma once
// Get Data of the quarterly return: from a request (quarter, period, switches)
// to one return record. It stores the switches and the quarter's marks, checks
// the vouchers' commodity split, builds the annexures, CST-1 and worksheets from
// the period's rows, writes the VAT-15 lines and the challan row. Every store goes
// through the one document posting. The dialogs it calls for (the split errors,
// the commodity link, the lubricant message) are the caller's, through `hooks`.
// No widgets.
#include <functional>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/quarterly/record.h"
#include "vat/quarterly/vat15.h"

namespace vemo::vat::quarterly {

struct request {
  int quarter = 1;
  date from, to;
  bool fill_trade = false, fill_comm = false, mul_tax = false, mul_taxp = false;
  std::string goods1, goods2;
  bool from_lock = false;  // the builders read the lock (lck "Y")
  // A view of a form: computed into the record only; no table and no return
  // variable is written (the stamp, the quarter's row, the switches, the challan).
  bool view = false;
};

struct hooks {
  std::function<void(const std::vector<split_error>&)> split_errors;  // the list, when any
  std::function<void()> unassociated;  // "SOME ACCOUNT NOT ASSOCIATED ..." and commlink
  std::function<void(const std::string&)> message;  // a message box
};

inline constexpr const char* unassociated_text = "SOME ACCOUNT NOT ASSOCIATED WITH COMMODITY";

// The vouchers of `from` to `to` whose commodity split disagrees with their legs
// on the setup's accounts or has a row on an account of rows of several rates
// whose own VAT tells none of them (its description then names the account),
// and, of those without a split, the ones the return counts only in part: a VAT or surcharge leg
// beside no sale or purchase leg of a row naming its account (counted by its account alone), or a
// sale or purchase leg on an account of rows of several rates whose rate its voucher does not tell
// (its description then names the account). Deposits, transfers and the round-off
// lines the account scan counts are left out. In order of date, type and number
// (chkcmdty); `from_lock` reads the lock.
std::vector<split_error> commodity_check(table::session& s, date from, date to,
                                         bool from_lock = false);

// The switches and goods texts as the tables hold them, for the form's opening.
request stored_switches(table::session& s);

// The duplicate-account messages of the opening: one per ac_code of a "V" row
// found on more than one vatsetup row.
std::vector<std::string> duplicate_accounts(table::session& s);

// Removes the rows of vat15 whose quarter is below 1 (blank included), through
// the one document posting; returns how many.
size_t drop_blank_quarters(table::session& s, table::filesystem& fs = table::disk());

// The quarter's row of vat15 (the row of quarter q; zeros when none).
quarter_row read_quarter_row(table::session& s, int q);

// Writes the challan's first row (one appended when there is none).
void store_challan(table::session& s, const return_record& r, const quarter_row& q,
                   table::filesystem& fs = table::disk());

// Stores columns of the first row of a settings table (setup, stamp), of the
// quarter's row of vat15 (appended when missing), or of company's row of
// `org_code` (false when there is none), through the one document posting.
// Columns the table lacks are left out.
void store_settings(table::session& s, const std::string& name, const table::changes& c,
                    table::filesystem& fs = table::disk());
void store_quarter_columns(table::session& s, int quarter, const table::changes& c,
                           table::filesystem& fs = table::disk());
bool store_company(table::session& s, const std::string& org_code, const table::changes& c,
                   table::filesystem& fs = table::disk());

// The whole of Get Data. The period's vouchers are read once, for the check,
// the annexures (the years from 01/04/2011 read com_trn, earlier years the
// category accounts' legs), CST-1 and the scans of VAT-15.
return_record get_data(table::session& s, runtime::context& ctx, const request& rq,
                       const hooks& h = {}, table::filesystem& fs = table::disk());

// The forms menu's text of one form of the return (btnval 1 CST-1, 15 VAT-15, 18,
// 19, 23, 24): a line per form line, annexure line or worksheet line, with the
// menu's drill codes (VAT-15: SALE, PURC, OVAT, IVAT, CST, ENTX, PAY; VAT-23 and
// VAT-24: the party) and the voucher behind an inter-state line. Without
// `goods_returns` the return lines of VAT-23 and VAT-24 are left out.
struct text_line {
  std::string detail, code;
  long vno = 0;
  date vdate;
  std::string vtype;
};
std::vector<text_line> form_text(const return_record& r, int btnval, bool goods_returns = true);

// The request of the launcher's context: its quarter and period, the stored
// switches, lockvat when lck is "Y".
request launcher_request(table::session& s, const runtime::context& ctx);

}  // namespace vemo::vat::quarterly
