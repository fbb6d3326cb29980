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
// The summary balance of an agent's debtors and creditors.
inline constexpr name<> sumbal{"sumbal"};
struct year_look {
  std::string code, name, town;  // the account as stored in the open year
  int year = 0;                   // the year mulyr holds
  char direction = 'A';           // 'A' next, 'P' prior
};
inline constexpr name<year_look> mulyear{"mulyear"};
// The statement of account over a bill (F7 of the sale forms), the statement
// of its account over earlier years too (over the cursor `mulstat`, with the
// public fdt and tdt), and the quick statement of the quick menu.
inline constexpr name<> bactstat{"bactstat"}, quickac{"quickac"};
struct statement_account {
  std::string code, name, town;  // actcd, actnm, actown: as stored in the open year
};
inline constexpr name<statement_account> mulstat{"mulstat"};
// The statement of an account of any company and year, and the pick list over
// that year's master `lactmst` with its start text.
inline constexpr name<> anyact{"anyact"};
inline constexpr name<std::string> lastlst{"lastlst"};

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

// The options of the VAT-era sale and purchase registers.
inline constexpr name<> sl_reg{"sl_reg"}, pb_reg{"pb_reg"};

// --- registered elsewhere (vat): the sale and purchase registers of a period,
// shown (psf 1, in showdet) or printed (psf 2).
struct register_run {
  base::date fdt, tdt;
  int dlb = 3;  // 1 dealer, 2 non-dealer, 3 both
  int vo = 1;   // 1 VAT sales or purchases, 2 the others
  int psf = 1;
};
inline constexpr name<register_run> sbrep{"sbrep"}, pbrep{"pbrep"};

// --- registered elsewhere (masters): the nature chooser opened on a code, with
// the nature chosen or none (Esc).
struct nature_choice {
  std::string code, name;
};
inline constexpr name<std::string, std::optional<nature_choice>> nature{"nature"};
// The account editor on the current actmst row, the account master (masters).
inline constexpr name<> editact{"editact"}, actadm{"actadm"};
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
inline constexpr name<> legentry{"legentry"}, find{"find"}, statset{"statset"},
    notepad1{"notepad1"};
// The pending bills of a party: the side ('R' receivable, 'P' payable), the
// account, the end date (the statement's To), and the account's name and town
// as stored (actnm, actown).
struct pending_bills {
  char side = 'R';
  std::string code;
  base::date end;
  std::string name, town;
};
inline constexpr name<pending_bills> pendpay{"pendpay"};
// The pass book of the account over the period; the workbook export ("L" left
// open, "LX" saved and closed); the document view of a bill's voucher.
inline constexpr name<account_period> passbook{"passbook"};
inline constexpr name<std::string> actxls{"actxls"};
inline constexpr name<voucher_key> invview{"invview"};
// A document form of the VAT billing side opened on a document: the kind `vr`,
// `showdet` and the document's number (0 when none).
struct doc_open {
  std::string kind;
  int showdet = 0;
  long num = 0;
};
// The documents a statement line leads to: the VAT-era sales bill (vat), the
// GST sale bill and sale-side note forms on a number (gst); kind, series and
// detail switch in ctx.doc.
inline constexpr name<doc_open> billing{"billing"};
inline constexpr name<long> gstinv{"gstinv"}, gstcr{"gstcr"};
// The duplicate check of a narration's text (entry).
inline constexpr name<std::string> chkdup{"chkdup"};
// The mail composer (output).
inline constexpr name<runtime::mail_fields> sendmail{"sendmail"};

}  // namespace vemo::ledger::books::names
