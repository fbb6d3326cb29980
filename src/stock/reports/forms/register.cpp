/*
 * Ties the stock report names to the code that opens them. register_names hands the program's
 * registry factories for the forms and two routines that end by opening a form. The session and
 * the services are captured by reference, so both must outlive the registered entries. Several
 * factories also pass a fresh outputs(sv), built when the form is created and not at registration.
 */
#include "stock/reports/forms/register.h"

#include <QUrl>

#include "platform/forms/report_paint.h"
#include "stock/names.h"
#include "stock/reports/forms/itemlgr.h"
#include "stock/reports/forms/stklgr.h"
#include "stock/reports/forms/stklgr1.h"
#include "stock/reports/forms/stklgr2.h"
#include "stock/reports/forms/stkrep.h"
#include "stock/reports/forms/stkrep2.h"
#include "stock/reports/forms/stkrep3.h"
#include "stock/reports/forms/stksum.h"
#include "stock/reports/forms/stksum1.h"
#include "stock/reports/forms/stock.h"
#include "stock/reports/stkrep4.h"

namespace vemo::stock::reports {

output::report_outputs outputs(platform::services& sv) {
  output::report_outputs out;
  out.pdf = [](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
  };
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
  return out;
}

void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  auto& r = prog.forms();
  r.add_form(names::stkrep, [&s](platform::program& p) { return new stkrep(p, s); });
  r.add_form(names::stksum, [&s](platform::program& p) { return new stksum_form(p, s); });
  r.add_form(names::stklgr,
             [&s, &sv](platform::program& p) { return new stklgr(p, s, outputs(sv)); });
  r.add_form(names::stklgr1,
             [&s, &sv](platform::program& p) { return new stklgr1(p, s, outputs(sv)); });
  r.add_form(names::itemlgr,
             [&s, &sv](platform::program& p) { return new itemlgr(p, s, outputs(sv)); });
  // The routine runs before the form opens, on the same session. The item drills of stklgr and
  // stklgr1 come here by name after setting the report choices in the context.
  r.add_routine(names::stkrep4, [&s](platform::program& p, QWidget* caller) {
    stkrep4(s, p.ctx());
    p.forms().open(names::itemlgr, caller);
  });
  r.add_form(names::stock, [&s](platform::program& p) { return new stock_menu(p, s); });
  r.add_form(names::stkrep2,
             [&s, &sv](platform::program& p) { return new stkrep2_form(p, s, outputs(sv)); });
  // A second name for stkrep2: the caller is passed on unchanged, and there is no separate form to
  // keep in step.
  r.add_routine(names::itemstat, [](platform::program& p, QWidget* caller) {
    p.forms().open(names::stkrep2, caller);
  });
  r.add_form(names::stkrep3,
             [&s, &sv](platform::program& p) { return new stkrep3_form(p, s, outputs(sv)); });
  r.add_form(names::stksum1, [&s](platform::program& p) { return new stksum1(p, s); });
  r.add_form(names::stklgr2,
             [&s, &sv](platform::program& p) { return new stklgr2(p, s, outputs(sv)); });
}

}  // namespace vemo::stock::reports
