#pragma once
// The rules of the parameter screen `setup`, without windows: the checks of its
// fields, the start date, the C.A. columns and the save of the rows of `setup`,
// `stamp` and `setup2` with the globals org_fdt and org_ptr.
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::setup {

inline constexpr const char* date_out_of_year = "Date is Out of Financial Year";
inline constexpr const char* ca_columns_held =
    "The C.A. details cannot be added while another user has the parameters open";

// The message for a field (by "table.column") left with `text`, nullopt when it
// passes. `escape`: left with Esc, which some checks let pass.
std::optional<std::string> parameter_refusal(std::string_view field, std::string_view text,
                                             bool escape);

// The open year by org_fy: 1 April of its first year to 31 March after.
base::date year_first(const runtime::context& ctx);
base::date year_last(const runtime::context& ctx);
// An empty start date, or one inside the open year.
bool start_date_ok(const base::date& d, const runtime::context& ctx);

// Adds the C.A. columns that `setup` lacks (text 35), each under exclusive use,
// and the round-off account `ro_ac` C(4) when `setup2` lacks it; leaves both open
// shared. False when a C.A. column could not be added because the table is held
// by another user.
bool ensure_ca_columns(table::session& s);

struct parameter_rows {
  table::row setup, stamp, setup2;  // by column name; names that are no column are skipped
};

// Writes the rows (stamp.adj_sur1 also into setup.adj_sur and setup.sur_tax),
// then sets org_fdt to the start date (1 April of the year when it is empty) and
// org_ptr to the printer kind. Throws base::failure with date_out_of_year, writing
// nothing, for a start date outside the open year.
void save_parameters(table::session& s, runtime::context& ctx, const parameter_rows& rows);

}  // namespace vemo::setup
