#pragma once
// The bag return entry's rows of `bagretn` (r_date, r_acode, r_pcode,
// r_icode, r_bag): read, checked at Save and stored or deleted through the one
// document posting, appended or written over under the table's locks.
#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/year.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

inline constexpr const char* out_of_year = "Date is Out of Financial Year";
inline constexpr const char* no_agent = "Agent Not Found";
inline constexpr const char* no_party = "Party Not Found";
inline constexpr const char* no_item = "Item Not Found";

struct bag_return {
  base::date date;
  std::string acode, pcode, icode;  // trimmed
  base::decimal bags;
};

// The values of row `recno` of `bagretn` (blank for 0).
bag_return return_at(table::area& bagretn, uint32_t recno);

// Whether the date lies within org_fdt to org_end.
bool in_year(base::date d, const runtime::year_vars& y);

// Save's check, as leaving the fields checks: the date within the year, and an
// agent, a party and an item that exist in their masters. 0 bags are allowed.
enum class bag_field { date, agent, party, item };
struct bag_refusal {
  bag_field field;
  std::string message;
};
std::optional<bag_refusal> check_return(table::session& s, const runtime::year_vars& y,
                                        const bag_return& r);

// Stores `r`: appended when `recno` is 0, else written over that row; the row's
// record number. A failed write throws base::failure ("The entry was not saved")
// and leaves the table as it was.
uint32_t store_return(table::session& s, uint32_t recno, const bag_return& r,
                      table::filesystem& fs = table::disk());
void delete_return(table::session& s, uint32_t recno, table::filesystem& fs = table::disk());

}  // namespace vemo::salesreports::agent
