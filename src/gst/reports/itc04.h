#pragma once
// The ITC-04 job-work return: a copy of the return's own workbook ITC04.xlsm
// (from the program folder) in \GST-EFILE\<org_name>\<org_fy>\<period>\, filled
// from the job-work challans of the period (kind "J" into "Table 4", kind "R"
// into "Table 5A", one row per stored line from row 7) and the company cells of
// "Home". Every package member it does not fill, the macros included, is kept
// byte for byte; the workbook is marked to recalculate on load. Dates are
// written as dd-mm-yyyy text.
//
// Unit LTR (and "LTR.") is written LITRES, the name of unit code LTR in the unit
// list; the other unit names are the return's.
#include <filesystem>
#include <string>
#include <string_view>

#include "base/date.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::gst {

enum class itc04_period { qtr1, qtr2, qtr3, qtr4, half1, half2, yearly };

struct itc04_span {
  std::string text;  // "Apr-Jun" ...
  base::date from, to;
};
// The period's text and dates from org_fy ("2024-2025"): QTR-4 and the second
// half take January to March from the second year.
itc04_span itc04_dates(itc04_period p, std::string_view org_fy);

// The unit name the return wants for a unit code (trimmed, upper-cased; an
// unknown code as it is).
std::string itc04_unit(std::string_view code);

// `name` as one folder name: characters a folder name cannot hold become "_";
// throws base::failure when nothing usable is left ("", ".", "..", a device name).
std::string efile_folder_name(std::string_view name);

// \GST-EFILE\<org_name>\<org_fy>\<period text>\ on the drive root (not made).
std::filesystem::path efile_folder(const runtime::context& ctx, std::string_view period);

inline constexpr const char* itc04_missing = "ITC04.xlsm not found in the program folder";

// Makes the filled copy and returns its path. Throws base::failure with
// itc04_missing when the template is not in the program folder, or naming the
// folder when it cannot be made. Opens chlmst, chldata, actmst and items by
// name and leaves chlmst in the order imvrnum.
std::filesystem::path make_itc04(table::session& s, const runtime::context& ctx, itc04_period p);

}  // namespace vemo::gst
