/*
 * Turns a cursor into a report and delivers it by the chosen output. The workbook choice writes
 * the cursor straight to a file and never looks for a layout; the PDF and preview choices first
 * build a document through layout_report. File names pass through xls_file, so the folder exists
 * before a writer needs it. The output hooks may be left unset: an unset one is passed over, and
 * the path is still returned.
 */
#include "output/forms/report_road.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "platform/workbook.h"

namespace vemo::output {

using table::value;

std::string xls_file(const std::string& name) {
  const auto path = base::to_host("\\xlsfile\\" + name);
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

platform::report_document layout_report(const std::string& name, table::area& cursor,
                                        const runtime::context& ctx,
                                        const std::map<std::string, value>& more) {
  const auto file = platform::find_layout(platform::layout_folder(), name);
  // Checked before the cursor is moved, so a missing layout leaves it on the row it had.
  if (!file) throw base::failure("The report layout " + name + " is not in the layouts folder");
  const runtime::report_vars& r = ctx.report;
  platform::report_input in;
  cursor.go_top();
  in.cursor = &cursor;
  // DT and DT1 fall back one by one: with r.dt empty and fdt 1 April, DT is 1 April; with r.dt 5
  // May, DT is 5 May while FDT stays 1 April.
  in.variables = {{"ORG_NAME", value(base::alltrim(ctx.company.org_name))},
                  {"FDT", value(ctx.doc.fdt)},
                  {"TDT", value(ctx.doc.tdt)},
                  {"DT", value(r.dt.empty() ? ctx.doc.fdt : r.dt)},
                  {"DT1", value(r.dt1.empty() ? ctx.doc.tdt : r.dt1)},
                  {"GRPCD", value(base::alltrim(r.grpcd))},
                  {"GRPNM", value(base::alltrim(r.grpnm))},
                  {"HDRCAP", value(base::alltrim(r.hdrcap))},
                  {"PSF", value(ctx.output.psf)}};
  // Assigned last, so an entry of the same name replaces the one above.
  for (const auto& [k, v] : more) in.variables[k] = v;
  platform::report_document doc = platform::run_report(platform::report_layout::load(*file), in);
  cursor.go_top();
  return doc;
}

std::string send_report(report_to to, table::area& cursor, const runtime::context& ctx,
                        const report_outputs& out, const report_target& what,
                        const std::map<std::string, value>& more) {
  if (to == report_to::workbook) {
    const std::string file = xls_file(platform::xlsx_name(what.workbook));
    cursor.go_top();
    platform::write_cursor_xlsx(cursor, file, what.sheet, cursor.codepage());
    cursor.go_top();
    if (out.show) out.show(file);
    return file;
  }
  const platform::report_document doc = layout_report(what.layout, cursor, ctx, more);
  if (to == report_to::pdf) {
    const std::string file = xls_file(what.pdf);
    if (out.pdf) out.pdf(doc, file);
    if (out.show) out.show(file);
    return file;
  }
  if (out.preview) out.preview(doc, what.title);
  return {};
}

}  // namespace vemo::output
