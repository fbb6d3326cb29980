#pragma once
// The one road of the layout reports: a layout run over a cursor with the
// company's name and the report options (runtime::report_vars), then by the
// output choice previewed, written as \xlsfile\<name>.pdf and shown, or written
// as the workbook \xlsfile\<name>.xlsx (a ".xls" name is written as .xlsx) and
// shown.
#include <map>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/report_render.h"
#include "runtime/context.h"
#include "table/area.h"

namespace vemo::output {

// \xlsfile\<name> on the host, its folder made when missing.
std::string xls_file(const std::string& name);

// The layout `name` run over `cursor` from its first row with ORG_NAME, DT and
// DT1 (the report's dates, else the context's fdt and tdt), FDT, TDT, GRPCD,
// GRPNM, HDRCAP and PSF, and `more` on top. Throws base::failure when the layout
// is missing. The cursor is left on its first row.
platform::report_document layout_report(const std::string& name, table::area& cursor,
                                        const runtime::context& ctx,
                                        const std::map<std::string, table::value>& more = {});

enum class report_to { preview, pdf, workbook };

// What a report sends: its layout, the file names in \xlsfile\ of its PDF and
// its workbook, the preview's title and the workbook's sheet.
struct report_target {
  std::string layout, pdf, workbook, title, sheet = "Sheet1";
};

// The cursor sent by `to`; the file written (empty for a preview).
std::string send_report(report_to to, table::area& cursor, const runtime::context& ctx,
                        const report_outputs& out, const report_target& what,
                        const std::map<std::string, table::value>& more = {});

}  // namespace vemo::output
