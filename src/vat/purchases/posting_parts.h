#pragma once
// What the VAT purchase and the debit note postings share: the VAT-era rows of
// `vatsetup`, a voucher's legs with the setting each account comes from, and the
// check before the first write that every leg has its account and the voucher
// balances to the paisa.
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"
#include "table/value.h"
#include "vat/purchases/purpost2.h"

namespace vemo::vat::purchases {

// A VAT-era row of `vatsetup` (rows marked "G" in `vatgst1` are left out).
struct setup_row {
  std::string group, form, ac_code, vat_code;
  base::decimal rate;
};
std::vector<setup_row> vat_setup_rows(table::session& s, table::filesystem& fs);
// The first row of the group and rate (and statutory form, when given); null when none.
const setup_row* setup_for(const std::vector<setup_row>& rows, const std::string& group,
                           const base::decimal& rate, const std::string* form = nullptr);

struct leg {
  std::string acode, dc;
  base::decimal amt;
  std::string desc;
  std::string source;  // the setting that gives the account, for the refusal of an empty one
};

// Throws base::failure, beginning with `not_saved` ("The purchase was not saved"),
// when a leg has no account or the legs do not balance.
void check_voucher(const std::vector<leg>& legs, const std::string& not_saved);

// The header columns a purchase and a debit note take from their totals form:
// the figures, the transport, the GR number and date.
// The rate of a document's rate rows with a taxable value: their one rate; 0
// when none has one or their rates differ.
base::decimal one_rate(const std::vector<rate_row>& rates);

std::vector<std::pair<const char*, table::value>> header_figures(const totals_fields& f,
                                                                 const totals_info& i);

}  // namespace vemo::vat::purchases
