#pragma once
// `bactstat`, the statement of account over a bill being entered, without
// windows. It reads through views of its own (`stat_act` on actmst, `stat_trn`
// on vou_trn by acdtn, `stat_det` on vou_trn by vtdtypno for the voucher detail
// and the other legs), so the form beneath keeps its tables' orders and
// positions, whatever areas it has open. The build fills
// the cursor `ledger` (statement.h's layout: date, dc, desc, dr, cr, netbal,
// type, num) with the account's legs from the opening of the one balance
// routine, book-closing legs counted; nothing is written to any table.
//
// With voucher detail on, each leg's line is followed by one line per other
// leg of its voucher: not the statement's own account, not the cash account
// "0001", not a book-closing ("AT") leg.
#include <array>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/books/statement.h"
#include "ledger/voucher.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* no_account_select = "No Account Select";
// The cash account the detail lines leave out, whatever org_cc holds.
inline constexpr const char* detail_cash = "0001";

struct bactstat_request {
  std::string code;
  base::date from, to;
  bool opening = true;  // "Prior Op." "Y"
  bool detail = false;  // voucher-detail lines
};

// The chosen account's row, as the form and its outputs read it.
struct bactstat_account {
  std::string code, name, town, tin, gstin, type, email, autoshow;  // trimmed
  std::string pin, state, add1, add2, add3, phone, mobile;   // trimmed
};

// The statement's own views of actmst and vou_trn (opened shared when missing).
struct bactstat_views {
  table::area& act;     // stat_act, order act_code
  table::area& legs;    // stat_trn, order acdtn
  table::area& detail;  // stat_det, order vtdtypno
};
bactstat_views open_bactstat_views(table::session& s);
// The views closed (when the form closes).
void close_bactstat_views(table::session& s);

// The account `code` read through the views; nullopt when it is not in actmst.
std::optional<bactstat_account> read_account(table::session& s, std::string_view code);

// Builds `ledger` (made when missing), at its first row; one blank row when
// there is nothing to show. The totals: tot_dr and tot_cr hold the opening on
// its side and the range's sums; balance "- NIL -" at zero.
statement_totals build_bactstat(table::session& s, const bactstat_request& q);

// The five leg labels of a voucher of the account `own` (the cash account
// `cash` passed over), through the detail view.
std::array<std::string, 5> bactstat_legs(table::session& s, const voucher_key& k,
                                         std::string_view own, std::string_view cash);

// What the layouts read of the account.
struct party_vars {
  std::string ptyname, ptytown, ptyadd, actphone, ptytin;
};
party_vars party_of(const bactstat_account& a);

// The letter's balance from the totals' boxes: the balance (0 for "- NIL -")
// and the side trimmed.
struct letter_balance {
  base::decimal bal;
  std::string dc;
};
letter_balance letter_of(std::string_view balance_box, std::string_view side_box);

// "Statement of " + name + " From " + from + "  To " + to.
std::string statement_subject(std::string_view name, base::date from, base::date to);

}  // namespace vemo::ledger::books
