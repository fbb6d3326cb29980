#pragma once
// The TDS/TCS challan (`tdsdep`, one live row), the advance tax challan
// (`it_dep`, one row) and the service tax challan (columns of `setup`): the
// stored challan read and stored again through the one document posting, the
// assessment year, the total and the checks of the boxes. No widgets.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat::challans {

// The assessment year of `org_fy`: "2023-2024" gives "2024-2025".
std::string ass_year(const std::string& org_fy);

// The fields the two twins share; `pay_sec` is the TDS challan's, `name1` the
// advance tax challan's.
struct tax_challan {
  std::string tax_type, pay_type;
  base::date dep_date, chq_dt;
  base::decimal tax, ser, int_, pen, edu, oth;
  std::string mod_pay, ch_dd, drawn, pay_sec, name1;
  base::decimal net() const { return tax + ser + int_ + pen + edu + oth; }
};

// "C-Cash Q-chque D-Draft" for a mode other than C, Q or D; nothing otherwise.
std::optional<std::string> mode_refusal(const std::string& mode);
// A whole-rupee amount of `digits` digits at most: the refusal naming the
// largest amount, or nothing.
std::optional<std::string> amount_refusal(const base::decimal& v, int digits);

// tdsdep gets pay_sec C(5) when it lacks it (the table closed and reopened).
void ensure_pay_sec(table::session& s);
// The live row of tdsdep (the first not deleted); blank when none.
tax_challan load_tdsdep(table::session& s);
// Every live row of tdsdep deleted and one appended holding `c`.
void store_tdsdep(table::session& s, const tax_challan& c, table::filesystem& fs = table::disk());

// it_dep's current row (its first when none is current); blank when empty.
tax_challan load_it_dep(table::session& s);
// Overwrites that row, or appends one to an empty table.
void store_it_dep(table::session& s, const tax_challan& c, table::filesystem& fs = table::disk());

// The service tax challan in setup's row.
struct service_challan {
  std::string ass_code, comm_code, comm_name, div_code, range_code;
  std::array<std::string, 6> code;
  std::array<base::decimal, 6> amt;
  std::string mod, modnm, drawn;
  base::date moddt;
  base::decimal total() const;
  // "In Ward: RUPEES : " and the total in words.
  std::string netamt() const;
};
service_challan load_serchl(table::session& s);
void store_serchl(table::session& s, const service_challan& c,
                  table::filesystem& fs = table::disk());

// The TDS challan's chart of sections: 22 lines in fixed columns, for a
// monospaced font.
std::vector<std::string> section_chart();

}  // namespace vemo::vat::challans
