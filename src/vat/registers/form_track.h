#pragma once
// The statutory form lines of the VAT-era sales and purchases: the accounts that
// bear a form (the first vatsetup row of the account, in record order, of the
// side's type and the given letter), their lines of the open year pending,
// received or both, for all parties or one, the number typed into a line, the
// buyer written into the sale lines of a voucher and the party label of a line.
// Accounts come from vatsetup once; each account's lines are one run of acdtn, a
// voucher's other legs one run of vtdtypno. Writes go through the one document
// posting.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat {

enum class form_side { sale, purchase };
// 1 pending (no number), 2 received (a number), 3 both.
enum class form_status { pending = 1, received = 2, both = 3 };

// The form-bearing accounts of the side for `letter` (upper case, trimmed).
std::set<std::string> form_accounts(table::area& vatsetup, form_side side,
                                    const std::string& letter);

struct form_line {
  uint32_t recno = 0;
  base::date day;
  std::string type;
  long no = 0;
  std::string desc, dc;
  base::decimal amt;
  std::string form;   // sale_form, trimmed
  std::string party;  // vou_scode (sale side) or vou_supp (purchase side), trimmed
};

struct form_query {
  form_side side = form_side::sale;
  std::string letter = "C";
  form_status status = form_status::pending;
  std::string party;  // "" for all parties
};

// The listed lines in vtdtypno order (date, type, number, record).
std::vector<form_line> form_lines(table::session& s, const form_query& q,
                                  table::filesystem& fs = table::disk());

// For each voucher of `lines`: the last debit leg on a creditor or debtor gives
// the party, written into vou_scode of every credit leg on a sale account
// ("1600") that does not hold it yet, in one posting. Returns the legs written.
size_t fill_sale_party(table::session& s, const std::vector<form_line>& lines,
                       table::filesystem& fs = table::disk());

// Stores `number` in sale_form of the line `recno`, in one posting.
void record_form(table::session& s, uint32_t recno, const std::string& number,
                 table::filesystem& fs = table::disk());

// The first leg of the line's voucher on cash, a debtor or a creditor: its
// name, two blanks, "(", its town, " )"; empty without one.
std::string form_party_label(table::session& s, const form_line& line,
                             table::filesystem& fs = table::disk());

// The lines of a voucher in vtdtypno order.
std::vector<uint32_t> voucher_legs(table::area& vou_trn, base::date day, const std::string& type,
                                   long no);

}  // namespace vemo::vat
