#pragma once
// What the abstract, the account-wise registers and the balance lists share: the
// setup rows read once in table order, the accounts of actmst read once each, an
// account's legs in one run of acdtn, the quarter of a date and the amount fields.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/books/account_legs.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"
#include "vat/returns/quarter.h"

namespace vemo::vat::parts {

struct setup_row {
  std::string type, ac_code, ac_name, vat_code, sur_ac, group_code;
  base::decimal vat_rate;
};
// Every row of vatsetup in record order, the codes trimmed (`group_code` upper case).
std::vector<setup_row> read_setup(table::area& vatsetup);

struct account {
  std::string name, town, tin, type;  // trimmed
};
// actmst by am_code through act_code, each code read at most once.
class accounts {
 public:
  explicit accounts(table::area& actmst) : act_(actmst) {}
  // nullptr when the code is empty or not in actmst.
  const account* find(const std::string& code);
  // The account's name, empty when it is missing.
  std::string name(const std::string& code) {
    const account* a = find(code);
    return a ? a->name : std::string();
  }

 private:
  table::area& act_;
  std::map<std::string, std::optional<account>> seen_;
};

// The legs of `code` dated `from` to `to`, in acdtn order, from the runs of the
// period's months along the tag.
std::vector<ledger::books::account_leg> legs_in(table::area& vou_trn, const std::string& code,
                                                base::date from, base::date to);

// The legs dated `from` to `to` in vtdtypno order, one run of the tag from
// `from`: fn on each with the table on it and its date. The table's order and
// place are kept.
void period_legs(table::session& s, table::area& vou_trn, base::date from, base::date to,
                 const std::function<void(table::area&, base::date)>& fn);

// The quarter of the financial year (1 April to June ... 4 January to March).
int quarter_of(const base::date& d);

// Right-aligned in `width` with two decimals, blank when zero (unless `zero`); an
// amount beyond the field is written in full.
std::string money(const base::decimal& x, int width, bool zero = false);

// The distinct values of `col` among rows of `type`, empty ones left out, in
// order of first appearance.
std::vector<std::string> distinct(const std::vector<setup_row>& rows, std::string_view type,
                                  std::string setup_row::*col);

// The period the registers and balance lists open with: the quarter named by
// stamp.vatqtr (when stamp is open and names one), else org_fdt to org_tdt.
period menu_period(table::session& s, const runtime::context& ctx);

}  // namespace vemo::vat::parts
