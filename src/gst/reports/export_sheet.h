#pragma once
// The export invoice workbook: one export bill filled into a copy of the
// template export.xlsx (sheet "invoice"): seller, buyer, shipping, up to 100
// lines with their foreign-currency rates and amounts, and the closing
// declarations. Values come from print_data() with its export_sheet option. The
// file on disk holds the filled values; the workbook is marked to recalculate on
// load. Needs open what print_data() needs.
#include <string>
#include <string_view>

#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::gst {

// "\xlsfile\export" + kind + trimmed series + number + ".xlsx", on the host.
std::string export_sheet_file(std::string_view vr, std::string_view invsr, long number);

// Fills `out` from `template_file` for bill `number` of kind `vr` and series
// `invsr`. A number without a bill gives "Invoice Not Found" and false, with
// nothing written; more than 99 lines give "Only 100 Items Inserted" after the
// hundredth. Throws base::failure (template missing) or std::runtime_error
// (workbook not readable or writable).
bool fill_export_sheet(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                       std::string_view vr, std::string_view invsr, long number,
                       const std::string& template_file, const std::string& out);

}  // namespace vemo::gst
