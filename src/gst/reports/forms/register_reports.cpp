/*
 * Ties the report forms and the export routine to the names under which the program opens them.
 * The lambdas hold references to the services and their session, so both must outlive the
 * registrations.
 */
#include "gst/reports/forms/register_reports.h"

#include <QUrl>

#include "base/text.h"
#include "gst/list/exports.h"
#include "gst/names.h"
#include "gst/reports/export_sheet.h"
#include "gst/reports/forms/gsttc4.h"
#include "gst/reports/forms/itemgst.h"
#include "gst/reports/forms/stkhsn.h"
#include "platform/forms/report_paint.h"

namespace vemo::gst {

namespace {

report_outputs outputs(platform::services& sv) {
  report_outputs out;
  out.pdf = [](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
  };
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  // The host's opener takes an address, so a file path is first turned into a local file URL. The
  // opener is tested at the time of the call, and without one nothing happens.
  out.show = [&sv](const std::string& f) {
    if (sv.host.open_url)
      sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
  };
  out.browse = [&sv](const std::string& address) {
    if (sv.host.open_url) sv.host.open_url(address);
  };
  return out;
}

}  // namespace

void register_report_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  auto& r = prog.forms();
  r.add_form(names::gsttc4, [&s, &sv](platform::program& p) {
    // The portal setting is read when the form is created, not at registration.
    return new gsttc4(p, s, outputs(sv), sv.ini.text("gst/portal"));
  });
  r.add_form(names::itemgst,
             [&s, &sv](platform::program& p) { return new itemgst_form(p, s, outputs(sv)); });
  r.add_form(names::stkhsn,
             [&s, &sv](platform::program& p) { return new stkhsn_form(p, s, outputs(sv)); });
  // The print form's "Export To Xls": the first bill of its range into the workbook.
  r.add_routine(names::expxls, [&s, &sv](platform::program& p, QWidget*, const long& first) {
    const std::string vr = base::alltrim(p.ctx().doc.vr);
    // The series is padded to one character, so an empty one becomes a blank for the bill search.
    // export_sheet_file() trims it away again for the file name.
    const std::string sr = base::padr(p.ctx().doc.invsr, 1);
    const std::string out = export_sheet_file(vr, sr, first);
    // When the bill is not found the result is false, and no file is opened.
    if (fill_export_sheet(s, p.ctx(), p.msg(), vr, sr, first, workbook_template_file("export.xlsx"),
                          out))
      outputs(sv).show(out);
  });
}

}  // namespace vemo::gst
