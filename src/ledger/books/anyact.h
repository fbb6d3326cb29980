#pragma once
// `anyact`, the ledger of one account of any company and any of its years,
// without windows, beside the open company and year, which stay as they are.
// The chosen year's actmst and vou_trn are opened by path,
// <org_code>\<first year>\ (other_year.h: confined to the program folder, names
// found ignoring case, shared and read only), as `lactmst` (order act_code) and
// `lvtrn` (order acdtn). `newlgr` fills the cursor `tmp2` with the account's
// whole ledger there from its opening balance, book-closing legs counted;
// `multiact` fills `tmplgr` from it and gives the layout's variables.
//
// tmp2: date2 D, typ2 C(2), vno2 N(6), desc2 C(150), dr2, cr2, bal2 N(16,2)
// (wider than the 12 shown, so that an amount above nine digits is held in
// full), dc2 C(2).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/books/other_year.h"
#include "ledger/voucher.h"
#include "table/session.h"

namespace vemo::ledger::books {

inline constexpr const char* cant_modify = "This Voucher Can't Modify ";
inline constexpr const char* year_unreadable = "The tables of this year cannot be opened: ";

// A company of `company` as the list shows it: "<code padded to 8> | <name>".
struct company_entry {
  std::string code, name, text;
};
// Every company by name.
std::vector<company_entry> company_list(table::session& s);
// The years (org_fy) of the company `code` in fin_year, latest first.
std::vector<std::string> year_list(table::session& s, std::string_view code);

// 01/04 of the first year and 31/03 of the second of "2023-2024".
std::pair<base::date, base::date> year_dates(std::string_view org_fy);

// The chosen year's tables, released by close() or by the destructor.
class any_year {
 public:
  explicit any_year(table::session& s, table::filesystem& fs = table::disk());
  // lactmst and lvtrn of the company `org_code`'s year `org_fy`, replacing an
  // earlier choice. Throws base::failure (a code leading outside the program
  // folder) or table_error (a table missing or unreadable), with nothing open.
  void open(std::string_view org_code, std::string_view org_fy);
  void close() { tables_.close(); }
  bool is_open() const { return tables_.find("lactmst") != nullptr; }

 private:
  table::session& s_;
  year_tables tables_;
};

struct any_totals {
  base::decimal dr, cr;  // the sums of dr2 and cr2
  base::decimal bal;     // bal2 of the last line
  std::string dc;        // dc2 of the last line
};

// `newlgr`: tmp2 (made when missing) emptied and filled with the ledger of
// `code` in lactmst and lvtrn, its opening dated `ofdt`, at its first row.
any_totals newlgr(table::session& s, std::string_view code, base::date ofdt);

// The other-legs lines of a voucher of the account `own`, from lvtrn and
// lactmst: four lines of the legs on other accounts (the cash account `cash`
// passed over; name and town in 55), the fifth the clearing of the own leg.
std::array<std::string, 5> any_legs(table::session& s, const voucher_key& k, std::string_view own,
                                    std::string_view cash);

// The party switches of `stamp`: partyadd, partytin, partyph, partypan.
struct party_switches {
  bool add = false, tin = false, phone = false, pan = false;
};
party_switches party_switches_of(table::session& s);

// What `multiact` hands the layout `anystat1`.
struct multiact_vars {
  std::string ptyname, ptytown, ptyadd, ptin, pphone, ppan, actcd, actnm, email;
  base::decimal ttdr, ttcr;
  int cstamp = 2;
};
// tmplgr made afresh from tmp2, at its first row, and the variables from the
// account `code` in lactmst (empty when not there).
multiact_vars multiact(table::session& s, std::string_view code, const party_switches& sw);

}  // namespace vemo::ledger::books
