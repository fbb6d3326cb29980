#pragma once
// Searches of the saved voucher lines that voucher entry runs: the cash in hand
// up to a date, the duplicate check on narrations and the quick query of the
// result list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/session.h"

namespace vemo::entry {

using base::decimal;

// The cash account's opening balance (0 without the account) plus its debits less
// its credits dated on or before `d`.
decimal cih2(table::session& s, std::string_view cash, base::date d);

// The vou_trn rows whose narration holds `t` as it stands, trailing blanks
// included; one pass over the table.
std::vector<uint32_t> chkdup(table::session& s, std::string_view t);

// One line of the duplicate list for the vou_trn row at `recno`: date, account
// name (20), narration (25) and amount (10.2).
std::string dup_line(table::session& s, uint32_t recno);

// The comparison operators the amount search takes, trimmed.
bool valid_operator(std::string_view op);
inline constexpr const char* bad_operator = "Enter Mathematical Equation like = , < ,>= ,<=,";
inline constexpr const char* bad_range = "In Valid Date Range";

struct quick_query {
  int qrtype = 0;           // 1 amount, 2 narration, 3 period
  std::string op;           // qrtype 1: "<", ">", "<=", ">=", "="
  decimal amt;              // qrtype 1
  std::string text;         // qrtype 2
  base::date fdt, tdt;      // qrtype 3
  std::string vtyp = "AL";  // qrtype 3: "AL" or a voucher type
};

// A line of the result list (the cursor tmpvou).
struct found_line {
  base::date date;
  long long no = 0;
  std::string type, acode, desc, dc;
  decimal dr, cr;
  uint32_t recno = 0;
};

// The lines off the cash account that match `q`, by date, type and number.
std::vector<found_line> run_query(table::session& s, std::string_view cash, const quick_query& q);

}  // namespace vemo::entry
