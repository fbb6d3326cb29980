#pragma once
// A new financial year of a company: the year row of fin_year, the year folder
// filled from the template folder data\, and the previous year's masters and
// settings carried over (balances and quantities zeroed, transaction rows marked
// deleted).
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::startup {

// A table carried from the previous year and what is done to its copy.
struct carried {
  enum class treatment { keep, zero, delete_rows };
  const char* name;
  treatment what;
  std::vector<const char*> zeroed;  // columns set to 0 (or blank) for `zero`
};
// The carry list, in order.
const std::vector<carried>& carry_list();

// The refusal of a typed year for the company, empty when it may be made:
// "Not Valid Financial Year" unless the two halves are four digits each and the
// second is the first plus one; "This Financial Year Already Exist" when
// fin_year has the row.
std::string year_refusal(table::session& s, std::string_view org_code, std::string_view year);

// Makes the year (after year_refusal said yes): the folder, the fin_year row,
// the template's files, then the carried tables. Progress goes to `msg`.
// A year folder that exists already must be empty, else the refusal is returned
// and nothing is made. Returns the refusal, empty when made. Throws base::failure
// when a file cannot be copied, table_error when a table cannot be treated.
std::string make_year(table::session& s, std::string_view org_code, std::string_view year,
                      runtime::messages& msg);

}  // namespace vemo::startup
