#pragma once
// The names the cash books register, and the viewers they open.
#include <optional>
#include <string>

#include "base/date.h"
#include "data/names.h"
#include "runtime/mail_fields.h"
#include "platform/name.h"

namespace vemo::ledger::books::names {

using platform::name;

// --- registered here
// The cash book's options form, cash in hand's options form, and the program
// cash in hand that the status panel runs on the public fdt, tdt and psf.
inline constexpr name<> cb{"cb"}, cashrpt{"cashrpt"}, cbrpt{"cbrpt"};
// The bank reconciliation and the cheque register; the statement's options over
// the account the reconciliation chose.
struct recon_account {
  std::string code, name;
};
inline constexpr name<> recon{"recon"}, chqreg{"chqreg"};
inline constexpr name<recon_account> recstat{"recstat"};
// The screen ledger of one account over a period (data/names.h); the statement
// of account; the ledger of the same account in the next or previous year,
// shown over the cursor mulyr that a step has filled for `year`.
using data::names::account_period;
using data::names::actdet;
inline constexpr name<> act_stat{"act_stat"};
// The ledger book's options form; the month-wise balances of a nature.
inline constexpr name<> ledger{"ledger"}, act_mon{"act_mon"};
struct year_look {
  std::string code, name, town;  // the account as stored in the open year
  int year = 0;                   // the year mulyr holds
  char direction = 'A';           // 'A' next, 'P' prior
};
inline constexpr name<year_look> mulyear{"mulyear"};
// The receivables and the payables as on a date, the reminder letter over the
// receivables just listed (their as-on date and day limit), the delay in payment.
struct letter_run {
  base::date tdt;
  int pdays = 0;
};
inline constexpr name<> payrec{"payrec"}, payable{"payable"}, delay{"delay"};
// The interest ledger of one account; the interest chart with its vouchers.
inline constexpr name<> inttlgr{"inttlgr"}, inttchart{"inttchart"};
inline constexpr name<letter_run> ltr_head{"ltr_head"};
// The hook of the report screens where a voucher could be changed: it changes
// nothing and returns at once.
inline constexpr name<> vtmod{"vtmod"};

// --- registered elsewhere (masters): the nature chooser opened on a code, with
// the nature chosen or none (Esc).
struct nature_choice {
  std::string code, name;
};
inline constexpr name<std::string, std::optional<nature_choice>> nature{"nature"};
// The quick menu (startup).
inline constexpr name<> menu{"menu"};

// --- registered elsewhere (output): the viewers of cursor cb.
inline constexpr name<int> showdet{"showdet"};
inline constexpr name<> cbdisplay{"cbdisplay"};
// The account pick list with its start text (common), the voucher (entry).
inline constexpr name<std::string> actlst{"actlst"};
using data::names::voucher;
using data::names::voucher_key;
// What the statement of account opens by name once it is built: the pass book,
// a party's pending bills, the direct entry, the search and the print settings
// of statements, the workbook export, the document view of a bill's line, and
// the account remarks pad (the invoice's side actions).
inline constexpr name<> pendpay{"pendpay"}, legentry{"legentry"}, find{"find"},
    statset{"statset"}, notepad1{"notepad1"};
// The pass book of the account over the period; the workbook export ("L" left
// open, "LX" saved and closed); the document view of a bill's voucher.
inline constexpr name<account_period> passbook{"passbook"};
inline constexpr name<std::string> actxls{"actxls"};
inline constexpr name<voucher_key> invview{"invview"};
// The mail composer (output).
inline constexpr name<runtime::mail_fields> sendmail{"sendmail"};

}  // namespace vemo::ledger::books::names
