#pragma once
// Company and year selection: what the start form shows of a company, the year
// cursor fintmp, and the context and search path that choosing a year sets.
#include <array>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::startup {

// The six detail lines of the company row the area stands on.
std::array<std::string, 6> detail_lines(const table::area& company);

// Rebuilds cursor fintmp: the fin_year rows of the company `org_code` (trimmed
// codes equal), newest year first. Leaves it on its first row.
table::area& build_fintmp(table::session& s, std::string_view org_code);

// Choosing a company: every column of the current company row into its global.
void choose_company(runtime::context& ctx, const table::area& company);

// Choosing a year of the chosen company: org_fy, org_path and the search path,
// fdt, tdt, org_end, the year row's dates (written, then read back), org_ptr from
// stamp. Needs fin_year open. Throws table_error for a year text that names no
// year ("Not Valid Financial Year"), base::failure for a company code that leads
// outside the program folder ("../xx", an absolute path), before anything is set.
void choose_year(table::session& s, runtime::context& ctx, std::string_view org_fy,
                 base::date today);

// The folder of a company's year: trimmed code, "\", the first four characters
// of the year, "\".
std::string year_path(std::string_view org_code, std::string_view org_fy);

}  // namespace vemo::startup
