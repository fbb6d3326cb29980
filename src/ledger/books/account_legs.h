#pragma once
// An account's legs in vou_trn as the ledgers and statements read them: one
// prefix run of tag acdtn (account code, date, origin tag, bill number, type,
// narration, voucher number), each leg's columns taken from its bytes. The
// book-closing legs ("AT") are among them. A leg without a side is passed over,
// as the balance routine passes it over.
#include <functional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/balance.h"
#include "table/area.h"

namespace vemo::ledger::books {

struct account_leg {
  uint32_t recno = 0;
  base::date date;
  bool debit = false;
  base::decimal amt;
  std::string type;  // trimmed
  long no = 0;
  std::string desc;  // trimmed on the right
  std::string bno;   // vou_bno trimmed; empty without the column
  std::string abc, sr;
  std::string tct;  // vou_tct trimmed; empty without the column
  long pno = 0;
  bool closing = false;  // a book-closing leg (origin tag "AT")
};

// "TO " and the narration of a debit, "BY " and that of a credit.
std::string narration(const account_leg& g);

// fn(leg) for each leg of `code` along acdtn, from the first.
void each_leg(table::area& vou_trn, std::string_view code,
              const std::function<void(const account_leg&)>& fn);

// As each_leg, the legs dated `from` to `to` only, read from the runs of the
// months the period touches (the whole run when either date is empty).
void each_leg_in(table::area& vou_trn, std::string_view code, base::date from, base::date to,
                 const std::function<void(const account_leg&)>& fn);

// VAL() of a bill number: its leading number, 0 when there is none.
base::decimal bill_value(std::string_view bno);

// The one balance routine's figures for a statement from `from` to `to`: the
// opening (am_obal `obal` and the legs before `from`, book-closing legs counted)
// and the period's sums, none when `to` lies before `from`.
period_balance statement_balance(table::area& vou_trn, std::string_view code,
                                 const base::decimal& obal, base::date from, base::date to);

}  // namespace vemo::ledger::books
