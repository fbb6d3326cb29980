#include "gst/forms/register.h"

#include <QUrl>

#include "gst/names.h"
#include "gst/print/forms/gprint1.h"
#include "platform/forms/report_paint.h"

namespace vemo::gst {

void register_names(platform::program& prog, platform::services& sv) {
  // The invoice print form, with the platform's outputs.
  prog.forms().add_form(names::gprint1, [&sv](platform::program& p) {
    print_outputs out;
    out.pdf = [](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
    };
    out.preview = [](const platform::report_document& d, const std::string& title) {
      platform::preview_report(d, title);
    };
    out.print = [](const platform::report_document& d, bool ask) {
      platform::print_report(d, ask);
    };
    out.show = [&sv](const std::string& f) {
      if (sv.host.open_url)
        sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
    };
    return new gprint1(p, sv.session, std::move(out));
  });
}

}  // namespace vemo::gst
