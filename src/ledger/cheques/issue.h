#pragma once
// Cheques issued, without windows: a row of chqdet, the proposals of serial and
// cheque number, the checks, the cheque's voucher and its save, edit, delete and
// re-posting, each one document of the one posting (ledger/document.h): the row and
// its voucher are written whole or not at all, also when the process is killed,
// and updtbal brings the payee's and the bank's balances up to date.
//
// Under the posting hold the serial is drawn again under chqdet's append lock and
// a cheque number the bank already issued is refused; the voucher numbers are drawn
// there too. A cheque's legs are found by vtdtypno and only those tagged "CQ" that
// carry its amount and cheque number go; an edit posts the cheque again when they
// were there (whatever the bank's switch says now), else as its bank says.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/cheques/banks.h"
#include "ledger/document.h"
#include "ledger/voucher.h"
#include "runtime/context.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::cheques {

struct cheque {
  long long cno = 0;
  std::string dbcode, dbkname, pcode, pdesc;
  base::date pdate;
  long long pchqno = 0;
  base::decimal pamt;
  std::string pacpay = "Y", chq_narr;
  long long vno = 0;
};

// Every cheque in entry order with its record number (chqdet read whole).
std::vector<std::pair<uint32_t, cheque>> cheque_rows(table::session& s);
cheque cheque_at(table::session& s, uint32_t row);

// The next serial: the highest cno + 1.
long long next_serial(table::session& s);
// The number proposed for the bank: that of its most recently entered cheque + 1.
long long proposed_number(table::session& s, const std::string& bank);
// The bank's cheque of that number, when issued.
std::optional<cheque> issued(table::session& s, const std::string& bank, long long number,
                             uint32_t except = 0);
// "This chqno. already Issue to " + payee + " DT " + date.
std::string issued_message(const cheque& c);

// The payee name and crossing a payee account proposes: "SELF" (when none was
// typed) and "N" for the cash account, else title and name.
void propose_payee(table::session& s, const std::string& cash, cheque& c);

// The type of a cheque's voucher: "CV" to the cash account "0001", else "JV".
std::string voucher_type(const cheque& c);
// The cheque's voucher (number c.vno): debit the payee, credit the bank's ledger
// account; the credit leg names `payee` (the typed name, or the account's name
// when re-posting). Legs carry vou_fdt and vou_user when `fdt` is set.
voucher cheque_voucher(const cheque& c, const std::string& bank_account, const std::string& payee,
                       base::date fdt, const std::string& user);

// What refuses a cheque before anything is written, or "".
std::string refusal(const cheque& c, const runtime::context& ctx);

struct save_result {
  uint32_t row = 0;
  long long cno = 0, vno = 0;
  bool serial_changed = false;
};
// Adds (editing 0) or rewrites the cheque of row `editing`. An edit or delete
// refuses (cheque_changed) when the row is deleted, or is no longer the row
// `shown` as shown (nothing shown: not compared).
save_result save_cheque(table::session& s, const runtime::context& ctx, cheque c,
                        uint32_t editing = 0, const shown_row& shown = {},
                        table::filesystem& fs = table::disk());
// Removes the cheque and its voucher, whatever the bank's posting says.
void delete_cheque(table::session& s, const runtime::context& ctx, uint32_t row,
                   const shown_row& shown = {}, table::filesystem& fs = table::disk());
// Removes every "CQ" leg with its header and posts the cheques of posting banks
// anew; the other cheques' vno become 0. Returns how many were posted.
size_t repost_cheques(table::session& s, const runtime::context& ctx,
                      table::filesystem& fs = table::disk());

inline constexpr const char* enter_number = "Enter Cheque No";
inline constexpr const char* enter_date = "Enter Chq.Date";
inline constexpr const char* out_of_year = "Date is Out of Financial Year";
inline constexpr const char* enter_party = "Enter Party Name";
inline constexpr const char* enter_amount = "Enter Cheque Amount";
inline constexpr const char* payee_yn = "Print Payee's a/c Only  (Y or N)";
inline constexpr const char* nil_amount = "Nil Chq.Amount Not Save";
inline constexpr const char* negative_amount = "Amount: a cheque may not be negative.";
inline constexpr const char* not_admin = "Your Are Not Admin User";
inline constexpr const char* repost_question = "ARE YOU SURE TO REPOST CHEQUE ISSUED";
inline constexpr const char* no_setup = "This bank is not set up for cheques.";
// Bank Code with no bank set up at all: the list would be empty.
inline constexpr const char* no_bank_set_up =
    "No Bank is Set Up for Cheques: Add One by \"Cheque Setup\" of \"Cheque Printing\"";
inline constexpr const char* cheque_changed =
    "This cheque was changed by another user meanwhile. Open it again.";
inline constexpr const char* cheque_undone =
    "The cheque was not saved; the books are as they were before.";
inline constexpr const char* cheque_undone_later =
    "The cheque was not saved; it is undone when this year is opened again.";

}  // namespace vemo::ledger::cheques
