#pragma once
// What the cheque module prints, without windows: the handover of a cheque to its
// bank's layout (the one-row driver tmpchq, the cheque's values, the words in rp1
// and rp2 of at most 60 characters), the cheques of a number range, the back
// side's bank particulars of the payee and the cheque register of one bank.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "ledger/cheques/banks.h"
#include "ledger/cheques/issue.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"
#include "table/value.h"

namespace vemo::ledger::cheques {

// The words of an amount split at blanks into lines of at most 60; nullopt when
// they need a third line.
struct words {
  std::string rupees, rp1, rp2;
};
std::optional<words> cheque_words(const base::decimal& amount);

// The variables of a cheque layout: the cheque's columns by name, the setup row's,
// RUPEES, RP1 and RP2. Throws base::failure with words_too_long.
std::map<std::string, table::value> handover(const cheque& c, const bank_setup& b);
// The one-row cursor tmpchq (c = "1").
table::area& cheque_driver(table::session& s);

// The cheques of the bank numbered from `from` to `to`, in entry order.
std::vector<std::pair<uint32_t, cheque>> range_of(table::session& s, const std::string& bank,
                                                  long long from, long long to);
std::string range_refusal(const std::string& from, const std::string& to, bool last);

// The back side's fields of a payee account.
struct back_side {
  std::string heading, name, bank, acno, ifsc, branch;
  bool found = false;
};
back_side back_side_of(table::session& s, const std::string& pcode);
// Writes the four bank particulars into the payee's account (nothing when not found).
void store_back_side(table::session& s, const std::string& pcode, const back_side& b);
// rem1 to rem6.
std::map<std::string, table::value> back_side_variables(const back_side& b);

// The register cursor chqlist of the bank over the period, numbered by date.
table::area& fill_register(table::session& s, const std::string& bank, base::date dt1,
                           base::date dt2);
std::string register_date_refusal(base::date d, bool last, base::date dt1,
                                  const runtime::context& ctx);

inline constexpr const char* no_cheque_setup = "Cheque Setup Not Found";
inline constexpr const char* words_too_long = "Amount in words does not fit the cheque";
inline constexpr const char* enter_start_no = "Enter Starting Chq.no";
inline constexpr const char* enter_end_no = "Enter Ending Chq.no";
inline constexpr const char* invalid_no_range = "Invalid Chq.no Range";
inline constexpr const char* enter_start_date = "Enter Starting Date";
inline constexpr const char* start_out_of_year = "Starting Date Out of Financial Year";
inline constexpr const char* enter_end_date = "Enter Ending  Date";
inline constexpr const char* end_out_of_year = "Ending Date Out of Financial Year";
inline constexpr const char* end_before_start = "Ending Date Should Not Less Then Starting Date";

}  // namespace vemo::ledger::cheques
