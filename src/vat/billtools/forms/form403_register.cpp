/*
 * Adds `form403` to the program's forms and hands it callbacks for previewing a report, showing a
 * finished file and opening a web address. The last two both go through the host's open_url and do
 * nothing when the host supplies none.
 */
#include "vat/billtools/forms/form403_register.h"

#include <QUrl>

#include "platform/forms/report_paint.h"
#include "vat/billtools/forms/form403.h"
#include "vat/names.h"

namespace vemo::vat::billtools {

void register_form403(platform::program& prog, platform::services& sv) {
  form403_outputs out;
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  out.show = [&sv](const std::string& f) {
    if (sv.host.open_url)
      sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
  };
  out.browse = [&sv](const std::string& address) {
    if (sv.host.open_url) sv.host.open_url(address);
  };
  // The lambda keeps `sv` by reference, so the services must outlive the registration.
  prog.forms().add_form(names::form403, [&sv, out](platform::program& p) {
    return new form403(p, sv.session, out, sv.ini.text("vat/gujarat_site"));
  });
}

}  // namespace vemo::vat::billtools
