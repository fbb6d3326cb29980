#pragma once
// The line procedures of voucher entry, without windows: the automatic tax legs,
// the tax-inclusive back-calculation, the "Auto Complete Voucher" split and the
// narration rules. They work on the current line of a `state` and append legs
// after it; they write no table. What they read of the books comes through
// `lookups`, filled from the open tables by `table_lookups`.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "entry/lines.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::entry {

// The columns of a `vatsetup` row the procedures read.
struct tax_row {
  std::string type;  // "Sale" or "Purc"
  decimal vat_rate;
  std::string vat_code;
  decimal sur_per;
  std::string sur_ac;
  bool ro_vat = false;  // "Y": VAT to whole rupees
  bool ro_sur = false;
  bool tax_incl = false;
  std::string group_code;
  bool info = false, ex_info = false, com_info = false;  // the line dialogs asked for
  std::string ex_ac, edu_ac, sh_ac;                      // excise and cess accounts
  bool sale() const { return type == "Sale"; }
};

// The `ser_tax` row of an account: service tax, and its two cesses on it.
struct service_row {
  struct part {
    std::string code, name;
    decimal rate;
    bool ro = false;
  };
  part sr, sc, ed;
};

struct lookups {
  std::function<std::optional<tax_row>(std::string_view acode)> tax;
  std::function<std::optional<service_row>(std::string_view acode)> service;
  // The name a tax leg shows, or nothing when the account does not exist.
  std::function<std::optional<std::string>(std::string_view acode)> leg_name;
  std::string cash_code;  // org_cc
  // The line dialogs of chkvat, set by the entry form: the customer (sale) or
  // supplier of a cash line; the commodity split of a line on `slamt`, giving
  // the VAT and surcharge of the line's account (nothing: no split asked).
  std::function<void(state&, bool sale)> party;
  struct split {
    decimal vat, surcharge;
  };
  std::function<std::optional<split>(state&, const tax_row&, const decimal& slamt)> commodity;
};

// Lookups over the session's `vatsetup`, `ser_tax` and `actmst` (opened shared
// when not open; a table that is missing gives no rows).
lookups table_lookups(table::session& s, std::string cash_code);

// Rounded to whole rupees when `rupees`, else to two decimals.
decimal rounded(const decimal& x, bool rupees);

// VAT on a gross value and the surcharge on the rounded VAT.
decimal vat_on(const decimal& gross, const tax_row& r);
decimal surcharge_on(const decimal& vat, const tax_row& r);
// The amount net of VAT and surcharge: amount × 100 / (100 + rate + rate × sur % / 100),
// rounded by ro_vat.
decimal net_of_tax(const decimal& amount, const tax_row& r);

// The VAT and surcharge legs of the current line (chkvat). Sets chk_tax when it
// appended a leg; the appended leg becomes the current line.
void chkvat(state& st, const lookups& lk);
// The service-tax legs after chkvat on a credit (chksttax).
void chksttax(state& st, const lookups& lk);
// The "Auto Complete Voucher" split of autoamt on the current line, then chkvat.
void autoent(state& st, const lookups& lk);
// Net of the inclusive bills at the account's rate (incltax): the credit becomes
// the net of the bills of that rate when it is not 0.
struct bill {
  std::string bn;
  decimal rate, iamt;
};
void incltax(state& st, const tax_row& r, const std::vector<bill>& bills);
// The one-amount inclusive dialog's result: the credit ('S') or debit ('P')
// becomes the amount net of tax.
void single_inclusive(state& st, const tax_row& r, char side, const decimal& amount);

// The narration rules of leaving the Particulars cell (chknar, without the
// prenar lookup): empty takes oldnar, "TO "/"BY " warns, a journal's missing
// side is proposed, oldnar takes the narration. `latest` is the narration of the
// account's latest stored line, used for ".".
void chknar(state& st, runtime::messages& m, std::string_view latest = ".");

// Number shortcuts of a narration beginning with a number; `nature` is the
// account's am_type. Returns the narration unchanged when it does not begin so.
std::string number_shortcut(std::string_view narration, char typ, std::string_view nature);

// The next serial of a narration typed as "0" or "+n": the prefix and number of
// `last` (the last narration) with the number raised by 1 or by n, and "SELF "
// after a cheque number of a cash voucher. Nothing for other narrations.
std::optional<std::string> serial_narration(std::string_view typed, std::string_view last,
                                            char typ);

// Standard narration: a narration beginning with "." whose first word equals a
// trimmed code of `stdnar` (in code order) becomes that row's text, a blank and
// what followed the word (at most 50 characters). Nothing when no code matches.
std::optional<std::string> std_narration(table::session& s, std::string_view narration);

// The message of a narration with a "TO " or "BY " prefix.
inline constexpr const char* no_prefix = "There is no need of To or By Prefix";
// The warnings of a cash payment to or receipt from a party above 20000.00.
inline constexpr const char* over_cash_dr = "More then 20000.00 not allowed to Pay/Rec from Party";
inline constexpr const char* over_cash_cr = "More then 20000.00 not allowed to Pay/Rec from Pary";

}  // namespace vemo::entry
