#include "output/notices/forms/register_notices.h"

#include <QUrl>

#include "output/names.h"
#include "output/notices/forms/launch.h"
#include "output/notices/forms/ltrhead.h"
#include "output/notices/forms/sendsms.h"
#include "output/notices/forms/sticker.h"
#include "output/notices/forms/support.h"
#include "output/notices/forms/whatsapp.h"
#include "platform/forms/registry.h"
#include "platform/forms/report_paint.h"

namespace vemo::output::notices {

namespace {

report_outputs platform_outputs(platform::services& sv) {
  report_outputs out;
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  out.print = [](const platform::report_document& d) { platform::print_report(d, false); };
  out.pdf = [](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
  };
  out.show = [&sv](const std::string& f) {
    if (sv.host.open_url)
      sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
  };
  return out;
}

}  // namespace

void register_notices(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  r.add_routine(names::whatsapp,
                [&sv](platform::program& p, QWidget* caller, const whatsapp_job& job) {
                  run_whatsapp(p, sv, caller, job);
                });
  r.add_routine(names::whatest, [&sv](platform::program& p, QWidget* caller,
                                      const whatest_job& job) { run_whatest(p, sv, caller, job); });
  r.add_form(names::watset, [&sv](platform::program& p) { return new watset(p, sv); });
  r.add_routine(names::sendsms,
                [&sv](platform::program& p, QWidget* caller, const std::string& kind) {
                  auto* f = new sendsms(p, sv, kind);
                  if (!f->composed()) {
                    delete f;
                    return;
                  }
                  launch_modal(f, caller);
                });
  r.add_form(names::sticker, [&sv](platform::program& p) {
    return new sticker(p, sv.session, platform_outputs(sv));
  });
  r.add_form(names::ltrhead,
             [&sv](platform::program& p) { return new ltrhead(p, sv, platform_outputs(sv)); });
  r.add_form(names::contactus, [&sv](platform::program& p) { return new contactus(p, sv); });
  r.add_form(names::compsugg, [&sv](platform::program& p) { return new compsugg(p, sv); });
  r.add_form(names::online, [&sv](platform::program& p) { return new online(p, sv); });
}

}  // namespace vemo::output::notices
